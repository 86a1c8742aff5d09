// What makes a galley: the outrigger, the benches, the gangway between them, and the oars.
#include "bake/ships/ship.h"

namespace Korvane::Shipwright {
namespace {

// The stations between which the benches are spread; the outrigger runs 0.02 further at both ends.
constexpr Span Rowed{0.19f, 0.83f};
constexpr float HighestPivot = 1.9f;  // Above the water. A tall ship rows from under her deck.

// The game swings each oar about the pivot that its texture coordinates name.
Surface Oar(Vec3 pivot, float length) {
    // Puts the tip of the blade 0.1 under the water.
    const float drop = pivot.z + 0.1f;
    // Three quarters of the oar lie outboard, and the reach follows from the drop: a length of 12
    // at a pivot 1.9 up gives 9 outboard, a drop of 2 and a reach of 8.77. The outboard part must
    // be longer than the drop, or the root has no real value.
    const Vec3 outboard(std::sqrt(Square(0.75f * length) - Square(drop)), 0, -drop);
    const Vec3 neck = pivot + outboard * 0.76f;
    const Vec3 tip = pivot + outboard;
    const Vec3 flat = Vec3(0, 0.6f, 0.8f) * 0.17f;
    Surface oar;
    oar.Spar(pivot - outboard * 0.2f, neck, 0.085f, 0.055f, 3)
        .Quad(neck - flat * 0.4f, tip - flat, tip + flat, neck + flat * 0.4f, Up);
    // All oars of a side end up in one surface, so each vertex has to carry its own pivot. This
    // replaces the coordinates laid by Spar and Quad.
    for (Vertex& vertex : oar.vertices)
        vertex.uv = {pivot.y, pivot.x};
    return oar;
}

// The frame that carries the oars outside the hull, with a painted screen along it.
void AddOutrigger(Ship& ship) {
    const Lines& lines = ship.lines;
    const float reach = OarPivot(ship.design);
    const float deck = ship.design.freeboard + ship.design.rail;
    const Vec3 aft(reach, lines.Middle(Rowed.from - 0.02f, 0).y, deck);
    const Vec3 fore(reach, lines.Middle(Rowed.to + 0.02f, 0).y, deck);
    // Points from the frame towards 0.28 of the beam. With a beam of 5 the frame is at 3.2 and
    // this is -1.8, so the side walk, taking 0.4 of it, ends at 2.48.
    const Vec3 inboard = Starboard * (0.28f * ship.design.beam - reach);
    const Vec3 screen = Up * 0.62f;

    // The fore-and-aft beam is paired, but the two crossbeams already reach from side to side and
    // are added once.
    ship("outrigger", Role::Hull)
        .AddPair(Surface().Spar(aft, fore, 0.17f, 0.17f, 4))
        .Spar(aft, ToPort(aft), 0.22f, 0.22f, 4)
        .Spar(fore, ToPort(fore), 0.22f, 0.22f, 4);
    ship("side_walk", Role::Deck)
        .AddPair(Surface().Quad(aft, fore, fore + inboard * 0.4f, aft + inboard * 0.4f, Up));
    ship("paintwork", Role::Flag)
        .AddPair(Surface().Quad(aft + screen * 0.4f, fore + screen * 0.4f, fore + screen,
                                aft + screen, Starboard));
    ship("rails", Role::Trim).AddPair(Balustrade(ship.design.oars, screen.z, [&](float along) {
        return Lerp(aft, fore, along);
    }));
}

void AddGangway(Ship& ship) {
    const Vec3 aft = ship.lines.Middle(Rowed.from, 0);
    const Vec3 fore = ship.lines.Middle(Rowed.to, 0);
    const Vec3 center(0, (aft.y + fore.y) / 2, ship.design.freeboard + 0.25f);
    ship.HitBox(
        "gangway",
        ship("gangway", Role::Deck).Box(center, {0.45f, (fore.y - aft.y) / 2, 0.35f}).Measure());
}

}  // namespace

// Shared by the frame and the oars, so that the oars rest on the beam that carries them.
float OarPivot(const Design& design) {
    return 0.5f * design.beam + 0.7f;
}

void BuildOars(Ship& ship) {
    const Design& design = ship.design;
    // Leaving here also keeps the divisions by the number of oars below from meeting a zero.
    if (design.oars == 0) return;
    AddOutrigger(ship);
    AddGangway(ship);

    const float deck = design.freeboard + design.rail;
    Surface oars;
    for (int bench = 0; bench < design.oars; ++bench) {
        // The half centres each bench in its share of the span: with 20 oars the first sits at
        // station 0.206, not on the edge at 0.19.
        const float station = Rowed.At((bench + 0.5f) / design.oars);
        const Vec3 side = ship.lines.Skin(station, 0.35f);
        oars.Add(
            Oar({OarPivot(design), side.y, Min(deck + 0.15f, HighestPivot)}, design.oarLength));
        const Vec3 half = Ahead * 0.16f;
        ship("benches", Role::Hull)
            .Quad(ToPort(side) - half, side - half, side + half, ToPort(side) + half, Up);
        // A bracket from the skin below the deck up to the frame, one at each bench.
        ship("outrigger", Role::Hull)
            .AddPair(Surface().Rod(ship.lines.Skin(station, -0.3f),
                                   {OarPivot(design), side.y, deck}, 0.09f));
    }
    // Measured after all the oars are in, so one box covers the whole bank.
    ship.HitBox("oars_starboard", ship("oars_starboard", Role::Deck).Add(oars).Measure());
    ship.HitBox("oars_port", ship("oars_port", Role::Deck).Add(oars.Mirrored()).Measure());
}

}  // namespace Korvane::Shipwright
