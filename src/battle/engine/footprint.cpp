/*
 * Reduces a ship's model to two rectangles, one for the hull and one that also covers her
 * hitboxes, and measures how far two hulls overlap. ComputeFootprint gathers the extents in the
 * ship's own frame. ContactOf turns the hull rectangles to each ship's heading and looks for an
 * axis that separates them.
 */
#include "battle/engine/footprint.h"

namespace Korvane::Battle {
namespace {

// Always takes in the ship's origin.
struct Reach {
    // The width is kept as one half for both sides, so a point far out on one side widens the
    // other as well.
    void Include(const Vec2d& point, const Vec2d& margin = {}) {
        halfWidth = Max(halfWidth, std::abs(point.x) + margin.x);
        aft = Min(aft, point.y - margin.y);
        fore = Max(fore, point.y + margin.y);
    }

    double halfWidth = 0;
    double aft = 0;
    double fore = 0;
};

Vec2d HalfExtentOf(const HitboxDef& box) {
    // Nine numbers give three axes of three components each; without them the box counts as square
    // to the ship.
    if (box.axes.size() != 9) return {box.half.x, box.half.y};
    Vec2d extent;
    for (int axis = 0; axis < 3; ++axis) {
        const Vec2d direction(box.axes[3 * axis], box.axes[3 * axis + 1]);
        extent += glm::abs(direction) * static_cast<double>(box.half[axis]);
    }
    return extent;
}

struct HullRectangle {
    // The hull need not be centred on the ship's origin, so the centre is shifted along her
    // heading.
    HullRectangle(const ShipState& ship, const Footprint& hull)
        : ahead(Ahead(ship.headingDeg)),
          abeam(Abeam(ship.headingDeg)),
          centre(ship.Position() + ahead * ((hull.hullY0 + hull.hullY1) / 2)),
          half(hull.hullX, hull.HullRad()) {}

    double HalfExtentAlong(const Vec2d& axis) const {
        return half.x * std::abs(Dot(abeam, axis)) + half.y * std::abs(Dot(ahead, axis));
    }

    Vec2d ahead;
    Vec2d abeam;
    Vec2d centre;
    Vec2d half;
};

}  // namespace

Footprint ComputeFootprint(const ShipGeoData& data) {
    Reach hull;
    const std::vector<float>& verts = data.hullmesh.verts;
    for (int at = 0; at + 2 < Count(verts); at += 3)
        hull.Include({verts[at], verts[at + 1]});

    Reach whole = hull;
    for (const HitboxDef& box : data.hitboxes) {
        if (box.shape == "capsule") {
            whole.Include(Vec2d(box.p0), Vec2d(box.radius));
            whole.Include(Vec2d(box.p1), Vec2d(box.radius));
        } else {
            whole.Include(Vec2d(box.center), HalfExtentOf(box));
        }
    }
    whole.halfWidth = Max(whole.halfWidth, 1);

    const bool plausible = hull.halfWidth >= 1 && hull.fore - hull.aft >= 5;
    // A missing or tiny mesh is replaced by shares of the whole: half width 5 from -10 to 20
    // becomes 3 from -8.5 to 17.
    if (!plausible) hull = {Max(0.6 * whole.halfWidth, 2), 0.85 * whole.aft, 0.85 * whole.fore};
    return {whole.halfWidth, whole.aft, whole.fore, hull.halfWidth, hull.aft, hull.fore};
}

std::optional<HullContact> ContactOf(const ShipState& a, const Footprint& hullA, const ShipState& b,
                                     const Footprint& hullB) {
    const HullRectangle first(a, hullA);
    const HullRectangle second(b, hullB);
    std::optional<HullContact> least;
    // For two rectangles the directions of their sides are enough: if they are apart, one of these
    // four shows a gap.
    for (const Vec2d& axis : {first.abeam, first.ahead, second.abeam, second.ahead}) {
        const double apart = Dot(second.centre - first.centre, axis);
        const double overlap =
            first.HalfExtentAlong(axis) + second.HalfExtentAlong(axis) - std::abs(apart);
        // Hulls that merely touch are not in contact.
        if (overlap <= 0) return std::nullopt;
        if (!least || overlap < least->depth) least = {overlap, apart < 0 ? -axis : axis};
    }
    return least;
}

}  // namespace Korvane::Battle
