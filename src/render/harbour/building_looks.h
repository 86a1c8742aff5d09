// What each kind of port building looks like: a few coloured shapes, and a letter for its badge.
#pragma once

#include "core/color.h"
#include "stage/port_elem.h"

#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

enum class Prim { Box, Cylinder, Sphere, Dome, Roof, Quad };
// The first two take their colour from the town's template.
enum class ColMode { Wall, Roof, Fixed };

// The paint of a lit window or a lantern, where the town hangs its lamps at night.
inline constexpr Color LitPaint{1, 0.88f, 0.45f};

// In widths of a building's cell, which spans -0.5 to 0.5 across the front.
struct LookPart {
    Prim prim = Prim::Box;
    float x = 0;  // of its centre
    float y = 0;  // of its bottom, above the ground
    float z = 0;
    float w = 0;
    float h = 0;
    float d = 0;
    ColMode mode = ColMode::Fixed;
    Color color;

    bool Lit() const { return mode == ColMode::Fixed && color == LitPaint; }
};

struct BuildingLook {
    std::string_view id;
    std::string_view badge;
    Color badgeColor;
    std::string_view tell;  // what a player must recognise it by
    std::vector<LookPart> parts;

    float Top() const;
    // From variant 1 up a flag flies over it: red, blue, or else gold.
    std::vector<LookPart> PartsFor(int variant) const;
};

namespace BuildingLooks {

const std::vector<BuildingLook>& All();
// Null for an unknown id.
const BuildingLook* Get(std::string_view id);
std::string IdFor(PortElem shown, std::string_view culture);

}  // namespace BuildingLooks
}  // namespace Korvane
