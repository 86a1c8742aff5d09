/*
 * Answers by distance, skill and state who is seen, who may be attacked and who can join.
 * AttackBlock asks its questions in a fixed order, and the first refusal wins. The plunder mark is
 * shared: MarkLooted sets it, ClearLooted lifts it, and ProtectionOf clears a stale one before
 * reading it. FleetsNear gathers helpers with WithinCall and the caller's own test, and Engage
 * packs the two opponents into an Encounter.
 */
#include "simulation/shipping/attack_rules.h"

#include "core/format.h"
#include "simulation/core/distance.h"
#include "simulation/core/war.h"
#include "simulation/core/world_sim.h"

namespace Korvane {

namespace {

constexpr float MostUsefulSkill = 1.2f;

Refusal ProtectionOf(const WorldSim& sim, Captain& target) {
    if (Now(sim) < target.invulUntil) {
        return "The target has just left a battle and cannot be attacked yet.";
    }
    // This must come before the test below, which takes a positive `lootedUntil` to mean that the
    // protection still holds.
    ClearLooted(sim, target);
    if (target.lootedUntil > 0) {
        return "This ship has already been plundered: it is protected until it reaches port.";
    }
    if (Led(target) && target.routeAttacks >= MaxRouteAttacks) {
        return "This ship has been attacked too often on this voyage.";
    }
    return std::nullopt;
}

Refusal LawOfTheWaters(const WorldSim& sim, const Captain& attacker, const Captain& target) {
    // War lifts these rules altogether, and a target that is not human never has them.
    if (!Human(target) || AtWar(sim, attacker, target)) return std::nullopt;
    if (sim.zones.InPortSafe(target.pos) || sim.zones.IsNewbie(target.pos)) {
        return "Safe waters: players cannot be attacked here.";
    }
    // Only a human attacker is held to this; a bot may attack a human in any waters that passed
    // the test above.
    if (Human(attacker) && sim.zones.StateOf(sim.zones.RegionOf(target.pos)) != ZoneState::Red) {
        return "Players can fight each other only in lawless waters (PVP zones).";
    }
    return std::nullopt;
}

}  // namespace

float SightRange(const Captain& viewer, const Captain& other) {
    constexpr float BaseRange = 700;
    // With Lookout 1 against Stealth 1 this gives 700 * 1.6 * 0.6 = 672 units.
    return BaseRange * (1 + 0.6f * viewer.Sk(Skill::Lookout)) *
           (1 - 0.4f * other.Sk(Skill::Stealth));
}

bool InSight(const Captain& hunter, const Captain& target) {
    // This must not fall below the widest range that the skills allow: Lookout at its cap of 1.2
    // against no Stealth gives 45 * 1.36 = 61.2, within 45 * 1.4 = 63. A cap above 4/3 would make
    // the early return drop targets that are in sight.
    constexpr float FurthestSight = PirateRange * 1.4f;
    const float distance = Dist(hunter.pos, target.pos);
    if (distance > FurthestSight) return false;  // as nearly every fleet is
    return distance <= PirateRange * (1 + 0.3f * Min(hunter.Sk(Skill::Lookout), MostUsefulSkill)) *
                           (1 - 0.4f * Min(target.Sk(Skill::Stealth), MostUsefulSkill));
}

bool UnderSail(const Captain& bot) {
    return bot.state == CaptainState::Sailing && !bot.inBattle && bot.dockedPort.empty();
}

Refusal AttackBlock(const WorldSim& sim, const Captain& attacker, Captain& target) {
    if (target.inBattle || attacker.inBattle) {
        return "This fleet is in a battle and cannot be attacked now.";
    }
    if (Refusal protection = ProtectionOf(sim, target)) return protection;
    if (Now(sim) < attacker.attackLockUntil) {
        if (attacker.isBot) return "lock";
        return Format("You have not split the loot yet: you can attack again in {0:0} h.",
                      (attacker.attackLockUntil - Now(sim)) * 24);
    }
    return LawOfTheWaters(sim, attacker, target);
}

void MarkLooted(const WorldSim& sim, Captain& victim) {
    // An empty destination is kept as such, and then docking in any port ends the protection.
    victim.lootedDest = victim.destPort;
    victim.lootedUntil = Now(sim) + LootedProtectDays;
}

void ClearLooted(const WorldSim& sim, Captain& captain) {
    if (captain.lootedUntil <= 0) return;
    const bool arrived = !captain.dockedPort.empty() &&
                         (captain.lootedDest.empty() || captain.lootedDest == captain.dockedPort);
    if (arrived || Now(sim) >= captain.lootedUntil) {
        captain.lootedUntil = 0;
        captain.lootedDest.clear();
    }
}

bool WithinCall(const Captain& centre, const Captain& fleet) {
    // An escort has a state of its own, which UnderSail does not accept, so it is admitted
    // separately.
    const bool atSea = UnderSail(fleet) || (fleet.state == CaptainState::Escort && !fleet.inBattle);
    return &fleet != &centre && fleet.isBot && atSea && Dist(fleet.pos, centre.pos) <= JoinRange;
}

std::vector<CaptainPtr> FleetsNear(const WorldSim& sim, const Captain& centre, int most,
                                   const std::function<bool(const Captain&)>& willing) {
    std::vector<CaptainPtr> found;
    for (const CaptainPtr& fleet : sim.Captains) {
        // Tested before adding, so a `most` of 0 gives an empty list. The order of `sim.Captains`
        // decides who is taken, not who is nearest.
        if (Count(found) >= most) break;
        if (WithinCall(centre, *fleet) && willing(*fleet)) found.push_back(fleet);
    }
    return found;
}

bool Defends(const Captain& fleet, const Captain& victim) {
    if (fleet.isPirate) return false;
    // A navy defends the fleet that it escorts whatever its culture. An escort whose charge is
    // gone locks to null and matches no victim.
    return fleet.culture == victim.culture ||
           (fleet.isNavy && fleet.escortOf.lock().get() == &victim);
}

Encounter Engage(WorldSim& sim, Captain& attacker, Captain& defender) {
    const int seed = sim.rnd.Next(1, std::numeric_limits<int>::max());
    return {
        .attacker = attacker.shared_from_this(),
        .defender = defender.shared_from_this(),
        .seed = static_cast<std::uint64_t>(seed),
        .caughtClose = Dist(attacker.pos, defender.pos) < PirateRange * Tables::CloseCaptureFrac};
}

}  // namespace Korvane
