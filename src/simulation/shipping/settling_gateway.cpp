/*
 * Settles battles within the tick and tells the humans in them what came of it. Begin only marks
 * the two captains and queues the encounter; Update empties the queue, lifts the marks, has the
 * battle fought and passes the result to TakeInResult. That one notes what each human had, lets
 * `done` change the world, and reports the difference as a card or a popup. The helpers before
 * them word one result from the side of one fleet.
 */
#include "simulation/shipping/settling_gateway.h"

#include "core/format.h"
#include "navigation/seat.h"
#include "simulation/core/seats.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/commissions.h"
#include "simulation/shipping/commission_progress.h"

namespace Korvane {

namespace {

using Battle::BFleet;
using Battle::Outcome;

// Whether the fleet won decides a victory or a ransom, but an escape is told by who fled, whatever
// `winnerTeam` says.
std::string_view Verdict(const BattleBridge::Result& result, const BFleet& own) {
    const bool won = result.winnerTeam == own.team;
    switch (result.outcome) {
        case Outcome::Victory: return won ? "Victory" : "Defeat";
        case Outcome::Ransom: return won ? "Ransom received" : "Ransom paid";
        case Outcome::Escape: return own.fled ? "You broke away" : "The chase is over";
        default: return "No victor";
    }
}

// The word that the client's card reads for its headline, as the banner over the battle says it:
// an enemy who got away while the player held the sea is a victory.
std::string_view CardOutcome(const BattleBridge::Result& result, const BFleet& own) {
    const bool won = result.winnerTeam == own.team;
    switch (result.outcome) {
        case Outcome::Victory: return won ? "victory" : "defeat";
        // The fleet that fled reads "You broke away", while its pursuer gets "enemy_fled" in place
        // of Verdict's "The chase is over".
        case Outcome::Escape: return own.fled ? Verdict(result, own) : "enemy_fled";
        case Outcome::Ransom: return Verdict(result, own);
        default: return "draw";
    }
}

// Counts struck and sunk ships alike; ShipsStruck tells them apart.
int ShipsOut(const BFleet& fleet) {
    return static_cast<int>(
        std::ranges::count_if(fleet.ships, [](const auto& ship) { return !ship.Alive(); }));
}

// Of the ships put out of action, those still afloat struck their colours: they were taken, not
// sunk.
int ShipsStruck(const BFleet& fleet) {
    return static_cast<int>(std::ranges::count_if(
        fleet.ships, [](const auto& ship) { return !ship.Alive() && ship.structure > 0; }));
}

std::string Account(const BattleBridge::Result& result, const BFleet& own) {
    const BFleet& foe = own.team == Battle::AttackingTeam ? *result.vf : *result.pf;
    return Format(
        "The battle with {0} ended in turn {1}.\n"
        "Ships put out of action: {2} of your {3}, {4} of the enemy's {5}.",
        foe.name, result.turns, ShipsOut(own), Count(own.ships), ShipsOut(foe), Count(foe.ships));
}

// Relies on `members` holding an attacker at 0 and a defender at 1. A shorter list makes `at`
// throw.
const Captain& FoeOf(const BattleBridge::Result& result, const BFleet& own) {
    constexpr int Attacker = 0;
    constexpr int Defender = 1;
    return *result.members.at(own.team == Battle::AttackingTeam ? Defender : Attacker).captain;
}

// What a human had before the world took in the battle, so that he can be told what it brought.
struct Before {
    int gold = 0;
    int fame = 0;
    float rep = 0;  // with the enemy's nation
    // Empty when he had no commission, which is different from one with nothing delivered yet.
    std::optional<int> questGot;

    Before(const Captain& captain, const Captain& foe)
        : gold(captain.gold), fame(captain.Fame()), rep(captain.Rep(foe.culture)) {
        if (captain.quest) questGot = captain.quest->got;
    }
};

// Subtracts `before` from the captain as he is now, so it is right only after the result has been
// applied. With three enemy ships out of action, one of them struck, it shows two sunk and one
// captured. Gold that fell from 500 to 300 shows as a gain of 0, not as -200.
BattleCard CardOf(const BattleBridge::Result& result, const Captain& captain, const BFleet& own,
                  const Before& before) {
    const BFleet& foe = own.team == Battle::AttackingTeam ? *result.vf : *result.pf;
    BattleCard card{.outcome = std::string(CardOutcome(result, own)),
                    .enemy = foe.name,
                    .sunk = ShipsOut(foe) - ShipsStruck(foe),
                    .captured = ShipsStruck(foe),
                    .lost = ShipsOut(own),
                    .fame = captain.Fame() - before.fame,
                    .rep = RoundToInt(captain.Rep(FoeOf(result, own).culture) - before.rep)};
    // A defender is paid for beating off an attack; an attacker takes what he can.
    const int gained = Max(captain.gold - before.gold, 0);
    (own.team == Battle::DefendingTeam ? card.bounty : card.loot) = gained;
    // A commission that was there before and is gone now counts as done. Past this test a captain
    // who had one still has it, so the next branch may read `captain.quest`.
    if (before.questGot && !captain.quest) {
        card.note = CommissionDoneMsg;
    } else if (before.questGot && captain.quest->got != *before.questGot) {
        card.note = QuestText(*captain.quest);
    }
    return card;
}

}  // namespace

Refusal SettlingGateway::Begin(const Encounter& encounter, BattleDone done) {
    if (encounter.attacker->inBattle || encounter.defender->inBattle) {
        return "A battle is already going on.";
    }
    // Marked at once, though the fight waits for Update, so a second encounter with either captain
    // is refused meanwhile.
    SetInBattle(encounter, true);
    pending.push_back({encounter, std::move(done)});
    return std::nullopt;
}

void SettlingGateway::Update() {
    // The queue is emptied before the walk. A battle begun from within `done` lands in the fresh
    // list and waits for the next Update, instead of changing the list being walked.
    for (const Pending& battle : std::exchange(pending, {})) {
        // Lifted before `done` runs, so that it finds both captains free for a new encounter.
        SetInBattle(battle.encounter, false);
        TakeInResult(sim, BattleBridge::Fight(sim.clock, battle.encounter), battle.done);
    }
}

void TakeInResult(WorldSim& sim, const BattleBridge::Result& result, const BattleDone& done) {
    struct Human {
        // Refers into `result`, which outlives this list.
        const BattleBridge::Member& member;
        Before before;
    };
    std::vector<Human> humans;
    for (const BattleBridge::Member& member : result.members) {
        // Computer captains have no seat and are passed over.
        if (SeatOf(sim, *member.captain)) {
            humans.push_back({member, Before(*member.captain, FoeOf(result, *member.fleet))});
        }
    }
    // Must stand between the two loops: the snapshots need the world as it was, the reports need
    // it as it has become.
    if (done) done(result);
    for (const auto& [member, before] : humans) {
        // Looked up afresh, since `done` may have changed who has a seat.
        const Seat* seat = SeatOf(sim, *member.captain);
        if (!seat) continue;
        const BFleet& fleet = *member.fleet;
        if (seat->notices.battle) {
            seat->notices.battle(CardOf(result, *member.captain, fleet, before));
        } else {
            seat->Popup(Verdict(result, fleet), Account(result, fleet));
        }
    }
}

}  // namespace Korvane
