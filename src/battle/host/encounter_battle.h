// A meeting of captains in the open world, carried into a hosted battle and back out of it.
#pragma once

#include "battle/host/battle_setup.h"
#include "battle/resolver/battle_bridge.h"

namespace Korvane::Battle {

class BattleHost;

// Only the set-up may leave the world's thread.
class EncounterBattle {
public:
    // `player` must be one of the encounter's captains.
    EncounterBattle(const GameClock& clock, const Encounter& encounter, const Captain& player,
                    const Doctrine& doctrine);

    const BattleSetup& Setup() const { return setup; }

    // Call once, when a host has fought the set-up to its end. It is the result that the resolver
    // would give, with the attacker as team 0, and changes nothing in the world until it is
    // applied.
    BattleBridge::Result Finish(const BattleHost& host);
    // Instead of Finish, when the defender has bought the battle off with that share of his cargo
    // before it began.
    BattleBridge::Result PaidOff(float share);

private:
    void Arrange(const Encounter& encounter, const Captain& player);

    BattleSim shell;  // Holds the fleets for the resolver's rules of loot. It is never played.
    std::vector<BattleBridge::Member> members;
    std::vector<BattleBridge::Member> deployed;  // The same, in the order of the set-up's fleets.
    BattleSetup setup;
};

}  // namespace Korvane::Battle
