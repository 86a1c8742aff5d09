/*
 * Hangs sails and yards on a ship, adding to its model, its hit shapes and its list of sails. The
 * cloth is laid straight from head to foot, then pushed out by a belly scaled to the drop at that
 * point, while the hit boxes keep to the straight edges. A yard takes its sail's name with "_yard"
 * added, in the model and the hit shapes alike.
 */
#include "bake/ships/sails.h"

namespace Korvane::Shipwright {
namespace {

constexpr int Cloths = 10;
constexpr int Bands = 7;
constexpr int HitStrips = 3;

// A square sail bellies forward, fullest low down, and its foot arches over the deck.
Vec3 SquareBelly(float u, float v, float drop) {
    const float across = std::sin(u * Pi);
    // The belly is zero at the head, which keeps the cloth on its yard. It is deepest at a v of
    // about 0.59, and the side edges belly 0.4 as far as the middle.
    const float fullness = std::sin(std::pow(v, 0.9f) * 0.8f * Pi) * (0.4f + 0.6f * across);
    return (Ahead * (0.24f * fullness) + Up * (0.11f * across * v * v)) * drop;
}

// Kept slight, since the wind may fill it from either side.
Vec3 ForeAndAftBelly(float u, float v, float cloth) {
    return Starboard * (0.085f * cloth * std::sin(v * 0.9f * Pi) * std::sin(u * 0.85f * Pi));
}

// Upright strips follow a slanting head better than one box.
void AddHitShapes(Ship& ship, const std::string& name, Edge head, Edge foot) {
    const Vec3 thickness(0.1f);
    for (int strip = 0; strip < HitStrips; ++strip) {
        const float middle = (strip + 0.5f) / HitStrips;
        const Vec3 top = head.At(middle);
        const Vec3 bottom = foot.At(middle);
        // Half the mean span, split among three strips: two 12 m edges give 24 / 12 = 2 m. Both
        // edges must run the same way, or their spans cancel.
        const Vec3 width = glm::abs(head.to - head.from + foot.to - foot.from) / (4.0f * HitStrips);
        const Vec3 half = Vec3(width.x, width.y, std::abs(top.z - bottom.z) / 2) + thickness;
        ship.HitBox(name, {(top + bottom) / 2.0f - half, (top + bottom) / 2.0f + half});
    }
}

}  // namespace

void BendSail(Ship& ship, Sail sail, Edge head, Edge foot) {
    const bool square = sail.kind == SailKind::Square;
    ship(sail.name, Role::Sail)
        .Patch(Cloths, Bands, square ? Ahead : Starboard, [&](float u, float v) {
            const float cloth = Distance(head.At(u), foot.At(u));
            const Vec3 belly = square ? SquareBelly(u, v, cloth) : ForeAndAftBelly(u, v, cloth);
            return Vertex{Lerp(head.At(u), foot.At(u), v) + belly, {u, v}};
        });
    AddHitShapes(ship, sail.name, head, foot);
    sail.billow = 0.1f * Distance(head.At(0.7f), foot.At(0.7f));
    ship.sails.push_back(std::move(sail));
}

void CrossYard(Ship& ship, const std::string& sail, Edge yard) {
    const float radius = 0.07f + 0.007f * yard.Length();
    // The radius is read only at these points, so the thick middle needs points between the ends,
    // where it is 0.4 of the full radius.
    const std::vector<Vec3> path = {yard.At(0), yard.At(0.25f), yard.At(0.5f), yard.At(0.75f),
                                    yard.At(1)};
    ship(sail + "_yard", Role::Mast).Tube(path, 5, [&](float along) {
        return radius * (1 - 0.6f * Square(2 * along - 1));
    });
    ship.HitCapsule(sail + "_yard", yard.from, yard.to, radius);
}

}  // namespace Korvane::Shipwright
