// What is drawn over any picture of the world: storms, the route and the player's fleet.
#pragma once

#include "core/rect.h"

#include <functional>
#include <optional>

namespace Korvane::GameUI {

struct MapProj;

// Where a picture shows a point of the world, if it does.
using MapPlacer = std::function<std::optional<Vec2>(Vec2 world)>;

struct StormLook {
    float pxPerUnit = 0;
    bool labels = false;  // every storm is named, not only the large ones
    bool iso = false;     // the picture keeps circles round; a flat one stretches them
};
void DrawStormsOn(const MapPlacer& toGui, const StormLook& look);
// Over the sea in the map view.
void DrawStormsMap();

void DrawRouteOn(const MapProj& map, const Rect& area);

void FleetArrow(Vec2 at, float screenDegrees, float size);
// For the flat maps, which show no heading.
void FleetDot(Vec2 at, float size, float dotSize);

}  // namespace Korvane::GameUI
