// A plainer town, for when towns are all built at once rather than as the camera comes near:
// houses scattered round the port's land point in its culture's colours, a quay, a landmark and
// a ring of trees. It records no places.
#pragma once

#include "render/towns/town_kit.h"
#include "render/towns/town_skeleton.h"

namespace Korvane::Towns {

// Nothing drawn when the port has no land.
std::optional<Drawn> CreateSimple(const Site& site);

struct Landmarks {
    bool euro = true, muslim = false, indian = false, sea = false;
};
// The town's church, temple, pagoda, tiered tower or mosque, turned by `rot`.
void Landmark(MB& mb, Vec2 c, float base, float rot, std::string_view culture, int tier,
              Landmarks kind);
// A tree of the size of the map's own.
void Tree(MB& mb, Vec2 pos, float base, Random& random, bool palm);

}  // namespace Korvane::Towns
