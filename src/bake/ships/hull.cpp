// The hull up to the rail of the main deck: planking, wales, keel and rudder.
#include "bake/ships/ship.h"

#include <algorithm>

namespace Korvane::Shipwright {
namespace {

constexpr Span Whole{0, 1};
constexpr Span Quarters{0, 0.12f};
constexpr Span Broadside{0.12f, 0.88f};
constexpr Span Bows{0.88f, 1};

constexpr float BootTop = 0.2f;  // The tarred bottom shows this far above the water.
constexpr int ModelDetail = 5;

// `detail` sets the rows outright and scales the columns against ModelDetail. The broadside takes
// 20 steps, hence 20 columns at detail 5 and 8 at detail 2; the quarters take 4, which would
// shrink to 1 at detail 2 and are held at 3.
Surface Topside(const Lines& lines, Span stations, int detail) {
    const int columns = Max(lines.StepsOver(stations) * detail / ModelDetail, 3);
    return Surface().Patch(columns, detail, Starboard, [&](float along, float up) {
        const float station = Lines::Station(stations, along);
        const float deck = lines.DeckHeight(station);
        const Vec3 point = lines.SkinAtHeight(station, Lerp(BootTop, deck, up));
        // The texture is measured from the deck edge, not the water, so the planks follow the
        // sheer and run on into the bulwark, which Planking maps by level in the same way.
        return Vertex{point, Vec2(point.y, point.z - deck) / TimberTile};
    });
}

// Cut at the same stations as the topside, so that no seam opens between them.
Surface Bottom(const Design& design, const Lines& lines, int detail) {
    Surface bottom;
    for (const Span stations : {Quarters, Broadside, Bows}) {
        const int columns = Max(lines.StepsOver(stations) * detail / ModelDetail, 3);
        bottom.Patch(columns, detail, Starboard, [&](float along, float down) {
            // The sine crowds the rows towards the keel, where the bilge turns in fastest: the
            // first half of them already covers 71% of the depth.
            const float height = Lerp(BootTop, -design.draught, std::sin(down * Pi / 2));
            const Vec3 point = lines.SkinAtHeight(Lines::Station(stations, along), height);
            return Vertex{point, Vec2(point.y, -down * design.draught * 1.5f) / TimberTile};
        });
    }
    return bottom;
}

// Both levels count from the deck. A row of ports nearer than half a metre keeps a wale out; with
// no batteries nothing does.
bool CrossesGunPorts(const Design& design, float level) {
    const auto crosses = [level](const Battery& row) { return std::abs(row.level - level) < 0.5f; };
    return std::ranges::any_of(design.batteries, crosses);
}

void AddWales(Ship& ship) {
    const float spacing = Clamp(0.3f * ship.design.freeboard, 0.4f, 0.65f);
    const float radius = Clamp(0.016f * ship.design.beam, 0.08f, 0.17f);
    Surface& wales = ship("wales", Role::DarkHull);
    constexpr float sheerStrake = -0.08f;
    wales.AddPair(ship.lines.Strake(Whole, sheerStrake, radius));
    // A freeboard of 2 gives a spacing of 0.6, so -0.68 and -1.28 are tried, while -1.88 would lie
    // 0.12 above the water and ends the loop.
    for (float level = sheerStrake - spacing; ship.design.freeboard + level > 0.45f;
         level -= spacing) {
        if (!CrossesGunPorts(ship.design, level))
            wales.AddPair(ship.lines.Strake(Whole, level, radius));
    }
}

void AddBackbone(Ship& ship) {
    const Lines& lines = ship.lines;
    const float keel = -ship.design.draught;
    const float top = lines.DeckHeight(1) + ship.design.rail + 0.25f;
    const float radius = 0.026f * ship.design.beam;
    // At station 1 the breadth tapers to zero, so these points lie on the centre line and the stem
    // needs no mirrored twin. The keel's after end does too, as the section closes at full
    // draught.
    const auto onStem = [&](float up) { return lines.SkinAtHeight(1, Lerp(keel, top, up)); };
    ship("stem", Role::DarkHull)
        .Moulding(10, radius, onStem)
        .Spar(lines.SkinAtHeight(0, keel), onStem(0), radius, radius, 4);
    ship.HitCapsule("stem", lines.SkinAtHeight(1, 0), onStem(1), radius);
}

void AddRudder(Ship& ship) {
    const Design& design = ship.design;
    const float top = 0.85f * ship.lines.DeckHeight(0);
    const float blade = Clamp(0.045f * design.length, 0.9f, 1.8f);
    Surface face;
    face.Patch(1, 6, Starboard, [&](float aft, float up) {
        const float height = Lerp(-design.draught, top, up);
        const float chord = SmoothLerp(blade, 0.35f, InverseLerp(0, top, height));
        // The leading edge follows the sternpost at each height, and the half thickness thins from
        // 0.16 to 0.02 at the trailing edge.
        const Vec3 point(Lerp(0.16f, 0.02f, aft),
                         ship.lines.SkinAtHeight(0, height).y - aft * chord, height);
        return Vertex{point, Vec2(point.z, point.y) / TimberTile};
    });
    ship.HitBox("rudder", ship("rudder", Role::DarkHull).AddPair(face).Measure());
}

void AddBulwark(Ship& ship) {
    const Lines& lines = ship.lines;
    const float rail = ship.design.rail;
    Surface& bulwark = ship("bulwark", Role::Hull);
    // Cut by the same spans as the topside, so that at ModelDetail the columns of both meet at the
    // deck edge.
    for (const Span stations : {Quarters, Broadside, Bows}) {
        bulwark.AddPair(lines.Planking(stations, {0, rail}));
    }
    bulwark.Add(lines.Bulkhead(0, {0, rail}, -Ahead));
    ship("rails", Role::Trim).AddPair(lines.Strake(Whole, rail, 0.1f));
    ship("paintwork", Role::Flag)
        .AddPair(lines.Planking(Whole, {rail - 0.26f, rail - 0.05f}, 0.04f));

    const Vec3 thickness(0.12f, 0, 0);
    const Vec3 low = lines.Skin(0.25f, 0) * Vec3(0, 1, 1) + lines.Skin(0.5f, rail) * Starboard;
    const Vec3 high(low.x, lines.Skin(0.75f, 0).y, ship.design.freeboard + rail);
    const Bounds waist{Vec3(low.x, low.y, ship.design.freeboard) - thickness, high};
    ship.HitBox("bulwark", waist);
    // Mirroring swaps which side of the box is low, so the thickness is shifted again. With the
    // skin at 4, starboard spans 3.88 to 4 and port -4 to -3.88.
    ship.HitBox("bulwark", {ToPort(waist.low) - thickness, ToPort(waist.high) + thickness});
}

}  // namespace

std::vector<Part> HullShell(const Design& design, int detail) {
    const Lines lines(design);
    const Surface broadside = Topside(lines, Broadside, detail);
    // Levels count from the deck, so this reaches down to 0.3 of the draught below the water, the
    // height at which Waterline lets the transom begin.
    const Span sternLevels{-lines.DeckHeight(0) - 0.3f * design.draught, 0};
    return {
        {"hull_lower", Role::DarkHull, Surface().AddPair(Bottom(design, lines, detail))},
        {"hull_starboard", Role::Hull, broadside},
        {"hull_port", Role::Hull, broadside.Mirrored()},
        {"hull_bow", Role::Hull, Surface().AddPair(Topside(lines, Bows, detail))},
        {"hull_stern", Role::Hull, Surface().AddPair(Topside(lines, Quarters, detail))},
        {"stern_cap", Role::Hull, lines.Bulkhead(0, sternLevels, -Ahead)},
        {"deck", Role::Deck, lines.Floor(Whole, 0)},
    };
}

void BuildHull(Ship& ship) {
    // Guns take the material of the first dark part, which must not be the underwater one.
    AddWales(ship);
    // The first part of the shell, hull_lower, is itself DarkHull, which is why the wales must be
    // in the list before this loop.
    for (Part& part : HullShell(ship.design, ModelDetail))
        ship.parts.push_back(std::move(part));
    AddBackbone(ship);
    AddRudder(ship);
    AddBulwark(ship);
}

}  // namespace Korvane::Shipwright
