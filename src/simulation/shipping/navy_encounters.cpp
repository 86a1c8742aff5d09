/*
 * Sends patrols and hunting caravans against pirates in sight and settles each fight at once.
 * CheckNavy picks a rested warship and its target, FightPirate gathers allies for both sides, and
 * ApplyNavyResult writes back losses, pays prizes and hands beaten pirates to DestroyPirate. Those
 * are only marked there, and AtLarge keeps a marked one from being chosen again.
 */
#include "simulation/shipping/navy_encounters.h"

#include "core/log.h"
#include "model/gold.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/caravan.h"
#include "simulation/shipping/attack_rules.h"
#include "simulation/shipping/encounter_results.h"
#include "simulation/shipping/pirate_encounters.h"
#include "simulation/shipping/shipping_state.h"

namespace Korvane {

namespace {

constexpr int MostNavyAllies = 2;
constexpr float PirateShakenDays = 1;
constexpr double NavyInvulDays = 0.06;
constexpr float PrizeShareOfGold = 0.7f;
constexpr int PrizePerShip = 300;
constexpr int GoldForBeatingNavy = 300;

// Takes the first match in the order of sim.Captains, not the nearest. The world keeps ownership
// of the fleet returned.
Captain* PirateInSight(const WorldSim& sim, const Captain& navy) {
    for (const CaptainPtr& fleet : sim.Captains) {
        if (AtLarge(sim, *fleet) && InSight(navy, *fleet)) return fleet.get();
    }
    return nullptr;
}

void FightPirate(WorldSim& sim, Captain& navy, Captain& pirate) {
    navy.cooldown = NavyRestDays;
    // Never shortens a rest: a pirate with 5 days left keeps them, and one with none gets 1.
    pirate.cooldown = Max(pirate.cooldown, PirateShakenDays);
    ++sim.shipping->stats.navyFights;
    Encounter encounter = Engage(sim, navy, pirate);
    encounter.attAllies = SisterPatrols(sim, navy);
    // The pirate's helpers are sought around the navy. He himself is left out, as he is already
    // the defender.
    encounter.defAllies = FleetsNear(sim, navy, MostAllies, [&](const Captain& fleet) {
        return &fleet != &pirate && AtLarge(sim, fleet);
    });
    ApplyNavyResult(sim, navy, pirate, BattleBridge::Fight(sim.clock, encounter));
}

std::int64_t PrizeFor(const Captain& pirate) {
    // For 1001 gold and two ships this is 700 + 600 = 1300; the fraction of the gold share is
    // dropped.
    return std::int64_t{TruncToInt(PrizeShareOfGold * static_cast<float>(pirate.gold))} +
           PrizePerShip * Count(pirate.ships);
}

}  // namespace

bool CarHunter(const Captain& captain) {
    // A caravan that still has a charge to escort does not hunt, whatever its role.
    const bool fightingRole =
        captain.carRole == CaravanRole::Privateer || captain.carRole == CaravanRole::Naval;
    return CarMgr && fightingRole && captain.IsCaravan() && captain.escortOf.expired() &&
           !captain.homePort.empty() && !captain.isPirate;
}

std::vector<CaptainPtr> SisterPatrols(const WorldSim& sim, const Captain& navy) {
    return FleetsNear(sim, navy, MostNavyAllies, [&navy](const Captain& fleet) {
        return fleet.isNavy && fleet.culture == navy.culture && UnderSail(fleet);
    });
}

void CheckNavy(WorldSim& sim, float dt) {
    for (std::size_t index = sim.Captains.size(); index-- > 0;) {
        Captain& navy = *sim.Captains[index];
        if ((!navy.isNavy && !CarHunter(navy)) || navy.inBattle) continue;
        if (navy.cooldown > 0) {
            // Cooldowns are in game days: with a day of 600 seconds, a tick of 60 takes off 0.1.
            navy.cooldown -= dt / sim.clock.dayLengthSec;
        } else if (Captain* pirate = UnderSail(navy) ? PirateInSight(sim, navy) : nullptr) {
            FightPirate(sim, navy, *pirate);
            return;
        }
    }
}

void ApplyNavyResult(WorldSim& sim, Captain& navy, Captain& pirate,
                     const BattleBridge::Result& result) {
    ShippingStatistics& stats = sim.shipping->stats;
    // The result names its sides as in a pirate's attack, but here the navy attacks. So pirateWon
    // means that the navy won, and victimWon that the pirate did.
    ++(result.pirateWon ? stats.navyWins : result.victimWon ? stats.navyLosses : stats.navyDraws);

    int destroyed = 0;
    std::int64_t prize = 0;
    for (const auto& [captain, fleet] : result.members) {
        if (captain->isPirate && result.Beaten(*fleet)) {
            ++destroyed;
            prize += PrizeFor(*captain);
            DestroyPirate(sim, *captain);
            // A beaten pirate is about to leave the world, so his losses are not written back.
            continue;
        }
        WriteBackLosses(*captain, *fleet, result);
        if (!captain->isPirate && fleet->fate == Battle::Fate::None) {
            captain->invulUntil = Now(sim) + NavyInvulDays;
        }
    }
    // Pirates may be destroyed without a victory; then they are still removed, but no prize is
    // paid.
    if (prize > 0 && result.pirateWon) DistributeLoot(result, navy, prize);
    if (result.victimWon) AddGold(pirate.gold, GoldForBeatingNavy);
    if (destroyed > 0 && sim.devLogFolder) {
        Log::Info("[Navy] {0} ({1}) destroyed {2} pirate fleet(s), prize {3}", navy.name,
                  navy.culture, destroyed, prize);
    }
}

}  // namespace Korvane
