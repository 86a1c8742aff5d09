/*
 * Runs pirates from the hunt to their replacement. CheckPirates counts cooldowns down and picks
 * prey, and Attack gathers both sides and either hands the battle to the gateway or resolves it on
 * the spot. Beaten pirates pass through two lists: DestroyPirate puts them in pendingDestroy, and
 * FlushDestroyed removes them and enters a day in pirateRespawn, which RespawnPirates serves. The
 * delay keeps DestroyPirate from removing fleets while CheckPirates walks sim.Captains.
 */
#include "simulation/shipping/pirate_encounters.h"

#include "model/experience.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/attack_rules.h"
#include "simulation/shipping/encounter_results.h"
#include "simulation/shipping/shipping_state.h"
#include "simulation/shipping/spawn_warships.h"

namespace Korvane {

namespace {

constexpr double AttackChance = 0.5;
constexpr float HesitationDays = 0.1f;
constexpr float StealthXpForBeingFound = 4;
constexpr float SecurityForBeatenPirate = 6;
constexpr double RespawnDays = 8;

bool IsDoomed(const WorldSim& sim, const Captain& pirate) {
    return std::ranges::any_of(sim.shipping->pendingDestroy, [&pirate](const CaptainPtr& doomed) {
        return doomed.get() == &pirate;
    });
}

bool IsPrey(const WorldSim& sim, const Captain& pirate, Captain& fleet) {
    if (fleet.isPirate || !InSight(pirate, fleet)) return false;
    // A bot must be under sail, but a human is fair game whenever he is out of port, even if he
    // lies still.
    const bool atSea = fleet.isBot ? UnderSail(fleet) : fleet.dockedPort.empty();
    // Immunity is kept for each pirate by id, as the day from which he may attack this fleet
    // again.
    return atSea && fleet.CargoUsed() > 0 && Now(sim) >= ValueOr(fleet.immune, pirate.id) &&
           !AttackBlock(sim, pirate, fleet);
}

Captain* FindPrey(const WorldSim& sim, const Captain& pirate) {
    for (const CaptainPtr& fleet : sim.Captains) {
        if (IsPrey(sim, pirate, *fleet)) return fleet.get();
    }
    return nullptr;
}

std::vector<CaptainPtr> DefendersOf(const WorldSim& sim, const Captain& victim) {
    // A human's fleet gets no defenders from here.
    if (!victim.isBot) return {};
    std::vector<CaptainPtr> defenders;
    for (const CaptainPtr& fleet : sim.Captains) {
        if (!WithinCall(victim, *fleet) || !IsFreeBot(*fleet)) continue;
        // An escort stands by its charge however many have come already.
        if (fleet->isNavy && fleet->escortOf.lock().get() == &victim) {
            defenders.push_back(fleet);
            continue;
        }
        if (!fleet->isPirate && fleet->culture == victim.culture) defenders.push_back(fleet);
        if (Count(defenders) >= MostAllies) break;
    }
    return defenders;
}

// Returns whether a battle with a human has begun, which ends the hunt for this tick.
bool Attack(WorldSim& sim, Captain& pirate, Captain& victim) {
    // Must come before the allies are gathered: their filter takes only fleets without a cooldown,
    // so the attacker cannot be listed as his own ally.
    pirate.cooldown = PirateCooldownDays;
    AddXp(victim, Skill::Stealth, StealthXpForBeingFound, sim.clock);
    Encounter encounter = Engage(sim, pirate, victim);
    encounter.attAllies = FleetsNear(sim, pirate, MostAllies, [&sim](const Captain& fleet) {
        return AtLarge(sim, fleet) && fleet.cooldown <= 0;
    });
    encounter.defAllies = DefendersOf(sim, victim);
    // Allies rest as long as the leader, or each could open an attack of his own right after this
    // one.
    for (const CaptainPtr& ally : encounter.attAllies) {
        ally->cooldown = PirateCooldownDays;
    }

    // An empty refusal means that the battle has begun, and its result is applied when it is done.
    // If the gateway refuses, control falls through and the fight is resolved below.
    if (!victim.isBot && !BeginBattle(sim, encounter, ApplyWhenDone(sim, encounter))) return true;
    if (!encounter.attAllies.empty() || !encounter.defAllies.empty()) {
        ++sim.shipping->stats.pirateAllyBattles;
    }
    ApplyEncounter(sim, pirate, victim, BattleBridge::Fight(sim.clock, encounter));
    return false;
}

}  // namespace

bool AtLarge(const WorldSim& sim, const Captain& captain) {
    return captain.isPirate && UnderSail(captain) && !IsDoomed(sim, captain);
}

void CheckPirates(WorldSim& sim, float dt) {
    for (std::size_t index = 0; index < sim.Captains.size(); ++index) {
        Captain& pirate = *sim.Captains[index];
        if (!pirate.isPirate || pirate.inBattle) continue;
        if (pirate.cooldown > 0) {
            pirate.cooldown -= dt / sim.clock.dayLengthSec;
            continue;
        }
        Captain* victim = AtLarge(sim, pirate) ? FindPrey(sim, pirate) : nullptr;
        if (!victim) continue;
        if (sim.rnd.Chance(AttackChance)) {
            if (Attack(sim, pirate, *victim)) return;
        } else {
            // Without this pause the chance would be rolled again on the next tick, and an attack
            // would follow almost at once. At one half, he hesitates once on average.
            pirate.cooldown = HesitationDays;
        }
    }
}

void DestroyPirate(WorldSim& sim, Captain& pirate) {
    // A second entry for the same pirate would bring two replacements for one loss.
    if (IsDoomed(sim, pirate)) return;
    sim.shipping->pendingDestroy.push_back(pirate.shared_from_this());
    sim.zones.Hit(pirate.pos, SecurityForBeatenPirate);
}

void FlushDestroyed(WorldSim& sim) {
    // The list is taken out whole before the loop, so an entry added meanwhile would wait for the
    // next flush.
    for (const CaptainPtr& pirate : std::exchange(sim.shipping->pendingDestroy, {})) {
        RemoveBot(sim, pirate);
        ++sim.shipping->stats.piratesDestroyed;
        sim.shipping->pirateRespawn.push_back(Now(sim) + RespawnDays);
    }
}

void RespawnPirates(WorldSim& sim) {
    const auto isDue = [&sim](double day) { return Now(sim) >= day; };
    // The number of entries erased is the number to spawn: on day 29, with 28 and 30 listed, one
    // pirate appears and 30 stays.
    for (auto due = std::erase_if(sim.shipping->pirateRespawn, isDue); due > 0; --due) {
        SpawnPirate(sim);
    }
}

}  // namespace Korvane
