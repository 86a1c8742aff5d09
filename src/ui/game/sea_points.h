// Places on the sea as the screens ask for them: under a finger, or so far from the fleet.
#pragma once

#include "core/vector.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Korvane {
struct PortData;
}

namespace Korvane::GameUI {

// Map units along the line of sight, beyond which the deck view takes no taps.
inline constexpr float FarthestSeaPoint = 2500;

// The great-circle km between two places, given in degrees.
float Haversine(float lat1, float lon1, float lat2, float lon2);
// From the player's fleet to the town.
float KmTo(const PortData& port);

// The point of the map that the deck view shows at a pixel, whose y runs up. Its x is not wrapped.
// None for the sky, and for sea that is too far off.
std::optional<Vec2> DeckSeaPoint(Vec2 pixel);

// Sends the autopilot to a point of the map, and says how that went.
void PlotCourse(Vec2 point);

// The ports of a region that the player may sail to, nearest first.
std::vector<const PortData*> Destinations(std::string_view inRegion);

}  // namespace Korvane::GameUI
