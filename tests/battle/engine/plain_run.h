// A run without a manoeuvre model, for tests of guns, damage and the plain helmsman.
#pragma once

#include "battle/engine/battle_run.h"
#include "core/files.h"

#include <gtest/gtest.h>

namespace Korvane::Battle {

class PlainRun : public testing::Test {
protected:
    // A galleon with culverins, lying still until she is told otherwise.
    BMShip& Add(int team, Pose pose, const std::string& cls = "galleon") {
        const auto shape = std::make_shared<ShipShape>(
            ReadShipGeoData(ReadFile(AssetsFolder() / "Ships" / ("ShipGeo_" + cls + ".json"))));
        BMShip& ship =
            run.Add(BMShip::Make(run.tuning, {Count(run.ships), team, cls, Tables::Ship(cls), shape,
                                              Tables::Gun("culverin"), pose}));
        ship.order = MoveOrder::KeepCourse;
        ship.st.speed = ship.sail = ship.sailSet = 0;
        return ship;
    }

    void RunFor(double seconds) {
        run.tuning.TurnSeconds = seconds;
        run.RunTurn();
    }

    BattleRun run{270, 0.6, 1};
    BattleTime& tuning = run.tuning;
};

}  // namespace Korvane::Battle
