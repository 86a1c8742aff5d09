// What stands on deck: hatch, boat, capstan and helm.
#include "bake/ships/ship.h"

namespace Korvane::Shipwright {
namespace {

// The longest stretch of the main deck that no castle covers and no mast stands in.
Span OpenWaist(const Design& design) {
    // The castles trim this span first, leaving 0.04 of the hull clear of each. A castle that
    // starts at 0 moves the after end forward, and any other moves the fore end aft.
    Span waist{0.15f, 0.85f};
    for (const Castle& castle : design.castles) {
        if (castle.from == 0) waist.from = Max(waist.from, castle.to + 0.04f);
        if (castle.from > 0) waist.to = Min(waist.to, castle.from - 0.04f);
    }
    for (const Mast& mast : design.masts) {
        if (mast.station <= waist.from || mast.station >= waist.to) continue;
        (mast.station < waist.At(0.5f) ? waist.from : waist.to) = mast.station;
    }
    return waist;
}

void AddHatch(Ship& ship, Vec3 center, Vec2 half) {
    ship("cargo_hatch", Role::DarkHull).Box(center + Up * 0.1f, Vec3(half, 0.16f));
    Surface& grating = ship("cargo_hatch_grating", Role::Deck);
    const Vec3 top = center + Up * 0.27f;
    for (int bar = -2; bar <= 2; ++bar) {
        // Runs from -1 to 1 times the half size in steps of a half, so the outermost bars lie on
        // the hatch's edges. One offset serves the bars of both directions.
        const Vec2 offset = half * (bar / 2.0f);
        grating.Rod(top + Vec3(offset.x, -half.y, 0), top + Vec3(offset.x, half.y, 0), 0.07f);
        grating.Rod(top + Vec3(-half.x, offset.y, 0), top + Vec3(half.x, offset.y, 0), 0.07f);
    }
}

void AddBoat(Ship& ship, Vec3 chocks, float length) {
    const float depth = 0.16f * length;
    // The starboard half of the hull: `along` goes from the stern at 0 to the stem at 1, and `up`
    // from the keel to the gunwale. Each section is a quarter of an ellipse.
    const auto skin = [&](float along, float up) {
        // At the stern the sine starts at 0.15 of a half turn, which leaves a transom about two
        // thirds of the full breadth; at the stem it falls to 0 and closes the bow. There rounding
        // can take it just below 0, and the abs keeps the root from giving NaN.
        const float breadth =
            0.17f * length * std::sqrt(std::abs(std::sin(Lerp(0.15f, 1, along) * Pi)));
        const float sheer = 1 + 0.3f * Square(2 * along - 1);
        return chocks + Vec3(breadth * std::sin(up * Pi / 2), (along - 0.5f) * length,
                             depth * sheer * (1 - std::cos(up * Pi / 2)));
    };
    Surface side;
    side.Patch(7, 3, Starboard, [&](float along, float up) {
        return Vertex{skin(along, up), Vec2(along * length, up) / TimberTile};
    });
    side.Moulding(7, 0.06f, [&](float along) { return skin(along, 1); });
    Surface& boat = ship("ship_boat", Role::Hull).AddPair(side);
    // The thwarts reach from side to side, so they go on the finished pair; added to `side` they
    // would be doubled.
    for (const float along : {0.0f, 0.25f, 0.5f, 0.75f})
        boat.Rod(skin(along, 0.9f), ToPort(skin(along, 0.9f)), 0.1f);
    // The keel point lies on the centre line and serves as both first and last corner, so this
    // quad is the triangle of the transom.
    boat.Quad(skin(0, 0), skin(0, 1), ToPort(skin(0, 1)), skin(0, 0), -Ahead);
}

void AddWheel(Ship& ship, Vec3 floor) {
    constexpr float radius = 0.55f;
    constexpr int spokes = 4;
    const Vec3 hub = floor + Up * 1.05f;
    const auto rim = [&](float turn) {
        return Vec3(std::cos(turn * TwoPi), 0, std::sin(turn * TwoPi)) * radius;
    };
    Surface& wheel = ship("helm_wheel", Role::Mast);
    wheel.Moulding(12, 0.045f, [&](float turn) { return hub + rim(turn); });
    for (int spoke = 0; spoke < spokes; ++spoke) {
        // Each rod passes through the hub and out the other side, so 4 of them spread over half a
        // turn make 8 handles. At 1.3 times the radius they end 0.17 m beyond the rim.
        const Vec3 handle = rim(0.5f * spoke / spokes) * 1.3f;
        wheel.Rod(hub - handle, hub + handle, 0.035f);
    }
    ship("helm_stand", Role::Mast).Box(floor + Vec3(0, 0.2f, 0.58f), {0.14f, 0.12f, 0.58f});
}

void AddHelm(Ship& ship) {
    const Lines& lines = ship.lines;
    // A design with a wheel needs at least one castle, and the first in its list must be the one
    // aft, as front() is taken unchecked.
    if (ship.design.wheel) {
        // Near the break of the lowest castle aft, where the helmsman sees the sails.
        return AddWheel(ship, lines.OnDeck(lines.Forward(ship.design.castles.front().to, -1.5f)));
    }
    // The tiller goes under the wheel's part name, so the helm has one name on either kind of
    // ship.
    ship("helm_wheel", Role::Mast)
        .Spar(lines.OnDeck(0.01f) + Up * 0.6f, lines.OnDeck(lines.Forward(0, 2.4f)) + Up, 0.09f,
              0.05f);
}

}  // namespace

void BuildFittings(Ship& ship) {
    const Design& design = ship.design;
    const Lines& lines = ship.lines;
    AddHelm(ship);
    if (design.oars > 0) return;  // Her deck is all benches.

    const Span waist = OpenWaist(design);
    const float room = (waist.to - waist.from) * design.length;
    const Vec3 hatch = lines.Middle(waist.At(0.58f), 0);
    // These are half sizes. A waist of 9 m on a beam of 8 m gives a hatch 2.24 m wide and 3.96 m
    // long; the length stops growing at 4 m.
    AddHatch(ship, hatch, {0.14f * design.beam, Min(0.22f * room, 2)});
    // The boat rests 0.35 m up, just above the grating's bars, which are centred at 0.27 m.
    if (design.length > 22) AddBoat(ship, hatch + Up * 0.35f, Min(0.6f * room, 6));
    ship("capstan", Role::Mast)
        .Turned(lines.Middle(waist.At(0.17f), 0),
                {{0.42f, 0}, {0.26f, 0.7f}, {0.44f, 0.75f}, {0.44f, 0.95f}, {0, 1}});
}

}  // namespace Korvane::Shipwright
