// A gateway that shows no battle: the turn resolver settles it before the tick ends, with the
// computer admiral commanding every fleet, and each human in it is told how it went.
#pragma once

#include "simulation/shipping/battle_gateway.h"

#include <vector>

namespace Korvane {

class SettlingGateway final : public BattleGateway {
public:
    explicit SettlingGateway(WorldSim& world) : sim(world) {}

    Refusal Begin(const Encounter& encounter, BattleDone done) override;
    void Update() override;

private:
    struct Pending {
        Encounter encounter;
        BattleDone done;
    };

    WorldSim& sim;
    std::vector<Pending> pending;
};

// Applies a finished battle's result through `done`, and tells each human in it what it brought
// him. Any gateway may end a battle with it.
void TakeInResult(WorldSim& sim, const BattleBridge::Result& result, const BattleDone& done);

}  // namespace Korvane
