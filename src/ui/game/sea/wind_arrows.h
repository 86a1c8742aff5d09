// Grids of wind arrows: the season's over the world map, and for developers the day's over the sea.
#pragma once

#include "core/color.h"
#include "core/rect.h"

namespace Korvane::GameUI {

struct FlatMap;
struct MapProj;

inline constexpr float CalmBelow = 0.12f;  // a weaker wind has no direction worth showing

// Pale blue when calm, yellow when fresh, red when strong.
Color WindColor(float strength);

void DrawSeasonWinds(const FlatMap& map);
void DrawSeasonWindsProj(const Rect& area, const MapProj& map);

// Nothing unless ShowWindMap is on.
void DrawWindOverlay();

}  // namespace Korvane::GameUI
