// The player's fleet on the open sea, for the tests of its models.
#pragma once

#include "engine/render/rendering.h"
#include "engine/scene/scene.h"
#include "map/fleet/fleet_marker.h"
#include "model/ship_classes.h"
#include "render/ships/ship_visual.h"
#include "support/fleets.h"
#include "support/map_scene.h"

namespace Korvane {

struct FleetScene : MapScene {
    explicit FleetScene(std::initializer_list<const char*> classes, Vec2i size = {320, 180})
        : MapScene(size.x, size.y) {
        SetFleet(classes);
        PutToSea(37, -20, 0);
    }

    void SetFleet(std::initializer_list<const char*> classes) {
        seat.captain->ships.clear();
        for (const char* cls : classes)
            seat.captain->ships.push_back(ShipOfClass(cls));
        seat.fleet.SetShips(Count(classes));
    }

    // Lets time pass in long steps, and draws nothing.
    void Pass(float seconds, float step = 0.05f) {
        for (int steps = RoundToInt(seconds / step); steps > 0; --steps) {
            Scene::Update(step);
            Rendering::EndFrame();
            Scene::EndFrame();
        }
    }

    // Fleets of one ship each, of the first classes of the table, about the player's and within
    // the crews' range of the deck camera.
    void AddNeighbours(int count) {
        for (int other = 0; other < count; ++other) {
            const CaptainPtr captain = AddFleet({other % 4 * 9 - 14, 14 + other / 4 * 12});
            captain->ships = {ShipOfClass(Eco::Ships()[other].id)};
            captain->heading = 20 * other;
        }
    }

    ShipVisual& Flagship() { return *FleetMarker::I->Object().Get<ShipVisual>(); }
    Ship& Record() { return *seat.captain->ships.front(); }
};

}  // namespace Korvane
