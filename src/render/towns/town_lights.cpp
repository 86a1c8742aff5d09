/*
 * Turns the docked port's plan into night lamps by walking each building's look and making a lamp
 * for each lit part. A part's place is worked out in the look's own units, then scaled by the
 * slot's size, turned to its axis and set on the ground. FrontOf brings a window out to its wall,
 * and LampAt picks the kind of lamp and how late it burns.
 */
#include "render/towns/town_lights.h"

#include "core/text.h"
#include "map/geo/relief_height.h"
#include "model/geo_math.h"
#include "model/port_data.h"
#include "render/harbour/building_looks.h"
#include "render/towns/port_town.h"

namespace Korvane::PortTown {
namespace {

using NightLights::Kind;
using NightLights::Lamp;
using PortInWorld::TownPlan;

constexpr float FrontStep = 0.02f;  // of a cell: a window's glow stands just before its wall
// The share of lit windows below which an ordinary window goes dark, from early to late.
constexpr float EarliestDark = 0.08f;
constexpr float DarkSpread = 0.9f;

// The window's middle must lie within the wall's width and its foot within the wall's height; one
// that starts exactly at the wall's top is not covered.
bool Covers(const LookPart& wall, const LookPart& window) {
    return wall.mode == ColMode::Wall && std::abs(window.x - wall.x) <= 0.5f * wall.w &&
           window.y >= wall.y && window.y < wall.y + wall.h;
}

// Looks paint their windows inside the walls, so the lamp goes to the front of the wall behind.
float FrontOf(const BuildingLook& look, const LookPart& window) {
    // The front is the side of smaller z, so the foremost face is the least value and the step
    // outwards is subtracted.
    float front = window.z - 0.5f * window.d;
    for (const LookPart& wall : look.parts) {
        if (Covers(wall, window)) front = Min(front, wall.z - 0.5f * wall.d);
    }
    return front - FrontStep;
}

bool Round(const LookPart& part) {
    return part.prim == Prim::Sphere || part.prim == Prim::Cylinder;
}

Lamp LampAt(const BuildingLook& look, const LookPart& part, Vec3 point, float scale,
            std::uint32_t seed) {
    if (Round(part)) return NightLights::Make(Kind::PierLantern, point, scale, seed);
    if (look.id == "tavern" || look.id == "coffee") {
        return NightLights::Make(Kind::TavernWindow, point, scale, seed);
    }
    // The hash's low 16 bits become 0 to 1, so the threshold runs from 0.08 to 0.98.
    const float late = static_cast<float>(NightLights::Hash(seed ^ 0x5bd1e995u) & 0xFFFF) / 65535;
    return NightLights::Make(Kind::TownWindow, point, scale, seed,
                             EarliestDark + DarkSpread * late);
}

}  // namespace

std::vector<Lamp> LampsOf(const PortData& port, const TownPlan& plan, Vec2 origin) {
    std::vector<Lamp> lamps;
    const std::uint32_t townSeed = Fnv1a(port.id);
    for (int slotIndex = 0; slotIndex < Count(plan.slots); ++slotIndex) {
        const TownPlan::Slot& slot = plan.slots[slotIndex];
        const BuildingLook* look = BuildingLooks::Get(LookIn(slot, port));
        if (!look) continue;
        const Vec2 right = RightOf(slot.axis);
        const Vec2 cell = GeoMath::Delta(origin, slot.centre);
        const float ground = Geo::Ground(slot.centre);
        for (int partIndex = 0; partIndex < Count(look->parts); ++partIndex) {
            const LookPart& part = look->parts[partIndex];
            if (!part.Lit()) continue;
            const float depth = Round(part) ? part.z : FrontOf(*look, part);
            const float middle = part.y + 0.5f * (part.prim == Prim::Sphere ? part.w : part.h);
            const Vec2 at = cell + right * (part.x * slot.size) + slot.axis * (depth * slot.size);
            // Slot 1, part 4 gives 131 + 4 = 135; the numbers stay distinct while a look has at
            // most 131 parts.
            const std::uint32_t seed = townSeed ^ ((slotIndex * 131u + partIndex) * 0x9E3779B1u);
            lamps.push_back(
                LampAt(*look, part, {at, -(ground + middle * slot.size)}, slot.size, seed));
        }
    }
    return lamps;
}

}  // namespace Korvane::PortTown
