// The raised decks fore and aft, with their walls, doors, rails and stairs.
#include "bake/ships/ship.h"

namespace Korvane::Shipwright {
namespace {

// The widest a frieze panel may be, in metres along the hull.
constexpr float PanelWidth = 1.3f;
constexpr float DoorHeight = 1.55f;

// Painted panels between gilt battens, under the castle's rail.
void AddFrieze(Ship& ship, const Castle& castle) {
    const Lines& lines = ship.lines;
    const Span stations{castle.from, castle.to};
    // Levels count from the main deck, so the panels start 0.15 m above the castle's floor and end
    // at its rail.
    const Span levels{castle.level + 0.15f, castle.level + ship.design.rail};
    ship("paintwork", Role::Flag).AddPair(lines.Planking(stations, levels, 0.04f));
    ship("wales", Role::DarkHull).AddPair(lines.Strake(stations, castle.level, 0.11f));

    Surface gilding = lines.Strake(stations, levels.to, 0.1f);
    // Rounding up keeps each panel within PanelWidth: a castle from 0 to 0.3 of a 30 m hull is 9 m
    // long, 9 / 1.3 is 6.9, so it gets 7 panels of about 1.29 m. The loop then sets 8 battens,
    // since both ends have one.
    const int panels = CeilToInt((castle.to - castle.from) * ship.design.length / PanelWidth);
    for (int batten = 0; batten <= panels; ++batten) {
        const float station = stations.At(static_cast<float>(batten) / panels);
        // The battens use the same 0.04 as the panels above, so change the two together.
        gilding.Rod(lines.Skin(station, levels.from, 0.04f), lines.Skin(station, levels.to, 0.04f),
                    0.055f);
    }
    ship("rails", Role::Trim).AddPair(gilding);
}

// The side sweeps down from the castle's rail to the one below. `toward` is +1 ahead, -1 astern.
void AddHance(Ship& ship, const Castle& castle, float station, float toward, Span levels) {
    const Lines& lines = ship.lines;
    // The hance runs 1.1 m along the hull for each metre it drops, and the sign of `toward`
    // carries it away from the castle.
    const float run = 1.1f * (levels.to - levels.from) * toward;
    const auto edge = [&](float along, float up) {
        // The square makes the drop steep at the castle and flat at the far end: halfway along,
        // only a quarter of the height is left. At the far end top equals levels.from, so the wall
        // narrows to a point.
        const float top = Lerp(levels.from, levels.to, Square(1 - along));
        // Near the bow or stern the run could pass the end of the hull, so the station is clamped
        // to 0 to 1.
        return lines.Skin(Clamp01(lines.Forward(station, run * along)), Lerp(levels.from, top, up));
    };
    ship(castle.name + "_walls", Role::Hull)
        .AddPair(Surface().Patch(4, 1, Starboard, [&](float along, float up) {
            const Vec3 point = edge(along, up);
            return Vertex{point, Vec2(point.y, point.z) / TimberTile};
        }));
    ship("rails", Role::Trim).AddPair(Surface().Moulding(4, 0.1f, [&](float along) {
        return edge(along, 1);
    }));
}

Surface Stairs(Vec3 top, Vec3 foot) {
    constexpr float halfWidth = 0.4f;
    // About one step for each 0.34 m of drop: 2 m gives 5.9, so 6 steps. The floor of 2 also keeps
    // the division below valid when top and foot are nearly level.
    const int steps = Max(RoundToInt((top.z - foot.z) / 0.34f), 2);
    Surface stairs;
    for (int step = 0; step < steps; ++step) {
        // The half step centres each tread in its share of the slope, so none lies exactly at the
        // top or the foot.
        const Vec3 tread = Lerp(top, foot, (step + 0.5f) / steps);
        const Vec3 across = Starboard * halfWidth;
        const Vec3 along = Ahead * 0.14f;
        stairs.Quad(tread - across - along, tread + across - along, tread + across + along,
                    tread - across + along, Up);
    }
    for (const float side : {-halfWidth, halfWidth}) {
        stairs.Rod(top + Starboard * side, foot + Starboard * side, 0.07f);
    }
    return stairs;
}

// The wall that closes one end of a castle.
void AddEnd(Ship& ship, const Castle& castle, float station, float toward) {
    const Lines& lines = ship.lines;
    const float rail = ship.design.rail;
    const float base = lines.TopLevel(station, castle.level);
    const Vec3 outward = Ahead * toward;
    ship(castle.name + "_walls", Role::Hull)
        .Add(lines.Bulkhead(station, {base, castle.level}, outward));
    AddHance(ship, castle, station, toward, {base + rail, castle.level + rail});

    const Vec3 corner = lines.Skin(station, castle.level);
    // Scaling x alone sweeps the corner across the ship: share 0 is the port edge, 0.5 the middle
    // and 1 the starboard edge.
    const auto along = [&](float share) { return corner * Vec3(2 * share - 1, 1, 1); };
    // corner.x is half the width, so a half width of 3 m gives 8 bays over 6 m, each 0.75 m.
    ship("bridge_rail", Role::Trim).Add(Balustrade(CeilToInt(corner.x * 2.5f), 0.9f * rail, along));

    // True for an end aft of midships that faces ahead, or one forward that faces astern. Other
    // ends get no door or stairs.
    const bool facesWaist = (station < 0.5f) == (toward > 0);
    if (!facesWaist) return;
    // The 0.05 m keeps the door in front of the bulkhead, as two surfaces in one plane would
    // flicker.
    const Vec3 sill = lines.Middle(station, base) + outward * 0.05f;
    // The door stops 0.2 m short of the castle's floor: with a base of 0, a castle at 1.5 gets a
    // door 1.3 m high.
    const Vec3 lintel =
        lines.Middle(station, Min(base + DoorHeight, castle.level - 0.2f)) + outward * 0.05f;
    const Vec3 half = Starboard * 0.42f;
    ship("doors", Role::DarkHull)
        .Quad(sill - half, sill + half, lintel + half, lintel - half, outward);

    // Set off to the side so that the stairs pass the door: with a half width of 3 m they are
    // centred 1.86 m out. The foot takes the same x, which keeps them straight fore and aft.
    const Vec3 top = corner * Vec3(0.62f, 1, 1);
    const Vec3 foot = lines.Middle(lines.Forward(station, toward * 1.4f), base) + Starboard * top.x;
    ship(toward > 0 ? "stairs_aft" : "stairs_forecastle", Role::Deck).AddPair(Stairs(top, foot));
}

void AddCastle(Ship& ship, const Castle& castle) {
    const Lines& lines = ship.lines;
    const Span stations{castle.from, castle.to};
    const float base = lines.TopLevel(stations.At(0.5f), castle.level);
    const Span wall{base + ship.design.rail, castle.level + ship.design.rail};
    const Surface floor = lines.Floor(stations, castle.level);
    ship(castle.name, Role::Deck).Add(floor);
    ship(castle.name + "_walls", Role::Hull).AddPair(lines.Planking(stations, wall));
    AddFrieze(ship, castle);

    // A castle that starts at station 0 ends at the stern itself, so a plain bulkhead closes it in
    // place of AddEnd's hance, balustrade and door. One that reaches station 1 gets nothing at
    // that end.
    if (castle.from > 0) {
        AddEnd(ship, castle, castle.from, -1);
    } else {
        ship("cabin", Role::Hull).Add(lines.Bulkhead(0, wall, -Ahead));
    }
    if (castle.to < 1) AddEnd(ship, castle, castle.to, 1);

    Bounds body = floor.Measure();
    // The floor alone would make a thin box. Lowering its underside to the deck below makes the
    // box cover the room under the castle too; `base` is a level, so the deck's own height is
    // added.
    body.low.z = lines.DeckHeight(stations.At(0.5f)) + base;
    ship.HitBox(castle.name, body);
}

}  // namespace

// `at` maps 0 to 1 along the rail's foot, and the rail follows it at `height`. There is a post at
// both ends, so `bays` of them plus one; `bays` must be at least 1, because it divides.
Surface Balustrade(int bays, float height, const std::function<Vec3(float)>& at) {
    Surface balustrade;
    balustrade.Moulding(bays, 0.075f, [&](float along) { return at(along) + Up * height; });
    for (int post = 0; post <= bays; ++post) {
        const Vec3 foot = at(static_cast<float>(post) / bays);
        balustrade.Rod(foot, foot + Up * height, 0.05f);
    }
    return balustrade;
}

void BuildCastles(Ship& ship) {
    for (const Castle& castle : ship.design.castles)
        AddCastle(ship, castle);
}

}  // namespace Korvane::Shipwright
