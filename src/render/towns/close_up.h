// The buildings of the places of a port, drawn close up from the port building generators, for
// the town of the port where the fleet lies; and the clutter before one of them.
#pragma once

#include "core/color.h"
#include "engine/assets/mesh_data.h"
#include "render/towns/mesh_builder.h"
#include "render/towns/town_kit.h"
#include "render/towns/towns.h"

#include <cstdint>

namespace Korvane::Towns {

inline float Lod1K = 1;  // the size of close-up buildings, in cells of the town

struct Grading {
    int grade = 1;
    float prosperity = 0.4f;
    Color flag;  // the owner's
};

// Adds a building to `town` for each slot of a place that has one, turned to face the sea and
// standing on the ground under it. The palette is made richer or poorer once, for good.
void BuildLod1(MB& town, const GroundPatch& ground, Facts& facts, bool muslim, std::uint32_t hash,
               const Grading& grading);

// The clutter before the first slot of `e`, about that slot's centre on the sea's level. Empty
// for a place that the town has no slot for, or that has none.
MeshData PropsOf(const Facts& facts, PortElem e, float ground, bool muslim, std::uint32_t hash,
                 const Grading& grading);

}  // namespace Korvane::Towns
