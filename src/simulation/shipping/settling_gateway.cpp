#include "simulation/shipping/settling_gateway.h"

#include "core/format.h"
#include "navigation/seat.h"
#include "simulation/core/seats.h"
#include "simulation/core/world_sim.h"

namespace Korvane {

namespace {

using Battle::BFleet;
using Battle::Outcome;

std::string_view Verdict(const BattleBridge::Result& result, const BFleet& own) {
    const bool won = result.winnerTeam == own.team;
    switch (result.outcome) {
        case Outcome::Victory: return won ? "Victory" : "Defeat";
        case Outcome::Ransom: return won ? "Ransom received" : "Ransom paid";
        case Outcome::Escape: return own.fled ? "You broke away" : "The chase is over";
        default: return "No victor";
    }
}

int ShipsOut(const BFleet& fleet) {
    return static_cast<int>(
        std::ranges::count_if(fleet.ships, [](const auto& ship) { return !ship.Alive(); }));
}

std::string Account(const BattleBridge::Result& result, const BFleet& own) {
    const BFleet& foe = own.team == Battle::AttackingTeam ? *result.vf : *result.pf;
    return Format(
        "The battle with {0} ended in turn {1}.\n"
        "Ships put out of action: {2} of your {3}, {4} of the enemy's {5}.",
        foe.name, result.turns, ShipsOut(own), Count(own.ships), ShipsOut(foe), Count(foe.ships));
}

}  // namespace

Refusal SettlingGateway::Begin(const Encounter& encounter, BattleDone done) {
    if (encounter.attacker->inBattle || encounter.defender->inBattle) {
        return "A battle is already going on.";
    }
    SetInBattle(encounter, true);
    pending.push_back({encounter, std::move(done)});
    return std::nullopt;
}

void SettlingGateway::Update() {
    for (const Pending& battle : std::exchange(pending, {})) {
        SetInBattle(battle.encounter, false);
        const BattleBridge::Result result = BattleBridge::Fight(sim.clock, battle.encounter);
        for (const auto& [captain, fleet] : result.members) {
            if (const Seat* seat = SeatOf(sim, *captain)) {
                seat->Popup(Verdict(result, *fleet), Account(result, *fleet));
            }
        }
        if (battle.done) battle.done(result);
    }
}

}  // namespace Korvane
