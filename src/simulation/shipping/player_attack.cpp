/*
 * Takes a human's attack from the first check to its price. PlanAttack refuses or builds the
 * Encounter, BeginBattle offers it to the gateway, and only then does PayForAttack set the lock
 * and the outlawry. PlayerAttack runs the three in that order, and a caller that uses the halves
 * must keep to it. The developer tools at the end stage encounters without charging for them.
 */
#include "simulation/shipping/player_attack.h"

#include "core/format.h"
#include "navigation/ports.h"
#include "navigation/seat.h"
#include "simulation/core/distance.h"
#include "simulation/core/seats.h"
#include "simulation/core/war.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/patents.h"
#include "simulation/shipping/attack_rules.h"
#include "simulation/shipping/encounter_results.h"

namespace Korvane {

namespace {

constexpr float PiracyStandingLoss = 40;

// A human's own caravans count as his, so he can neither attack them nor meet them as defenders.
bool BelongsTo(const Captain& fleet, const Captain& human) {
    return &fleet == &human || fleet.owner.lock().get() == &human;
}

Refusal CheckAttack(const WorldSim& sim, const Captain& attacker, Captain* target) {
    if (attacker.inBattle) return "A battle is already going on.";
    // The null test must stay ahead of the checks below, which read the target.
    if (!target || BelongsTo(*target, attacker)) return "No target.";
    if (!attacker.dockedPort.empty() || !target->dockedPort.empty()) {
        return "Ships in port cannot be attacked.";
    }
    if (Dist(attacker.pos, target->pos) > PirateRange) return "The target is too far away.";
    if (attacker.ships.empty()) return "You have no ships.";
    return AttackBlock(sim, attacker, *target);
}

void Outlaw(WorldSim& sim, Captain& attacker, const Captain& target) {
    // Set before the seat is looked up, so a captain without a seat is outlawed too, though he
    // loses no standing and gets no message.
    attacker.outlawUntil = Now(sim) + OutlawDays;
    Seat* seat = SeatOf(sim, attacker);
    if (!seat) return;
    seat->reputation.Penalize(attacker, target.culture, PiracyStandingLoss, sim.clock);
    // Follows both the outlawry and the penalty, so that access is worked out from the new state.
    Ports::RefreshAccess(*seat);
    seat->Say(
        Format("You attacked a peaceful ship: you are marked as a pirate for {0} days, "
               "ports are closed to you.",
               OutlawDays));
}

}  // namespace

void PayForAttack(WorldSim& sim, Captain& attacker, const Captain& target) {
    attacker.lootedUntil = 0;
    // Judged before PatentStrike runs, so the verdict rests on how things stood at the attack.
    const bool peaceful = !target.isPirate && !AtWar(sim, attacker, target);
    if (PatentAllows(sim, attacker, target)) PatentStrike(sim, attacker, target);
    // The patent's strike above is still made in a mirrored world; only the lock and the outlawry
    // are skipped.
    if (sim.online && OnlineNoLocalPenalty) return;
    attacker.attackLockUntil = Now(sim) + AttackLockDays;
    if (peaceful) Outlaw(sim, attacker, target);
}

std::variant<Encounter, std::string> PlanAttack(WorldSim& sim, Captain& attacker, Captain* target) {
    if (Refusal refusal = CheckAttack(sim, attacker, target)) return *refusal;
    Encounter encounter = Engage(sim, attacker, *target);
    encounter.defAllies = FleetsNear(sim, *target, MostAllies, [&](const Captain& fleet) {
        // A pirate is helped by pirates alone, and any other target by the fleets that Defends
        // accepts.
        return !BelongsTo(fleet, attacker) &&
               (target->isPirate ? fleet.isPirate : Defends(fleet, *target));
    });
    return encounter;
}

Refusal PlayerAttack(WorldSim& sim, Captain& attacker, Captain* target) {
    auto planned = PlanAttack(sim, attacker, target);
    if (auto* refusal = std::get_if<std::string>(&planned)) return *refusal;
    const Encounter& encounter = std::get<Encounter>(planned);
    if (Refusal refusal = BeginBattle(sim, encounter, ApplyWhenDone(sim, encounter))) {
        return refusal;
    }
    // The target cannot be null here, since PlanAttack has refused that case.
    PayForAttack(sim, attacker, *target);
    return std::nullopt;
}

bool PlayerOutlaw(const WorldSim& sim, const Captain& captain) {
    // The end day itself is free: marked on day 5 for 20 days, he is clear from day 25.
    return Now(sim) < captain.outlawUntil;
}

void DebugBattle(WorldSim& sim, Captain& human) {
    const auto pirate = std::ranges::find_if(sim.Captains, &Captain::isPirate);
    if (pirate == sim.Captains.end()) return;
    // The pirate is the attacker here, so the human pays nothing.
    Encounter encounter = Engage(sim, **pirate, human);
    encounter.caughtClose = true;
    const Refusal refusal = BeginBattle(sim, encounter, ApplyWhenDone(sim, encounter));
    // A refusal may carry an empty text, which is not worth a message.
    if (refusal && !refusal->empty()) Notify(sim, human, *refusal);
}

void DebugBringShip(WorldSim& sim, const Captain& human, bool pirate) {
    // The fleet held before is let go first, so if none matches, nothing stays frozen.
    sim.debugFrozen.reset();
    for (const CaptainPtr& bot : sim.Captains) {
        if (IsFreeBot(*bot) && bot->isPirate == pirate && UnderSail(*bot)) {
            bot->pos = human.pos + DebugOffset;
            sim.debugFrozen = bot;
            return;
        }
    }
}

}  // namespace Korvane
