// The bow: beak or spur, figurehead, catheads and anchors.
#include "bake/ships/ship.h"

namespace Korvane::Shipwright {
namespace {

// A rearing beast, `size` metres tall, with its haunches at `seat`.
void AddFigurehead(Ship& ship, Vec3 seat, float size) {
    // Offsets are shares of the figure's size, so all its proportions hold at any size.
    const auto at = [&](float x, float ahead, float up) {
        return seat + Vec3(x, ahead, up) * size;
    };
    const std::vector<Vec3> spine = {at(0, -0.35f, -0.15f), at(0, -0.1f, 0),     at(0, 0.1f, 0.3f),
                                     at(0, 0.16f, 0.6f),    at(0, 0.22f, 0.85f), at(0, 0.45f, 0.9f),
                                     at(0, 0.52f, 0.86f)};
    // One girth for each point of the spine, so the two lists must keep the same length. The last,
    // 0, closes the muzzle.
    constexpr std::array girths = {0.05f, 0.17f, 0.15f, 0.22f, 0.2f, 0.09f, 0.0f};
    const auto girth = [&](float along) {
        // Picks the girth of the nearest point: halfway along, 0.5 * 6 is 3, which gives 0.22.
        return size * girths[RoundToInt(along * (girths.size() - 1))];
    };
    ship("figurehead", Role::Trim)
        .Tube(spine, 6, girth)
        .AddPair(Surface().Spar(at(0.12f, 0.18f, 0.5f), at(0.14f, 0.55f, 0.42f), 0.07f * size,
                                0.04f * size, 4));
}

// The knee that carries a beak: a deep timber from the cutwater out to the tip.
Surface Knee(const Lines& lines, Vec3 tip, float thickness) {
    // The upper edge starts at the deck's height at the bow, or lower if needed to stay 0.6 m
    // below the tip.
    const Vec3 root = lines.SkinAtHeight(1, Min(tip.z - 0.6f, lines.DeckHeight(1)));
    const Vec3 cutwater = lines.SkinAtHeight(1, 0.1f);
    return Surface().AddPair(Surface().Patch(5, 1, Starboard, [&](float out, float up) {
        Vec3 under = Lerp(cutwater, tip, out);
        // The square root lifts the lower edge quickly at first and then flattens it: a quarter of
        // the way out it has made half of its rise. It ends 0.3 m under the tip, which leaves the
        // knee some depth there.
        under.z = Lerp(cutwater.z, tip.z - 0.3f, std::sqrt(out));
        // The thickness grows from nothing at the lower edge to its full value at the top, so the
        // mirrored halves meet in a sharp edge below.
        const Vec3 point = Lerp(under, Lerp(root, tip, out), up) + Starboard * (thickness * up);
        return Vertex{point, Vec2(point.y, point.z) / TimberTile};
    }));
}

// A galleon's beakhead: a low platform between painted boards and rails that meet at the tip.
Vec3 AddBeakhead(Ship& ship) {
    constexpr int timbers = 5;
    const Lines& lines = ship.lines;
    // Starts half a metre below the deck at the stem and rises 0.14 m for each metre of beak: one
    // of 3 m ends 0.08 m below the deck's level there.
    const Vec3 tip = lines.Middle(1, -0.5f) + Vec3(0, 1, 0.14f) * ship.design.beakLength;
    // The shape that rails, timbers, boards and platform share, so they stay joined when it
    // changes. `out` goes from the hull to the tip and `up` from the lowest rail to the highest.
    // At the tip the sides are still 0.2 m from the centre line, and the sine lets them sag by up
    // to 0.35 m midway.
    const auto side = [&](float out, float up) {
        const Vec3 root = lines.Skin(0.965f, Lerp(-1.3f, 0.5f, up));
        const Vec3 end = tip + Vec3(0.2f, 0, 0.6f * up);
        return Lerp(root, end, out) - Up * (0.35f * std::sin(out * Pi));
    };
    Surface rails;
    for (const float up : {0.0f, 0.5f, 1.0f})
        rails.Moulding(5, 0.09f, [&](float out) { return side(out, up); });
    // Starts at 1 because at 0 the rails already end on the hull.
    for (int timber = 1; timber <= timbers; ++timber) {
        const float out = static_cast<float>(timber) / timbers;
        rails.Rod(side(out, 0), side(out, 1), 0.07f);
    }
    ship("rails", Role::Trim).AddPair(rails);
    ship("paintwork", Role::Flag)
        .AddPair(Surface().Patch(5, 1, Starboard, [&](float out, float up) {
            // Halving `up` stops the paint at the middle rail and leaves the upper half open.
            return Vertex{side(out, up / 2), Vec2(out, up)};
        }));
    ship("beak", Role::Hull)
        .Add(Knee(lines, tip, 0.2f))
        .Patch(5, 1, Up, [&](float out, float across) {
            // `across` runs from the port side to the starboard one, so a single patch makes the
            // whole platform and it is not mirrored.
            const Vec3 point = side(out, 0) * Vec3(2 * across - 1, 1, 1);
            return Vertex{point, Vec2(point.y, point.x) / TimberTile};
        });
    ship.HitCapsule("beak", lines.Middle(1, -0.5f), tip, 0.6f);
    return tip;
}

// A galley's spur: a long boom above the water, to break oars and to board over.
Vec3 AddSpur(Ship& ship) {
    const Lines& lines = ship.lines;
    const Vec3 root = lines.Middle(0.97f, 0);
    const Vec3 tip = lines.Middle(1, 0) + Vec3(0, 1, 0.1f) * ship.design.beakLength;
    // The knee meets the boom at 0.6 of its length, so the rest of the spur stands free.
    ship("beak", Role::Hull)
        .Spar(root, tip, 0.4f, 0.13f, 4)
        .Add(Knee(lines, Lerp(root, tip, 0.6f), 0.1f));
    ship("rails", Role::Trim)
        .AddPair(Surface().Rod(lines.Skin(0.95f, ship.design.rail), tip, 0.07f));
    ship.HitCapsule("beak", root, tip, 0.35f);
    return tip;
}

// A pair of anchors, hung from their catheads.
void AddAnchors(Ship& ship) {
    constexpr float station = 0.9f;
    const Lines& lines = ship.lines;
    const Vec3 root = lines.Skin(station, ship.design.rail);
    // The second limit keeps the crown at no less than 0.3 of the rail's height, however long the
    // ship. At 30 m with the rail at 4 m the first applies, and the shank is 2.1 m.
    const float shank = Min(0.07f * ship.design.length, 0.7f * root.z);
    // The ring's distance from the middle is taken from the hull at the crown's height, where
    // tumblehome can make it wider than at the rail. Measured at the rail, the shank could hang
    // into the planking.
    const Vec3 ring(lines.SkinAtHeight(station, root.z - shank).x + 0.45f, root.y, root.z);
    ship("cathead", Role::DarkHull)
        .AddPair(
            Surface().Spar(root - Starboard * 0.5f, ring + Vec3(0.15f, 0, 0.15f), 0.15f, 0.15f, 4));

    const Vec3 crown = ring - Up * shank;
    // An arc of radius 0.4 of the shank whose lowest point is the crown. It turns 1.15 radians
    // each way, so the tips end about 0.24 of the shank above the crown.
    const auto arms = [&](float across) {
        const float angle = Lerp(-1.15f, 1.15f, across);
        return crown + Vec3(0, std::sin(angle), 1 - std::cos(angle)) * (0.4f * shank);
    };
    const Vec3 stock = Vec3(0.12f, 0.36f, 0) * shank;
    const Vec3 neck = Lerp(ring, crown, 0.14f);
    ship("anchor", Role::DarkHull)
        .AddPair(Surface()
                     .Rod(ring, crown, 0.08f)
                     .Moulding(6, 0.09f, arms)
                     .Rod(neck - stock, neck + stock, 0.09f));
}

}  // namespace

void BuildHead(Ship& ship) {
    const Design& design = ship.design;
    // 30 m of ship gives a figure of 1.35 m; the upper limit of 2 m is reached at about 44 m.
    const float figure = Clamp(0.045f * design.length, 0.8f, 2);
    switch (design.beak) {
        // The beak is built first, as part of the argument, and the tip it returns becomes the
        // figurehead's seat. AddSpur works the same way.
        case Beak::Head: AddFigurehead(ship, AddBeakhead(ship), figure); break;
        case Beak::Spur: AddFigurehead(ship, AddSpur(ship), 0.5f * figure); break;
        case Beak::None:
            AddFigurehead(ship, ship.lines.Middle(1, ship.lines.TopLevel(1)) + Ahead * 0.3f,
                          0.8f * figure);
    }
    AddAnchors(ship);
}

}  // namespace Korvane::Shipwright
