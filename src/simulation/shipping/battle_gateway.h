// The door from the open world into a battle with a human in it. The rules only knock; the program
// that runs the world decides how such a battle is fought.
#pragma once

#include "battle/resolver/battle_bridge.h"
#include "model/refusal.h"

#include <functional>

namespace Korvane {

class WorldSim;

using BattleDone = std::function<void(const BattleBridge::Result&)>;

class BattleGateway {
public:
    virtual ~BattleGateway() = default;

    // Starts the battle, or changes nothing and says why not; an empty sentence when the gateway
    // told the player itself, or he needs no word. A gateway that fights it in this
    // world keeps every fleet `inBattle` meanwhile (see SetInBattle), and then calls `done` on the
    // world's thread: never from within Begin, nor while `sim.Captains` is being walked.
    [[nodiscard]] virtual Refusal Begin(const Encounter& encounter, BattleDone done) = 0;

    // Called in every tick, after the encounters have been looked for.
    virtual void Update() {}
};

// Knocks at the world's gateway; a world without one refuses, with no sentence.
[[nodiscard]] Refusal BeginBattle(WorldSim& sim, const Encounter& encounter, BattleDone done);

// Holds the encounter's fleets still and out of other battles, or lets them go again.
void SetInBattle(const Encounter& encounter, bool inBattle);

}  // namespace Korvane
