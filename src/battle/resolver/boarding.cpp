/*
 * Plays one turn of boarding between two fleets: a chance to grapple, then a round of melee in
 * which both sides lose men. The pair's grappled flag carries the struggle from turn to turn, so a
 * fleet that holds on fights again without a new grapple. It ends when the target is captured or
 * the boarders are thrown back to close range.
 */
#include "battle/resolver/boarding.h"

#include "battle/resolver/aftermath.h"
#include "battle/resolver/maneuvers.h"

#include <algorithm>

namespace Korvane::Battle {

namespace {

// The shares of the two crews that take part in a melee.
constexpr float BoardingParty = 0.5f;
constexpr float DefendingParty = 0.6f;
constexpr float KillsPerStrength = 0.15f;
// A side gives way below this share of its crew, or against these odds.
constexpr float BrokenCrew = 0.3f;
constexpr float HopelessOdds = 3;

float GrappleChance(const BattleSim& sim, const BFleet& boarder, const BFleet& target) {
    // Equal fleets have an even chance. A lead in speed of 0.4 alone makes it 0.7, and the limits
    // keep any attempt from being hopeless or certain.
    const float chance = (sim.Speed(boarder) - sim.Speed(target)) * 0.5f + 0.5f +
                         (Maneuverability(boarder) - Maneuverability(target)) * 0.2f +
                         (boarder.seamanship - target.seamanship) * 0.2f;
    return std::clamp(chance, 0.25f, 0.95f);
}

float MeleeStrength(const BFleet& fleet, float men) {
    // A man counts for 0.4 with no skill at all and for 1.2 when both skills are 1.
    return men * (0.5f * fleet.swordplay + 0.5f) * (0.4f * fleet.discipline + 0.8f);
}

// Spreads the loss over the ships by the size of their crews.
void LoseCrew(BFleet& fleet, float men) {
    // Taken once before any loss, so the shares add up: 30 men lost by crews of 100 and 50 cost
    // them 20 and 10.
    const float total = CrewNow(fleet);
    if (men <= 0 || total <= 0) {
        return;
    }
    for (BShip& ship : fleet.ships) {
        if (ship.Alive()) {
            ship.crew = std::max(0.0f, ship.crew - ship.crew / total * men);
        }
    }
}

void Kill(BFleet& killer, BFleet& victim, float men) {
    LoseCrew(victim, men);
    const float value = Aftermath::DamageValue(0, 0, 0, men);
    killer.dealt += value;
    victim.taken += value;
}

void FightMelee(BattleSim& sim, Pair& pair, BFleet& boarder, BFleet& target) {
    // All four figures are worked out before anyone falls, so neither side strikes first. Crews of
    // 200 with skills of 0.3 send 100 against 120, with strengths of 59.8 and 71.8, and lose about
    // 10.8 and 9 men.
    const float attackers = CrewNow(boarder) * BoardingParty;
    const float defenders = CrewNow(target) * DefendingParty;
    const float attack = MeleeStrength(boarder, attackers);
    const float defence = MeleeStrength(target, defenders);
    const float attackersLost = std::min(attackers, defence * KillsPerStrength);
    const float defendersLost = std::min(defenders, attack * KillsPerStrength);
    Kill(target, boarder, attackersLost);
    Kill(boarder, target, defendersLost);
    sim.Emit({.kind = EvKind::Board,
              .a = boarder.id,
              .b = target.id,
              .ok = true,
              .lossA = attackersLost,
              .lossD = defendersLost,
              .note = "fight"});

    // The crews are counted after the losses, the odds by the strengths before them. The target is
    // tested first, so it is taken even if both sides are broken.
    if (CrewFrac(target) < BrokenCrew || attack > HopelessOdds * defence) {
        target.captured = true;
        target.fate = Fate::Boarded;
        pair.grappled = false;
        sim.Emit({.kind = EvKind::Captured, .a = target.id, .b = boarder.id, .note = "boarded"});
    } else if (CrewFrac(boarder) < BrokenCrew || defence > HopelessOdds * attack) {
        pair.grappled = false;
        // The boarders must come back to point-blank range before they can grapple again.
        pair.range = CloseRange;
        sim.Emit({.kind = EvKind::Board, .a = boarder.id, .b = target.id, .note = "repelled"});
    }
}

}  // namespace

void DoBoard(BattleSim& sim, BFleet& boarder, BFleet& target) {
    Pair& pair = sim.GetPair(boarder.id, target.id);
    // A successful grapple leads to a melee in the same turn; once grappled, range and chance are
    // not tested again.
    if (!pair.grappled) {
        if (pair.range != PointBlank) {
            return;
        }
        if (sim.rng.F() >= GrappleChance(sim, boarder, target)) {
            sim.Emit(
                {.kind = EvKind::Board, .a = boarder.id, .b = target.id, .note = "grapple failed"});
            return;
        }
        pair.grappled = true;
    }
    FightMelee(sim, pair, boarder, target);
}

}  // namespace Korvane::Battle
