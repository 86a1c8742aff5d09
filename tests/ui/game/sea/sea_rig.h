// The game screen with the player's fleet off Cape St Vincent, and no server behind it.
#pragma once

#include "model/captain.h"
#include "model/weather_net.h"
#include "navigation/ports.h"
#include "navigation/seat.h"
#include "simulation/core/world_sim.h"
#include "support/fleets.h"
#include "support/game_screen.h"
#include "ui/game/sea/projection.h"
#include "ui/game/view_state.h"

namespace Korvane::GameUI {

class SeaRig : public GameScreenRig {
public:
    explicit SeaRig(int width = 1280, int height = 720) : GameScreenRig(width, height) {
        EnterWorld();
        Me().pos = WorldOfLatLon({36.6f, -9.6f});
        MySeat().fleet.ResetTrail(Me().pos);
        Ports::RevealAll(MySeat());
        engine.Frame();
    }

    ~SeaRig() { WeatherNet::Reset(); }

    // An English trader so many map units to the west.
    CaptainPtr AddFleet(float distance, int ships = 1) {
        const auto fleet = std::make_shared<Captain>();
        fleet->name = "Thomas Hale";
        fleet->culture = "english";
        fleet->isBot = true;
        fleet->state = CaptainState::Sailing;
        fleet->pos = Me().pos - Vec2(distance, 0);
        for (int i = 0; i < ships; ++i)
            fleet->ships.push_back(ShipOfClass("caravel"));
        Sim().Captains.push_back(fleet);
        return fleet;
    }
};

}  // namespace Korvane::GameUI
