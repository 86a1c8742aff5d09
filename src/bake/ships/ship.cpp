/*
 * Assembles a ship by running the builders in a fixed order over one shared Ship, where they look
 * up parts by name and add hit shapes.
 */
#include "bake/ships/ship.h"

#include <algorithm>

namespace Korvane::Shipwright {

Surface& Ship::operator()(std::string_view name, Role role) {
    const auto found = std::ranges::find(parts, name, &Part::name);
    if (found != parts.end()) return found->surface;
    // The role counts only here, when the part is made. A deque keeps earlier surfaces in place as
    // parts are added.
    return parts.emplace_back(Part{std::string(name), role}).surface;
}

void Ship::HitBox(std::string name, const Bounds& bounds) {
    hitShapes.push_back({std::move(name), bounds.low, bounds.high});
}

void Ship::HitCapsule(std::string name, Vec3 from, Vec3 to, float radius) {
    hitShapes.push_back({std::move(name), from, to, radius});
}

Ship BuildShip(const Design& design) {
    Ship ship(design);
    for (const auto build : {BuildHull, BuildCastles, BuildStern, BuildHead, BuildFittings,
                             BuildOars, BuildRig, PlaceGuns}) {
        build(ship);
    }
    // Asking for a part makes it even if nothing is then added, so empty ones go after the last
    // builder.
    std::erase_if(ship.parts, [](const Part& part) { return part.surface.indices.empty(); });
    return ship;
}

}  // namespace Korvane::Shipwright
