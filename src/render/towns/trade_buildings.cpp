// The market, the pier, the tavern and the coffee house, the shop, the shipyard, the bank and the
// guild hall, each with the dressing of its street.
#include "render/towns/port_city.h"

#include <array>

namespace Korvane::PortCity {
namespace {

using Pt = std::array<float, 3>;

// The corners must go round the outline in order, as each call here gives them: the left slope of
// the Bank's roof runs front eave, front ridge, back ridge, back eave. Swapping two neighbours
// would make the sides cross.
void Quad(Br& b, Pt a, Pt c, Pt d, Pt e, Color col) {
    b.Q(b.V(a[0], a[1], a[2]), b.V(c[0], c[1], c[2]), b.V(d[0], d[1], d[2]), b.V(e[0], e[1], e[2]),
        col);
}

void Tri(Br& b, Pt a, Pt c, Pt d, Color col) {
    b.T(b.V(a[0], a[1], a[2]), b.V(c[0], c[1], c[2]), b.V(d[0], d[1], d[2]), col);
}

// One colour for each of the Market's five stalls. Market indexes this by stall number and wraps
// with % 5, so the size, the loop bound and the divisor have to change together.
constexpr std::array<Color, 5> Goods{Red, Amber, Green, Gold, Color{0.6f, 0.2f, 0.5f, 1}};

}  // namespace

// The hall takes the back of the square, from y 0.18 to 0.4. The arcade, the stalls and the
// fountain lie before it, as the street is on the side of negative y. Heights start from the top
// of the paving at 0.05.
void Market(Br& b, const CityStyle& st) {
    b.Box(-0.5f, -0.42f, 0, 0.5f, 0.42f, 0.05f, st.stone, StoneW);
    b.Box(-0.46f, 0.18f, 0.05f, 0.46f, 0.4f, 0.62f, st.Wall(1));
    b.GableX(-0.46f, 0.18f, 0.46f, 0.4f, 0.62f, 0.2f, st.roof, st.roof2, st.Wall(1), 0.04f);
    // Six columns, 0.18 apart from x -0.45 to 0.45, end at 0.46, where the beam across them
    // begins.
    for (int i = 0; i < 6; ++i)
        b.Cyl(-0.45f + 0.18f * i, -0.12f, 0.03f, 0.05f, 0.46f, StoneW, 6);
    b.Box(-0.49f, -0.15f, 0.46f, 0.49f, -0.09f, 0.52f, StoneW);
    // The lean-to roof leaves the beam's top at 0.52 and climbs to 0.62, the height at which the
    // hall's walls end, so the arcade joins the hall without a step.
    Quad(b, {-0.5f, -0.17f, 0.52f}, {0.5f, -0.17f, 0.52f}, {0.5f, 0.18f, 0.62f},
         {-0.5f, 0.18f, 0.62f}, st.roof2);
    for (int d = 0; d < 5; ++d) {
        // A stall stands midway between two columns: stall 0 at -0.36 lies between those at -0.45
        // and -0.27, and stall 4 ends the row at 0.36.
        const float g = -0.36f + 0.18f * d;
        b.Box(g - 0.07f, -0.11f, 0.05f, g + 0.07f, -0.01f, 0.2f, Wood, WoodL);
        b.Blob(g - 0.025f, -0.06f, 0.215f, 0.032f, Goods[d]);
        // Taking the colour two places on keeps the two heaps of a stall different: stall 3 shows
        // Goods[3] and, as (3 + 2) % 5 is 0, Goods[0].
        b.Blob(g + 0.03f, -0.05f, 0.215f, 0.028f, Goods[(d + 2) % 5]);
        const bool even = d % 2 == 0;
        // An awning is 0.17 wide on a spacing of 0.18, which leaves a gap of 0.01 to its
        // neighbour. The two colours trade places from stall to stall.
        b.Awning(g - 0.085f, g + 0.085f, -0.11f, -0.3f, 0.4f, 0.28f, even ? Red : White,
                 even ? White : Red, 4);
    }
    b.Box(-0.47f, -0.3f, 0.05f, -0.39f, -0.22f, 0.15f, Wood, WoodL);
    b.Cyl(0.46f, -0.3f, 0.04f, 0.05f, 0.18f, WoodD, 7);
    // The fountain is stacked by height: the column starts at the basin's rim at 0.12 and ends at
    // 0.27 inside the bowl, which spans 0.24 to 0.3, and the gold ball sits just above.
    b.Frus(0, -0.34f, 0.11f, 0.05f, 0.09f, 0.12f, 8, st.stone);
    b.Frus(0, -0.34f, 0.075f, 0.12f, 0.075f, 0.115f, 8, {0.3f, 0.6f, 0.8f, 1});
    b.Cyl(0, -0.34f, 0.018f, 0.12f, 0.27f, StoneW, 6);
    b.Frus(0, -0.34f, 0.06f, 0.24f, 0.02f, 0.3f, 7, StoneW);
    b.Blob(0, -0.34f, 0.33f, 0.025f, Gold);
    b.Cyl(-0.44f, 0.05f, 0.012f, 0.05f, 1.1f, WoodD, 4);
    b.Blob(-0.44f, 0.05f, 1.15f, 0.07f, Gold);
}

void Pier(Br& b, const CityStyle& st) {
    b.BoxM(Br::TagWood, -0.42f, 0, 0, 0.42f, 0.4f, 0.3f, Wood, WoodL);
    b.GableX(-0.42f, 0, 0.42f, 0.4f, 0.3f, 0.2f, st.roof, st.roof2, Wood, 0.04f);
    for (const float x : {-0.2f, 0.15f})
        b.Win(x, 0.1f, 0.12f, 0.16f, 0, Dark, WoodD, WoodD, true, false);
    // Four lengths of 0.2 follow one another without a gap from y -0.05 to -0.85, and the
    // alternating colour shows where they join.
    for (int i = 0; i < 4; ++i) {
        const float y1 = -0.05f - 0.2f * i;
        b.Box(-0.14f, y1 - 0.2f, 0.02f, 0.14f, y1, 0.06f, Wood, i % 2 == 0 ? WoodL : Wood);
    }
    for (int j = 0; j < 5; ++j) {
        // The posts run from 0.1 below level 0 to 0.1 above it, so they stand 0.04 proud of the
        // deck, whose top is at 0.06.
        const float cy = -0.1f - 0.18f * j;
        for (const float x : {-0.15f, 0.15f})
            b.Cyl(x, cy, 0.02f, -0.1f, 0.1f, WoodD, 5);
    }
    b.Cyl(0.36f, -0.12f, 0.018f, 0, 0.62f, WoodD, 5);
    b.Box(0.2f, -0.13f, 0.58f, 0.42f, -0.1f, 0.62f, WoodD);
    // The rope reaches down to 0.28, inside the weight that spans 0.24 to 0.3, so no gap shows
    // between them.
    b.Cyl(0.22f, -0.115f, 0.006f, 0.28f, 0.58f, Dark, 4);
    b.Box(0.205f, -0.13f, 0.24f, 0.24f, -0.1f, 0.3f, StoneD);
    b.Cyl(-0.36f, -0.12f, 0.05f, 0, 0.12f, Wood, 8);
    b.Cyl(-0.29f, -0.2f, 0.05f, 0, 0.12f, Wood, 8);
    b.Cyl(-0.33f, -0.3f, 0.05f, 0, 0.12f, WoodL, 8);
    b.Cyl(0, -0.88f, 0.012f, 0.05f, 0.32f, Dark, 4);
    b.Blob(0, -0.88f, 0.35f, 0.04f, Lit);
    // The gangplank starts at the deck's edge, x 0.14, and lies 0.01 above its surface.
    Quad(b, {0.14f, -0.5f, 0.07f}, {0.3f, -0.62f, 0.07f}, {0.3f, -0.78f, 0.07f},
         {0.14f, -0.68f, 0.07f}, WoodL);
    b.Cyl(-0.4f, 0.3f, 0.01f, 0.3f, 1, WoodD, 4);
    Quad(b, {-0.4f, 0.3f, 1}, {-0.22f, 0.3f, 0.95f}, {-0.22f, 0.3f, 0.85f}, {-0.4f, 0.3f, 0.82f},
         Teal);
}

void Tavern(Br& b, const CityStyle& st) {
    const Color wall = st.Wall(3);
    b.BoxM(Br::TagWall, -0.4f, -0.36f, 0, 0.4f, 0.4f, 0.78f, wall, wall);
    b.Box(-0.43f, -0.36f, 0.45f, 0.43f, -0.34f, 0.47f, st.trim);
    b.Facade(-0.34f, 0.34f, -0.36f, 0.02f, 3, 0.26f, 3, st, true, true, true);
    // The tile band is for styles with azulejo. It lies 0.004 in front of the wall at -0.36,
    // because two faces in one plane would flicker through each other.
    if (st.azulejo) b.FrontQ(-0.4f, 0.4f, -0.364f, 0.5f, 0.54f, st.accent);
    b.GableX(-0.4f, -0.36f, 0.4f, 0.4f, 0.78f, 0.34f, st.roof, st.roof2, wall, 0.07f);
    // The chimney starts at 0.9, between the eaves at 0.78 and the ridge at 1.12, so its foot is
    // hidden in the roof.
    b.Cyl(0.26f, 0.1f, 0.05f, 0.9f, 1.18f, st.stone, 6);
    b.Cyl(0.26f, 0.1f, 0.065f, 1.18f, 1.22f, StoneD, 6);
    // Three puffs make the smoke. As they climb from 1.3 to 1.6 they grow from 0.07 to 0.1 and
    // drift towards positive x.
    b.Blob(0.26f, 0.1f, 1.3f, 0.07f, Smoke);
    b.Blob(0.3f, 0.12f, 1.44f, 0.09f, Br::Mul(Smoke, 0.92f));
    b.Blob(0.36f, 0.14f, 1.6f, 0.1f, Br::Mul(Smoke, 0.85f));
    b.Box(-0.2f, -0.5f, 0.5f, 0.2f, -0.36f, 0.53f, Dark);
    b.FrontQ(-0.2f, 0.2f, -0.5f, 0.53f, 0.62f, Dark);
    // The arm begins 0.04 inside the side wall at x -0.4, and its underside at 0.56 is the top of
    // the sign board.
    b.Box(-0.52f, -0.34f, 0.56f, -0.36f, -0.32f, 0.58f, Dark);
    b.Box(-0.58f, -0.35f, 0.38f, -0.4f, -0.33f, 0.56f, Amber, Gold);
    b.Cyl(-0.49f, -0.36f, 0.03f, 0.42f, 0.5f, Cream, 6);
    b.Cyl(0.5f, -0.46f, 0.07f, 0, 0.16f, Wood, 8);
    // The hoop's radius is 0.001 more than the barrel's, just enough for it to show outside the
    // wood.
    b.Cyl(0.5f, -0.46f, 0.071f, 0.05f, 0.06f, Dark, 8);
    b.Cyl(0.38f, -0.5f, 0.07f, 0, 0.16f, WoodL, 8);
    b.Cyl(-0.46f, -0.2f, 0.01f, 0, 0.4f, Dark, 4);
    b.Blob(-0.46f, -0.2f, 0.43f, 0.035f, Lit);
}

void Coffee(Br& b, const CityStyle& st) {
    const Color wall = st.Wall(0);
    b.BoxM(Br::TagWall, -0.42f, -0.34f, 0, 0.42f, 0.38f, 0.5f, wall, wall);
    b.Flat(-0.42f, -0.34f, 0.42f, 0.38f, 0.5f, Br::Mul(wall, 0.9f), wall);
    b.Dome(0, 0.02f, 0.26f, 0.545f, Teal, 12);
    // Three equal openings; the middle one is Dark instead of GlassC, so that it reads as the
    // doorway.
    for (int i = 0; i < 3; ++i) {
        b.Win(-0.26f + 0.26f * i, 0.04f, 0.17f, 0.26f, -0.34f, i == 1 ? Dark : GlassC, st.trim,
              Teal, true, false);
    }
    b.Awning(-0.4f, 0.4f, -0.34f, -0.5f, 0.34f, 0.24f, Teal, White, 8);
    b.Cyl(0.5f, -0.3f, 0.012f, 0, 0.78f, Dark, 4);
    // The pot's underside, at 0.76, dips below the pole's top at 0.78, which keeps the two joined.
    b.Blob(0.5f, -0.3f, 0.86f, 0.1f, Copper);
    b.Cyl(0.5f, -0.3f, 0.04f, 0.93f, 1, Copper, 6);
    b.Blob(0.5f, -0.3f, 1.12f, 0.04f, White);
    b.Blob(0.52f, -0.3f, 1.22f, 0.06f, Br::Mul(White, 0.95f));
    b.Cyl(-0.46f, -0.44f, 0.05f, 0, 0.09f, Copper, 8);
    b.Cyl(-0.34f, -0.46f, 0.05f, 0, 0.09f, Wine, 8);
}

void Shop(Br& b, const CityStyle& st) {
    const Color wall = st.Wall(2);
    b.BoxM(Br::TagWall, -0.3f, -0.34f, 0, 0.3f, 0.36f, 0.62f, wall, wall);
    b.Win(-0.12f, 0.06f, 0.26f, 0.22f, -0.34f, Lit, WoodD, Green, false, false);
    b.Win(0.18f, 0, 0.12f, 0.3f, -0.34f, st.door, st.trim, Green, true, false);
    for (const float x : {-0.15f, 0.15f}) {
        b.Win(x, 0.42f, 0.1f, 0.14f, -0.34f, GlassC, st.trim, st.shutter, true, true);
    }
    // The awning meets the wall at 0.36, above the window and the door, which end at 0.28 and 0.3,
    // and below the upper windows, which start at 0.42. Changing one of these heights affects the
    // others.
    b.Awning(-0.34f, 0.34f, -0.34f, -0.52f, 0.36f, 0.26f, Green, White, 6);
    b.GableX(-0.3f, -0.34f, 0.3f, 0.36f, 0.62f, 0.26f, st.roof, st.roof2, wall, 0.06f);
    b.Box(0.36f, -0.4f, 0.4f, 0.54f, -0.38f, 0.5f, Gold);
    b.Cyl(0.45f, -0.39f, 0.012f, 0.5f, 0.56f, Dark, 4);
    b.Blob(0.45f, -0.39f, 0.62f, 0.05f, Cream);
    b.Box(-0.52f, -0.46f, 0, -0.36f, -0.34f, 0.14f, WoodL);
    b.Box(-0.5f, -0.44f, 0.14f, -0.4f, -0.36f, 0.24f, Wood, WoodL);
    // The height of a sack's centre equals its radius, so it rests on the ground.
    b.Blob(-0.34f, -0.5f, 0.07f, 0.07f, Cream);
    b.Blob(-0.25f, -0.52f, 0.06f, 0.06f, Br::Mul(Cream, 0.9f));
}

void Yard(Br& b, const CityStyle& st) {
    b.Box(-0.5f, -0.4f, 0, 0.5f, 0.42f, 0.04f, WoodD, Wood);
    // The slipway begins on the ground in front of the platform and has risen to about 0.06 at the
    // platform's edge, y -0.4, so it clears the platform's top at 0.04.
    Quad(b, {-0.3f, -0.62f, 0}, {0.12f, -0.62f, 0}, {0.12f, -0.1f, 0.14f}, {-0.3f, -0.1f, 0.14f},
         Br::Mul(WoodL, 0.9f));
    b.Box(-0.2f, -0.4f, 0.12f, 0.02f, 0.12f, 0.2f, Wood, WoodL);
    b.Box(-0.23f, -0.38f, 0.2f, 0.05f, 0, 0.4f, Wood);
    // Bare ribs carry on from y 0, where the planked hull stops. From the first pair to the fifth
    // they drop from 0.4 to 0.28 and close in by 0.016 a side, so the hull tapers.
    for (int i = 0; i < 5; ++i) {
        const float c = 0.004f * i, y = 0.06f * i, h = 0.4f - 0.03f * i;
        b.Box(c - 0.21f, y, 0.2f, c - 0.19f, y + 0.015f, h, WoodL);
        b.Box(0.01f - c, y, 0.2f, 0.03f - c, y + 0.015f, h, WoodL);
    }
    b.Cyl(-0.09f, -0.2f, 0.014f, 0.4f, 1, WoodD, 5);
    b.Box(-0.22f, -0.205f, 0.8f, 0.04f, -0.195f, 0.82f, WoodD);
    // The props stand 0.08 clear of the hull on both sides, whose planking spans x -0.23 to 0.05.
    for (int i = 0; i < 3; ++i) {
        const float cy = -0.05f - 0.12f * i;
        b.Cyl(-0.31f, cy, 0.01f, 0.1f, 0.5f, WoodD, 4);
        b.Cyl(0.13f, cy, 0.01f, 0.1f, 0.5f, WoodD, 4);
    }
    b.Box(0.28f, -0.12f, 0, 0.34f, -0.06f, 1, WoodD);
    b.Box(0.1f, -0.11f, 0.94f, 0.42f, -0.07f, 1, WoodD);
    b.Cyl(0.14f, -0.09f, 0.006f, 0.56f, 0.95f, Dark, 4);
    b.Box(0.125f, -0.11f, 0.5f, 0.155f, -0.07f, 0.56f, StoneD);
    Quad(b, {0.28f, -0.1f, 0.5f}, {0.34f, -0.1f, 0.5f}, {0.34f, -0.1f, 0.96f},
         {0.28f, -0.1f, 0.96f}, WoodD);
    const Color wall = st.Wall(0);
    b.BoxM(Br::TagWall, 0.1f, 0.12f, 0.04f, 0.5f, 0.42f, 0.4f, wall, wall);
    b.GableX(0.1f, 0.12f, 0.5f, 0.42f, 0.4f, 0.16f, st.roof, st.roof2, wall, 0.05f);
    b.Win(0.3f, 0.04f, 0.2f, 0.24f, 0.12f, Dark, WoodD, WoodD, true, false);
    // Boards 0.03 thick on a pitch of 0.04 leave gaps of 0.01, and the lowest lies on the
    // platform.
    for (int i = 0; i < 4; ++i) {
        b.Box(0.34f, -0.34f, 0.04f + 0.04f * i, 0.5f, -0.2f, 0.07f + 0.04f * i,
              i % 2 == 0 ? WoodL : Wood, WoodL);
    }
    b.Cyl(-0.44f, -0.3f, 0.05f, 0.04f, 0.16f, Dark, 8);
    b.Blob(-0.44f, 0.1f, 0.1f, 0.06f, Steel);
}

// The style is ignored: the bank has pale stone of its own, the same in each city.
void Bank(Br& b, const CityStyle& /*st*/) {
    const Color L{0.95f, 0.94f, 0.90f, 1};
    const Color M = Br::Mul(L, 0.86f);
    // The steps are nested boxes that all start at height 0 and end at y -0.1. Step 0 is 0.03 high
    // with its front at -0.5, step 5 is 0.155 high with its front at -0.15, so no hollow shows
    // under a tread.
    for (int i = 0; i < 6; ++i) {
        b.Box(-0.5f, -0.5f + 0.07f * i, 0, 0.5f, -0.1f, 0.03f + 0.025f * i, i % 2 == 0 ? M : L, L);
    }
    b.Box(-0.46f, -0.1f, 0, 0.46f, 0.4f, 0.2f, M, L);
    b.Box(-0.4f, -0.02f, 0.2f, 0.4f, 0.38f, 0.98f, Br::Mul(L, 0.95f), L);
    b.Win(0, 0.2f, 0.2f, 0.4f, -0.02f, {0.12f, 0.2f, 0.16f, 1}, Gold, Dark, true, false);
    b.Disc(0, -0.025f, 0.34f, 0.045f, 10, Gold);
    for (const float x : {-0.3f, 0.3f})
        b.Win(x, 0.5f, 0.1f, 0.32f, -0.02f, GlassC, StoneW, Dark, true, false);
    // Six columns stand 0.16 apart from x -0.4 to 0.4. Their capitals end at 1.02, where the beam
    // over them begins.
    for (int j = 0; j < 6; ++j) {
        const float cx = -0.4f + 0.16f * j;
        b.Cyl(cx, -0.16f, 0.036f, 0.2f, 0.98f, StoneW, 8);
        b.Box(cx - 0.05f, -0.2f, 0.2f, cx + 0.05f, -0.12f, 0.23f, StoneW);
        b.Box(cx - 0.055f, -0.205f, 0.98f, cx + 0.055f, -0.115f, 1.02f, StoneW);
    }
    b.Box(-0.46f, -0.22f, 1.02f, 0.46f, -0.08f, 1.12f, StoneW);
    Tri(b, {-0.47f, -0.22f, 1.12f}, {0.47f, -0.22f, 1.12f}, {0, -0.22f, 1.5f}, StoneW);
    // The inner triangle and the two discs each lie slightly nearer the street than the layer
    // behind, at -0.225, -0.23 and -0.232 against -0.22, so that they cover it cleanly.
    Tri(b, {-0.36f, -0.225f, 1.15f}, {0.36f, -0.225f, 1.15f}, {0, -0.225f, 1.43f},
        Br::Mul(M, 0.97f));
    b.Disc(0, -0.23f, 1.22f, 0.11f, 12, Gold);
    b.Disc(0, -0.232f, 1.22f, 0.075f, 12, Amber);
    Quad(b, {-0.47f, -0.22f, 1.12f}, {0, -0.22f, 1.5f}, {0, 0.36f, 1.5f}, {-0.47f, 0.36f, 1.12f},
         Slate);
    Quad(b, {0.47f, -0.22f, 1.12f}, {0, -0.22f, 1.5f}, {0, 0.36f, 1.5f}, {0.47f, 0.36f, 1.12f},
         Br::Mul(Slate, 0.9f));
    b.Blob(-0.44f, -0.42f, 0.08f, 0.07f, Cream);
    b.Blob(-0.36f, -0.44f, 0.07f, 0.06f, Br::Mul(Cream, 0.92f));
    b.Blob(0.42f, -0.43f, 0.08f, 0.07f, Cream);
    b.Disc(-0.44f, -0.495f, 0.1f, 0.025f, 8, Gold);
}

void Guild(Br& b, const CityStyle& st) {
    const Color P{0.93f, 0.89f, 0.78f, 1};
    const Color K{0.27f, 0.17f, 0.10f, 1};
    // The ground floor's front is at -0.34 and the upper floor's at -0.4, so the upper floor juts
    // out by 0.06 over the street.
    b.BoxM(Br::TagWall, -0.4f, -0.34f, 0, 0.4f, 0.4f, 0.5f, P, P);
    b.Box(-0.44f, -0.4f, 0.5f, 0.44f, 0.4f, 0.55f, K);
    b.BoxM(Br::TagWall, -0.44f, -0.4f, 0.55f, 0.44f, 0.4f, 1.05f, P, P);
    Timber(b, -0.4f, 0.4f, -0.345f, 0, 0.5f, 5, K);
    Timber(b, -0.44f, 0.44f, -0.405f, 0.55f, 1.05f, 6, K);
    b.Win(0, 0, 0.22f, 0.34f, -0.35f, st.door, K, Dark, true, false);
    for (const float x : {-0.27f, 0.27f})
        b.Win(x, 0.12f, 0.1f, 0.2f, -0.35f, GlassC, K, Blue, false, true);
    for (const float x : {-0.26f, 0.26f})
        b.Win(x, 0.68f, 0.09f, 0.2f, -0.41f, Lit, K, Blue, false, true);
    b.GableY(-0.44f, -0.4f, 0.44f, 0.4f, 1.05f, 0.62f, st.roof, P, 0.05f);
    Timber(b, -0.38f, 0.38f, -0.405f, 1.05f, 1.2f, 3, K);
    // The banner is built in layers from -0.412 to -0.418, in front of the timber at -0.41. The
    // triangle below it carries the cloth on from 0.64 to a point at 0.5.
    b.FrontQ(-0.14f, 0.14f, -0.412f, 0.64f, 0.98f, Blue);
    Tri(b, {-0.14f, -0.413f, 0.64f}, {0.14f, -0.413f, 0.64f}, {0, -0.413f, 0.5f}, Blue);
    b.Disc(0, -0.416f, 0.82f, 0.075f, 10, Gold);
    b.FrontQ(-0.02f, 0.02f, -0.418f, 0.6f, 0.76f, Gold);
    b.Cyl(0, 0, 0.06f, 1.5f, 1.66f, WoodD, 6);
    b.Frus(0, 0, 0.08f, 1.66f, 0, 1.9f, 6, Blue);
    b.Blob(0, 0, 1.93f, 0.03f, Gold);
    // The sign mirrors pole and flag about the middle, and both flags point inwards, from 0.5 to
    // 0.4.
    for (const float s : {-1.0f, 1.0f}) {
        b.Cyl(0.5f * s, -0.4f, 0.012f, 0, 1.3f, Dark, 4);
        Quad(b, {0.5f * s, -0.4f, 1.28f}, {0.4f * s, -0.4f, 1.28f}, {0.4f * s, -0.4f, 0.9f},
             {0.5f * s, -0.4f, 0.9f}, s < 0 ? Blue : Gold);
    }
    b.Box(0.36f, -0.46f, 0, 0.5f, -0.34f, 0.12f, Wood, WoodL);
    b.Cyl(-0.44f, -0.44f, 0.05f, 0, 0.12f, Wood, 8);
}

// Lays a timber frame on a wall as flat faces 0.005 in front of yf. They share one plane and one
// colour, so their overlaps do not show. The width is divided by cols, which must be at least 1.
void Timber(Br& b, float x0, float x1, float yf, float h0, float h1, int cols, Color beam) {
    const float y = yf - 0.005f;
    const float e = (x1 - x0) / cols;
    // One more upright than bays, for both ends: 5 bays from -0.4 to 0.4 are 0.16 wide and get 6
    // uprights.
    for (int i = 0; i <= cols; ++i)
        b.FrontQ(x0 + i * e - 0.016f, x0 + i * e + 0.016f, y, h0, h1, beam);
    b.FrontQ(x0, x1, y, h0, h0 + 0.03f, beam);
    b.FrontQ(x0, x1, y, h1 - 0.03f, h1, beam);
    for (int i = 0; i < cols; ++i) {
        const float v = x0 + i * e;
        // Even bays rise to the right and odd ones fall, so the braces meet at the uprights in a
        // zigzag. A brace keeps the 0.032 width of an upright at both ends.
        if (i % 2 == 0) {
            b.Q(b.V(v, y, h0), b.V(v + 0.032f, y, h0), b.V(v + e, y, h1),
                b.V(v + e - 0.032f, y, h1), beam);
        } else {
            b.Q(b.V(v + e - 0.032f, y, h0), b.V(v + e, y, h0), b.V(v + 0.032f, y, h1),
                b.V(v, y, h1), beam);
        }
    }
}

}  // namespace Korvane::PortCity
