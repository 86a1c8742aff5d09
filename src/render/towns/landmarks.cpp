/*
 * Composes landmarks from the brush's boxes, round parts, roofs and windows, in local units with
 * the front towards negative y and the ground at 0. Church picks one of six designs by the style's
 * tower kind, and Cathedral draws that church and adds to it. The other buildings have one design
 * each and vary only in colour. Parts that start at the ground get the brush's foot shading, so
 * the heights given here affect shading as well as shape.
 */
#include "render/towns/landmarks.h"

#include "render/towns/port_city.h"

namespace Korvane::PortCity {
namespace {

constexpr Color RoseGlass{0.35f, 0.5f, 0.65f, 1};

// An arched opening with no shutters, the way every landmark cuts its doors and belfries.
void Arch(Br& b, float x, float h, float w, float hh, float yf, Color glass, Color frame = StoneW) {
    // The second Dark fills the shutter colour, which goes unread because shutters are off.
    b.Win(x, h, w, hh, yf, glass, frame, Dark, true, false);
}

Color ChurchWall(const CityStyle& st) {
    return Lerp(st.stone, st.Wall(0), 0.5f);
}
Color GateWall(const CityStyle& st) {
    return Lerp(st.stone, st.Wall(0), 0.3f);
}

void Spire(Br& b, const CityStyle& st, Color k) {
    b.Box(-0.3f, -0.4f, 0, 0.3f, 1, 0.8f, k);
    // With no rise this lays a flat sheet over the walls, a little wider than the pitched roof
    // that GableY puts on it.
    b.GableX(-0.3f, -0.4f, 0.3f, 1, 0.8f, 0, st.roof, st.roof, k, 0.04f);
    b.GableY(-0.3f, -0.4f, 0.3f, 1, 0.8f, 0.4f, st.roof, k, 0.03f);
    b.Box(-0.16f, -0.5f, 0, 0.16f, -0.18f, 1.5f, k);
    Arch(b, 0, 0.9f, 0.1f, 0.24f, -0.5f, Dark);
    Arch(b, 0, 0.12f, 0.12f, 0.3f, -0.5f, st.door);
    // Four sides turned by an eighth of a circle put the corners on the diagonals, so the spire's
    // faces run parallel to the square tower's. It is centred on the tower, whose depth runs from
    // -0.5 to -0.18.
    b.Frus(0, -0.34f, 0.2f, 1.5f, 0, 2.7f, 4, Slate, 0.785f);
    b.Blob(0, -0.34f, 2.74f, 0.035f, Gold);
    b.Box(0.3f, -0.1f, 0, 0.5f, 0.3f, 0.5f, k);
    b.Hip(0.3f, -0.1f, 0.5f, 0.3f, 0.5f, 0.2f, st.roof, 0.04f);
}

void Mosque(Br& b, const CityStyle& st, Color k) {
    b.Box(-0.4f, -0.3f, 0, 0.4f, 0.5f, 0.55f, k);
    b.Dome(0, 0.1f, 0.34f, 0.55f, Teal, 12);
    b.Dome(-0.3f, -0.1f, 0.14f, 0.55f, Teal, 8);
    b.Dome(0.3f, -0.1f, 0.14f, 0.55f, Teal, 8);
    b.Blob(0, 0.1f, 0.98f, 0.03f, Gold);
    // The two minarets mirror each other at x = 0.56 either way, clear of the hall, which ends at
    // 0.4.
    for (const float s : {-1.0f, 1.0f}) {
        const float x = 0.56f * s, y = -0.3f;
        b.Cyl(x, y, 0.06f, 0, 1.5f, StoneW, 8);
        b.Cyl(x, y, 0.095f, 1, 1.04f, StoneW, 8);
        b.Cyl(x, y, 0.075f, 1.5f, 1.55f, StoneW, 8);
        b.Frus(x, y, 0.065f, 1.55f, 0, 1.95f, 8, Teal);
    }
    Arch(b, 0, 0.05f, 0.14f, 0.3f, -0.3f, st.door);
    for (int i = 0; i < 4; ++i)
        Arch(b, -0.3f + 0.2f * i, 0.28f, 0.08f, 0.18f, -0.3f, GlassC);
}

void Pagoda(Br& b, const CityStyle& st) {
    for (int i = 0; i < 5; ++i) {
        // Each storey is 0.05 narrower to a side than the one below, from 0.34 down to 0.14. The
        // walls take 0.7 of that, which leaves the roofs standing well out.
        const float m = 0.34f - 0.05f * i, h = 0.36f * i;
        b.Box(-0.7f * m, -0.7f * m, h, 0.7f * m, 0.7f * m, h + 0.2f, Br::Mul(st.Wall(0), 0.95f),
              st.Wall(0));
        b.Hip(-m, -m, m, m, h + 0.2f, 0.14f, st.roof, 0.08f);
    }
    b.Cyl(0, 0, 0.012f, 1.9f, 2.4f, Gold, 4);
}

void Temple(Br& b, const CityStyle& st, Color k) {
    b.Box(-0.4f, -0.3f, 0, 0.4f, 0.5f, 0.45f, k);
    b.Box(-0.2f, -0.2f, 0.45f, 0.2f, 0.3f, 0.9f, k);
    b.Onion(0, 0.05f, 0.24f, 0.9f, st.accent, 10);
    b.Blob(0, 0.05f, 1.55f, 0.03f, Gold);
    for (const float s : {-1.0f, 1.0f}) {
        const float cx = 0.34f * s;
        // The side turrets start at 0.45, the top of the main hall, and each onion starts where
        // its turret ends.
        b.Box(cx - 0.07f, -0.26f, 0.45f, cx + 0.07f, -0.12f, 0.8f, k);
        b.Onion(cx, -0.19f, 0.09f, 0.8f, st.accent, 6);
    }
    Arch(b, 0, 0.05f, 0.16f, 0.3f, -0.3f, st.door);
}

void Campanile(Br& b, const CityStyle& st, Color k) {
    b.Box(-0.45f, -0.3f, 0, 0.15f, 0.8f, 0.6f, k);
    b.GableX(-0.45f, -0.3f, 0.15f, 0.8f, 0.6f, 0, st.roof, st.roof, k, 0.04f);
    b.GableY(-0.45f, -0.3f, 0.15f, 0.8f, 0.6f, 0.32f, st.roof, k, 0.03f);
    Arch(b, -0.15f, 0.06f, 0.12f, 0.3f, -0.3f, st.door);
    b.Dome(-0.15f, 0.3f, 0.17f, 0.6f, st.roof, 10);
    // The bell tower stands apart to the right of the nave, with a gap of 0.05, and is nearly
    // twice as high as the ridge. Mixing in another wall colour sets it off from the church.
    b.Box(0.2f, -0.2f, 0, 0.46f, 0.06f, 1.8f, Lerp(k, st.Wall(2), 0.5f), k);
    Arch(b, 0.33f, 1.4f, 0.12f, 0.2f, -0.2f, Dark);
    Arch(b, 0.33f, 1.05f, 0.12f, 0.2f, -0.2f, Dark);
    b.Hip(0.2f, -0.2f, 0.46f, 0.06f, 1.8f, 0.5f, st.roof, 0.03f);
}

void TwinTowers(Br& b, const CityStyle& st, Color k) {
    b.Box(-0.42f, -0.4f, 0, 0.42f, 1, 0.62f, k);
    b.GableY(-0.42f, -0.4f, 0.42f, 1, 0.62f, 0.3f, st.roof, k, 0.03f);
    b.Box(-0.2f, -0.3f, 0.62f, 0.2f, 0.8f, 0.92f, k);
    b.GableX(-0.2f, -0.3f, 0.2f, 0.8f, 0.92f, 0.3f, st.roof, st.roof2, k, 0.05f);
    for (const float s : {-1.0f, 1.0f}) {
        const float cx = 0.3f * s;
        // The towers stand 0.1 before the main front at -0.4, so their windows are placed on -0.5
        // while the door stays on -0.4.
        b.Box(cx - 0.14f, -0.5f, 0, cx + 0.14f, -0.22f, 1.35f, Br::Mul(k, 1.02f), k);
        b.Box(cx - 0.16f, -0.52f, 1.35f, cx + 0.16f, -0.2f, 1.4f, StoneW);
        b.Battle(cx - 0.16f, -0.52f, cx + 0.16f, 1.4f, 4, 0.07f, k);
        Arch(b, cx, 1, 0.07f, 0.2f, -0.5f, Dark);
        b.Win(cx, 0.6f, 0.06f, 0.16f, -0.5f, Dark, StoneW, Dark, false, false);
        b.Frus(cx, -0.36f, 0.12f, 1.4f, 0, 1.62f, 4, st.roof, 0.785f);
    }
    Arch(b, 0, 0, 0.2f, 0.34f, -0.4f, st.door);
    b.Frus(0, -0.405f, 0.09f, 0.42f, 0.09f, 0.425f, 10, StoneW);
    b.Frus(0, -0.41f, 0.07f, 0.42f, 0.07f, 0.43f, 10, RoseGlass);
    b.Dome(0, 0.2f, 0.15f, 0.92f, st.roof, 10);
    b.Blob(0, 0.2f, 1.1f, 0.025f, Gold);
}

}  // namespace

void Church(Br& b, const CityStyle& st) {
    const Color k = ChurchWall(st);
    switch (st.towerKind) {
        case 1: Spire(b, st, k); break;
        case 2: Mosque(b, st, k); break;
        case 3: Pagoda(b, st); break;
        case 4: Temple(b, st, k); break;
        case 5: Campanile(b, st, k); break;
        // Kind 0 and any number without a case come here, and so does a culture that has no rule
        // of its own.
        default: TwinTowers(b, st, k); break;
    }
}

void Cathedral(Br& b, const CityStyle& st) {
    Church(b, st);
    // Mosque, Pagoda and Temple are complete as they are. Only the designs with a nave go on to
    // get the drum, dome and side wings.
    if (st.towerKind >= 2 && st.towerKind <= 4) return;
    const Color k = ChurchWall(st);
    b.Cyl(0, 0.55f, 0.24f, 0.62f, 0.95f, k, 12);
    b.Dome(0, 0.55f, 0.26f, 0.95f, Slate, 12);
    // The dome ends at 0.95 + 0.26 = 1.21 and the ball's underside is at about 1.206, so it rests
    // on the top. Change the dome's radius and this height must follow.
    b.Blob(0, 0.55f, 1.23f, 0.03f, Gold);
    for (const float s : {-1.0f, 1.0f}) {
        const float x = 0.6f * s;
        b.Box(x - 0.16f, 0.1f, 0, x + 0.16f, 0.7f, 0.5f, k);
        b.Hip(x - 0.16f, 0.1f, x + 0.16f, 0.7f, 0.5f, 0.16f, st.roof, 0.03f);
    }
}

void Chapel(Br& b, const CityStyle& st) {
    const Color c = Lerp(st.Wall(3), StoneW, 0.5f);
    b.BoxM(0.85f, -0.25f, -0.3f, 0, 0.25f, 0.4f, 0.45f, c, c);
    b.GableY(-0.25f, -0.3f, 0.25f, 0.4f, 0.45f, 0.22f, st.roof, c, 0.03f);
    b.Box(-0.07f, -0.31f, 0.6f, 0.07f, -0.27f, 0.82f, c);
    // The bell opening is set at -0.315, just before its housing's face at -0.31, or the box would
    // cover it.
    Arch(b, 0, 0.66f, 0.06f, 0.1f, -0.315f, Dark);
    Arch(b, 0, 0, 0.1f, 0.22f, -0.3f, st.door);
}

void Castle(Br& b, const CityStyle& st) {
    const Color c = Lerp(st.stone, st.Wall(0), 0.35f);
    b.Box(-0.5f, -0.4f, 0, 0.5f, -0.3f, 0.5f, c);
    b.Battle(-0.5f, -0.4f, 0.5f, 0.5f, 7, 0.07f, c);
    b.Box(-0.4f, -0.1f, 0, 0.4f, 0.4f, 0.8f, Br::Mul(c, 0.95f), c);
    b.Battle(-0.4f, -0.1f, 0.4f, 0.8f, 6, 0.08f, c);
    for (const float s : {-1.0f, 1.0f}) {
        // The turrets are centred on the ends of the front wall, whose depth runs from -0.4 to
        // -0.3, so they hide its corners.
        const float x = 0.5f * s, y = -0.35f;
        b.Cyl(x, y, 0.13f, 0, 0.95f, c, 8);
        b.Cyl(x, y, 0.15f, 0.95f, 1, StoneW, 8);
        b.Frus(x, y, 0.15f, 1, 0, 1.3f, 8, st.roof);
    }
    b.Cyl(0, 0.15f, 0.18f, 0.8f, 1.3f, c, 8);
    b.Frus(0, 0.15f, 0.2f, 1.3f, 0, 1.7f, 8, st.roof);
    Arch(b, 0, 0, 0.18f, 0.3f, -0.4f, Dark);
}

void ShoreTower(Br& b, const CityStyle& st) {
    const Color c = Lerp(st.stone, StoneW, 0.3f);
    b.Box(-0.4f, -0.3f, 0, 0.4f, 0.3f, 0.5f, c);
    b.Battle(-0.4f, -0.3f, 0.4f, 0.5f, 6, 0.07f, c);
    b.Box(-0.22f, -0.15f, 0.5f, 0.22f, 0.15f, 1.3f, Br::Mul(c, 1.03f), c);
    b.Battle(-0.22f, -0.15f, 0.22f, 1.3f, 3, 0.07f, c);
    for (int i = 0; i < 4; ++i) {
        // The lowest bit of i picks the side and the next one front or back, which visits the four
        // corners once each.
        const float x = i % 2 == 0 ? -0.22f : 0.22f;
        const float y = i < 2 ? -0.15f : 0.15f;
        // These turrets start at 1.1, below the keep's top, so they hang from its corners. They
        // end at 1.38, just over the merlons at 1.37.
        b.Cyl(x, y, 0.055f, 1.1f, 1.38f, StoneW, 6);
        b.Dome(x, y, 0.065f, 1.38f, st.roof, 6);
    }
    Arch(b, 0, 0.7f, 0.1f, 0.2f, -0.15f, Dark);
    Arch(b, 0, 0.1f, 0.12f, 0.22f, -0.3f, Dark);
}

void Mill(Br& b, const CityStyle& st) {
    b.Cyl(0, 0, 0.2f, 0, 0.7f, StoneW, 10);
    b.Frus(0, 0, 0.23f, 0.7f, 0, 0.95f, 10, WoodD);
    // Q takes points of the builder, so the corners go through V first. The two arms cross at
    // height 0.78, the middle of both, and lie 0.02 before the mill's wall.
    b.Q(b.V(-0.03f, -0.22f, 1.33f), b.V(0.03f, -0.22f, 1.33f), b.V(0.03f, -0.22f, 0.23f),
        b.V(-0.03f, -0.22f, 0.23f), WoodL);
    b.Q(b.V(-0.55f, -0.22f, 0.81f), b.V(0.55f, -0.22f, 0.81f), b.V(0.55f, -0.22f, 0.75f),
        b.V(-0.55f, -0.22f, 0.75f), WoodL);
    // Cloth on the upper, lower and right arms; the left arm is bare.
    struct Cloth {
        float x0, x1, h0, h1;
    };
    constexpr Cloth Cloths[] = {
        {0.04f, 0.24f, 0.88f, 1.28f}, {-0.24f, -0.04f, 0.28f, 0.68f}, {0.1f, 0.5f, 0.54f, 0.74f}};
    // Slightly nearer the viewer than the arms at -0.22, so cloth and wood never share a plane.
    constexpr float Yc = -0.224f;
    for (const Cloth& c : Cloths) {
        b.Q(b.V(c.x0, Yc, c.h1), b.V(c.x1, Yc, c.h1), b.V(c.x1, Yc, c.h0), b.V(c.x0, Yc, c.h0),
            White);
    }
    Arch(b, 0, 0, 0.1f, 0.2f, -0.2f, st.door, WoodD);
}

void Convent(Br& b, const CityStyle& st) {
    const Color c = Lerp(st.Wall(3), StoneW, 0.4f);
    b.Box(-0.5f, -0.3f, 0, 0.5f, 0.3f, 0.5f, c);
    b.GableX(-0.5f, -0.3f, 0.5f, 0.3f, 0.5f, 0.22f, st.roof, st.roof2, c, 0.05f);
    // Two floors of 0.24 from 0.02 end at 0.5, exactly the wall's height. Seven columns would
    // allow a door, but it is switched off, so the middle column has a window.
    b.Facade(-0.46f, 0.46f, -0.3f, 0.02f, 2, 0.24f, 7, st, false, false, false);
    b.Box(-0.52f, -0.3f, 0, -0.32f, 0.1f, 0.9f, c);
    b.Hip(-0.52f, -0.3f, -0.32f, 0.1f, 0.9f, 0.3f, st.roof, 0.03f);
    Arch(b, -0.42f, 0.6f, 0.07f, 0.16f, -0.3f, Dark);
    // The lantern starts at the wall top, inside the roof, so no gap shows, and comes out 0.03
    // above the ridge at 0.72.
    b.Cyl(0.2f, 0, 0.1f, 0.5f, 0.75f, StoneW, 8);
    b.Dome(0.2f, 0, 0.11f, 0.75f, st.roof, 8);
}

void Warehouse(Br& b, const CityStyle& st) {
    const Color c = Lerp(st.Wall(4), st.stone, 0.3f);
    b.Box(-0.5f, -0.3f, 0, 0.5f, 0.3f, 0.34f, c);
    b.GableX(-0.5f, -0.3f, 0.5f, 0.3f, 0.34f, 0.18f, st.roof, st.roof2, c, 0.05f);
    for (int i = 0; i < 4; ++i)
        Arch(b, -0.36f + 0.24f * i, 0, 0.14f, 0.24f, -0.3f, st.door, WoodD);
    b.Win(-0.2f, 0.28f, 0.05f, 0.04f, -0.3f, Dark, st.trim, Dark, false, false);
}

void Gate(Br& b, const CityStyle& st, Color flag) {
    const Color g = GateWall(st);
    b.Box(-0.5f, -0.2f, 0, -0.22f, 0.2f, 0.95f, g);
    b.Battle(-0.5f, -0.2f, -0.22f, 0.95f, 3, 0.07f, g);
    b.Box(0.22f, -0.2f, 0, 0.5f, 0.2f, 0.95f, g);
    b.Battle(0.22f, -0.2f, 0.5f, 0.95f, 3, 0.07f, g);
    b.Box(-0.22f, -0.15f, 0.55f, 0.22f, 0.15f, 0.8f, g);
    b.Battle(-0.22f, -0.15f, 0.22f, 0.8f, 3, 0.06f, g);
    // The dark arch peaks at 0.42 + 0.45 * 0.3 = 0.555, so it just meets the span that begins at
    // 0.55. It lies 0.001 before the span's face.
    Arch(b, 0, 0, 0.3f, 0.42f, -0.151f, Dark);
    b.Disc(0, -0.155f, 0.68f, 0.06f, 10, flag);
    // The poles stand in the middle of each tower and start at 1.02, level with the top of the
    // merlons.
    FlagPole(b, -0.36f, 0, 1.02f, 0.4f, flag);
    FlagPole(b, 0.36f, 0, 1.02f, 0.4f, flag);
}

void WallPlain(Br& b, const CityStyle& st) {
    const Color g = GateWall(st);
    // The wall reaches 0.02 past half a unit at both ends, so pieces set one unit apart overlap
    // without a gap.
    b.Box(-0.52f, -0.1f, 0, 0.52f, 0.1f, 0.42f, g);
    b.Battle(-0.52f, -0.1f, 0.52f, 0.42f, 8, 0.06f, g);
}

void WallRun(Br& b, const CityStyle& st) {
    const Color g = GateWall(st);
    b.Box(-0.5f, -0.1f, 0, 0.5f, 0.1f, 0.4f, g);
    b.Battle(-0.5f, -0.1f, 0.5f, 0.4f, 8, 0.06f, g);
    // Only the left end has a tower, and half of it stands outside the piece. Pieces laid end to
    // end one unit apart therefore get one tower at each joint, not two.
    b.Cyl(-0.5f, 0, 0.13f, 0, 0.62f, g, 8);
    b.Frus(-0.5f, 0, 0.15f, 0.62f, 0, 0.9f, 8, st.roof);
    Arch(b, 0.2f, 0, 0.14f, 0.26f, -0.1f, Dark);
}

}  // namespace Korvane::PortCity
