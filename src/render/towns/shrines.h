// The place of worship of a town of the map, in its culture's style, and its small trees. Both
// draw at a point of the map whose ground lies at height `base`; sizes are in map units.
#pragma once

#include "core/random.h"
#include "render/towns/mesh_builder.h"

#include <string_view>

namespace Korvane::Towns {

struct Faith {
    bool euro = false;
    bool muslim = false;
    bool indian = false;
    bool sea = false;  // southeast Asian; with none of the four, east Asian
};

// A church and its steeple, a mosque and its minarets, a stepped temple, a stupa or a pagoda.
// `big` is 0 for a town, 1 for a city and 2 for a capital.
void Shrine(MB& mb, Vec2 c, float base, float rot, std::string_view culture, float s, int big,
            Faith faith);
// A palm or a broadleaf tree of size `k`.
void TreeS(MB& mb, Vec2 pos, float base, Random& random, bool palm, float k);

}  // namespace Korvane::Towns
