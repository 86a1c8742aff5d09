/*
 * Turns the dimensions of a design into points on the starboard skin and into surfaces laid along
 * it. Half the beam is scaled by one profile over height and another over station, while the place
 * fore and aft is the station times the length, shifted by the rakes. Skin adds the sheer, so that
 * a level counts from the deck, and the surface builders sample it at the cuts that Station and
 * StepsOver choose. Nothing is cached: a Lines holds just a reference to its design, which must
 * outlive it.
 */
#include "bake/ships/lines.h"

namespace Korvane::Shipwright {
namespace {

// The hull keeps its full breadth between these stations.
constexpr Span MidBody{0.45f, 0.55f};

// The rakes of stem and stern fade out over this share of the length.
constexpr float RakedShare = 0.4f;

constexpr float SharpestFullness = 1.5f;  // What both ends fine down to at the keel.
constexpr float StepsOverHull = 26;

// The breadth left, 1..0, at `toEnd` of the way from the mid body to an end.
float Taper(float toEnd, float fullness) {
    // Higher fullness carries the breadth further out: halfway along, 1.5 leaves 0.65, 2 leaves
    // 0.75 and 4 leaves 0.97. The clamp on `toEnd` keeps the outer power from a negative base.
    return std::pow(1 - std::pow(Clamp01(toEnd), fullness), Clamp(2 / fullness, 0.5f, 1));
}

}  // namespace

// The sheer rises with the square of the distance from amidships. With a freeboard of 3 and a
// sheerFore of 1, the deck stands at 3.25 at station 0.75 and at 4 at the bow.
float Lines::DeckHeight(float station) const {
    const float fromMiddle = 2 * station - 1;
    return design.freeboard +
           (fromMiddle < 0 ? design.sheerAft : design.sheerFore) * Square(fromMiddle);
}

// Round bilges below the greatest breadth, tumblehome above it.
float Lines::Section(float height) const {
    const float widest = 0.2f * design.freeboard;
    if (height < widest) {
        // Runs from 0 at the greatest breadth to 1 at the keel, where the section closes to
        // nothing. The clamp holds it there for points still deeper, which would otherwise put a
        // negative under the root.
        const float down = Clamp01((widest - height) / (widest + design.draught));
        return std::sqrt(1 - std::pow(down, 2.6f));
    }
    const float up = (height - widest) / design.beam;
    // Starts out flat, so no crease shows at the greatest breadth. With a tumblehome of 0.5, half
    // a beam further up leaves 0.67 of the breadth; 0.3 is the least.
    return Max(1 - design.tumblehome * 2 * up * up / (up + 0.25f), 0.3f);
}

float Lines::Waterline(float station, float height) const {
    const float depth = Clamp01(-height / design.draught);
    if (station > MidBody.to) {
        return Taper(InverseLerp(MidBody.to, 1, station),
                     Lerp(design.bowFullness, SharpestFullness, depth));
    }
    // The stern narrows to this breadth, not to zero as the bow does. Stations inside the mid body
    // also come this way, and Taper's clamp gives them the full breadth.
    const float transom =
        design.transom * SmoothEdge(-0.3f * design.draught, 0.7f * DeckHeight(0), height);
    const float fullness = Lerp(design.sternFullness, SharpestFullness, depth);
    return Lerp(transom, 1, Taper(InverseLerp(MidBody.from, 0, station), fullness));
}

float Lines::AlongKeel(float station, float height) const {
    // Cuts the stem back by 5% of the length at the keel; the cube confines most of that to the
    // deepest part.
    const float forefoot =
        0.05f * design.length * std::pow(Clamp01(-height / design.draught), 3.0f);
    const float jutting = design.bowOverhang * SmoothEdge(0.6f, 2.2f, height - DeckHeight(1));
    const float stem =
        design.stemRake * Min(height, DeckHeight(1) + design.rail) - forefoot + jutting;
    // Height is negative under water, so there the sternpost leans forward going down: 3 below the
    // water moves it 0.36 ahead. Both slopes meet at zero on the waterline.
    const float stern = (height > 0 ? design.sternRake : 0.12f) * height;
    return design.length * (station - 0.5f) +
           stem * Square(InverseLerp(1 - RakedShare, 1, station)) -
           stern * Square(InverseLerp(RakedShare, 0, station));
}

Vec3 Lines::SkinAtHeight(float station, float height) const {
    return {design.beam / 2 * Section(height) * Waterline(station, height),
            AlongKeel(station, height), height};
}

Vec3 Lines::Skin(float station, float level, float proud) const {
    const float atBow = SmoothEdge(0.85f, 1, station);
    // At the bow the skin faces ahead as much as outwards, so `proud` also pushes forward there.
    return SkinAtHeight(station, DeckHeight(station) + level) + Vec3(1, atBow, 0) * proud;
}

Vec3 Lines::Stern(float across, float level, float proud) const {
    return Skin(0, level) * Vec3(across, 1, 1) - Vec3(0, proud, 0);
}

float Lines::TopLevel(float station, float ceiling) const {
    float level = 0;
    for (const Castle& castle : design.castles) {
        const bool covers = Clamp01(station) >= castle.from && Clamp01(station) <= castle.to;
        // The comparison is strict, so passing a castle's own level as the ceiling finds the deck
        // beneath it. Where no castle covers the station, 0 stands for the main deck.
        if (covers && castle.level < ceiling) level = Max(level, castle.level);
    }
    return level;
}

float Lines::Station(Span stations, float share) {
    // Equal steps of angle crowd the cuts at the ends of the hull, not of the run: over the whole
    // hull, a share of 0.25 gives station 0.146. The clamp keeps acos within its domain.
    const auto angle = [](float station) { return std::acos(1 - 2 * Clamp01(station)); };
    return (1 - std::cos(Lerp(angle(stations.from), angle(stations.to), share))) / 2;
}

int Lines::StepsOver(Span stations) const {
    return Max(CeilToInt(StepsOverHull * (stations.to - stations.from)), 4);
}

Surface Lines::Planking(Span stations, Span levels, float proud) const {
    const int rows = CeilToInt((levels.to - levels.from) / 1.2f);
    return Surface().Patch(
        StepsOver(stations), Max(rows, 1), Starboard, [&](float along, float up) {
            const Vec3 point = Skin(Station(stations, along), levels.At(up), proud);
            return Vertex{point, Vec2(point.y, levels.At(up)) / TimberTile};
        });
}

Surface Lines::Strake(Span stations, float level, float radius) const {
    return Surface().Moulding(StepsOver(stations), radius,
                              [&](float along) { return Skin(Station(stations, along), level); });
}

Surface Lines::Floor(Span stations, float level) const {
    return Surface().Patch(StepsOver(stations), 1, Up, [&](float along, float across) {
        // Scaling x from -1 to 1 stretches a single patch from the port skin to the starboard one,
        // so the result must not be mirrored.
        const Vec3 point = Skin(Station(stations, along), level) * Vec3(2 * across - 1, 1, 1);
        return Vertex{point, Vec2(point.y, point.x) / TimberTile};
    });
}

Surface Lines::Bulkhead(float station, Span levels, Vec3 outward) const {
    const int rows = Max(CeilToInt((levels.to - levels.from) / 0.8f), 1);
    return Surface().Patch(1, rows, outward, [&](float across, float up) {
        const Vec3 point = Skin(station, levels.At(up)) * Vec3(2 * across - 1, 1, 1);
        return Vertex{point, Vec2(point.x, point.z) / TimberTile};
    });
}

}  // namespace Korvane::Shipwright
