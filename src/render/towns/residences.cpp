// The governor's palace, a merchant's mansion, a country estate, a carriage and its horse, and
// the magistrate's hall.
#include "render/towns/port_city.h"

#include <array>

namespace Korvane::PortCity {
namespace {

using Pt = std::array<float, 3>;

// The corners go to Q in the order given, so the caller walks around the outline: a flag goes near
// top, far top, far bottom, near bottom. The V calls are arguments of one call, and C++ does not
// fix which of them runs first; only the place of each result in Q counts.
void Quad(Br& b, Pt a, Pt c, Pt d, Pt e, Color col) {
    b.Q(b.V(a[0], a[1], a[2]), b.V(c[0], c[1], c[2]), b.V(d[0], d[1], d[2]), b.V(e[0], e[1], e[2]),
        col);
}

// A straight mix of the channels, alpha included: 0 gives `a`, 1 gives `c`, and `t` is not
// clamped. A channel of 0.4 mixed towards 0.8 by 0.45 becomes 0.58.
Color Blend(Color a, Color c, float t) {
    return {a.r + (c.r - a.r) * t, a.g + (c.g - a.g) * t, a.b + (c.b - a.b) * t,
            a.a + (c.a - a.a) * t};
}

}  // namespace

// The front faces negative y and x runs across it. Two wings, a taller middle block and two corner
// towers share one plinth whose top is at 0.1. The towers' caps reach x = 0.58 and the steps y =
// -0.7, so the palace takes more room than its plinth of 0.5 by 0.42.
void Palace(Br& b, const CityStyle& st) {
    const Color W = Blend(st.Wall(3), StoneW, 0.45f);
    b.Box(-0.5f, -0.4f, 0, 0.5f, 0.42f, 0.1f, Br::Mul(st.stone, 0.9f), st.stone);
    // Only the first pair names its type. The list takes its element type from it, so the second
    // may be bare braces.
    for (const auto& [x0, x1] : {std::pair{-0.5f, -0.2f}, {0.2f, 0.5f}}) {
        b.BoxM(Br::TagWall, x0, -0.3f, 0.1f, x1, 0.38f, 0.95f, W, W);
        b.Box(x0 - 0.01f, -0.31f, 0.95f, x1 + 0.01f, 0.39f, 1, StoneW);
        // Three columns of windows, 0.1 apart with 0.05 left at either side. In the left wing they
        // stand at x = -0.45, -0.35 and -0.25.
        for (int j = 0; j < 3; ++j) {
            const float f = x0 + 0.05f + 0.1f * j;
            b.Win(f, 0.14f, 0.07f, 0.32f, -0.3f, Dark, StoneW, Dark, true, false);
            b.Win(f, 0.6f, 0.06f, 0.28f, -0.3f, GlassC, StoneW, Blue, true, false);
        }
        b.Hip(x0, -0.3f, x1, 0.38f, 1, 0.18f, st.roof, 0.02f);
    }
    // The middle block overlaps both wings by 0.03 and stands 0.06 in front of them, so their
    // faces never lie in one plane.
    b.BoxM(Br::TagWall, -0.23f, -0.36f, 0.1f, 0.23f, 0.4f, 1.3f, W, W);
    b.Box(-0.26f, -0.38f, 1.3f, 0.26f, 0.42f, 1.36f, StoneW);
    for (int i = 0; i < 5; ++i) {
        b.Box(-0.26f + 0.13f * i, -0.385f, 1.36f, -0.2f + 0.13f * i, -0.35f, 1.44f, StoneW);
    }
    for (int j = 0; j < 3; ++j) {
        const float d = -0.14f + 0.14f * j;
        b.Win(d, 0.74f, 0.07f, 0.34f, -0.36f, GlassC, StoneW, Wine, true, false);
        b.Win(d, 0.2f, 0.07f, 0.3f, -0.36f, GlassC, StoneW, Wine, false, false);
    }
    b.Win(0, 0.1f, 0.18f, 0.4f, -0.36f, Dark, Gold, Dark, true, false);
    // The columns stand at about -0.17, -0.06, 0.06 and 0.17 and end at height 1, where the slab
    // begins. The slab ends at 1.05, where the pediment starts.
    for (int j = 0; j < 4; ++j)
        b.Cyl(-0.17f + 0.113f * j, -0.4f, 0.025f, 0.1f, 1, StoneW, 7);
    b.Box(-0.22f, -0.44f, 1, 0.22f, -0.34f, 1.05f, StoneW);
    b.T(b.V(-0.23f, -0.44f, 1.05f), b.V(0.23f, -0.44f, 1.05f), b.V(0, -0.44f, 1.24f), StoneW);
    // Set 0.005 in front of the pediment at y = -0.44; in the same plane the two would fight for
    // the same pixels.
    b.Disc(0, -0.445f, 1.1f, 0.045f, 8, Gold);
    // From here up each part starts where the one below ends. The dome of radius 0.21 on the
    // drum's top at 1.62 reaches 1.83, where the lantern begins. Change one height and those above
    // must move with it.
    b.Cyl(0, 0.02f, 0.2f, 1.36f, 1.62f, StoneW, 12);
    b.Dome(0, 0.02f, 0.21f, 1.62f, Gold, 14);
    b.Cyl(0, 0.02f, 0.03f, 1.83f, 2.05f, StoneW, 6);
    b.Blob(0, 0.02f, 2.1f, 0.05f, Gold);
    b.Cyl(0, 0.02f, 0.01f, 2.14f, 2.7f, Dark, 4);
    Quad(b, {0, 0.02f, 2.7f}, {0.26f, 0.02f, 2.62f}, {0.26f, 0.02f, 2.46f}, {0, 0.02f, 2.5f}, Red);
    // Both towers come from one set of numbers, mirrored by the sign `s`. Their flags fly towards
    // the middle, from x = 0.43 to 0.23 on the right, and differ in colour.
    for (const float s : {-1.0f, 1.0f}) {
        const float cx = 0.43f * s;
        b.Box(cx - 0.13f, -0.38f, 0.1f, cx + 0.13f, -0.1f, 1.7f, Br::Mul(W, 1.03f), W);
        b.Box(cx - 0.15f, -0.4f, 1.7f, cx + 0.15f, -0.08f, 1.76f, StoneW);
        for (const float h : {1.2f, 0.7f, 0.22f}) {
            b.Win(cx, h, 0.1f, 0.26f, -0.38f, GlassC, StoneW, Blue, true, false);
        }
        // Four sides turned by 0.785, an eighth of a circle, so that the roof's edges run along
        // the square tower and not across its corners.
        b.Frus(cx, -0.24f, 0.19f, 1.76f, 0, 2.35f, 4, Blue, 0.785f);
        b.Blob(cx, -0.24f, 2.38f, 0.035f, Gold);
        b.Cyl(cx, -0.24f, 0.008f, 2.38f, 2.8f, Dark, 3);
        Quad(b, {cx, -0.24f, 2.8f}, {0.23f * s, -0.24f, 2.74f}, {0.23f * s, -0.24f, 2.62f},
             {cx, -0.24f, 2.64f}, s < 0 ? Gold : Red);
    }
    // The steps go down as they come forward: the first is level with the plinth at 0.1, the sixth
    // is 0.02 high. Each is 0.1 deep but only 0.05 further out, so half of it lies under the step
    // above and no gap shows.
    for (int j = 1; j <= 6; ++j) {
        b.Box(-0.22f, -0.4f - 0.05f * j, 0, 0.22f, -0.3f - 0.05f * j, 0.1f - 0.016f * (j - 1),
              StoneW);
    }
    // These two stretches leave x from -0.3 to 0.3 open for the steps, with the gate posts at 0.28
    // on either side.
    b.Box(-0.5f, -0.46f, 0, -0.3f, -0.43f, 0.14f, st.stone, StoneW);
    b.Box(0.3f, -0.46f, 0, 0.5f, -0.43f, 0.14f, st.stone, StoneW);
    for (const float s : {-1.0f, 1.0f}) {
        b.Cyl(0.28f * s, -0.445f, 0.03f, 0, 0.22f, StoneW, 6);
        b.Blob(0.28f * s, -0.445f, 0.25f, 0.03f, Gold);
    }
}

void Mansion(Br& b, const CityStyle& st) {
    const Color wall = st.Wall(1);
    b.BoxM(Br::TagWall, -0.34f, -0.18f, 0, 0.34f, 0.38f, 0.74f, wall, wall);
    for (int i = 0; i < 4; ++i) {
        const float cx = -0.26f + 0.175f * i;
        b.Cyl(cx, -0.24f, 0.026f, 0, 0.3f, StoneW, 6);
        b.Win(cx + 0.0875f, 0.04f, 0.1f, 0.22f, -0.18f, GlassC, st.trim, st.shutter, true, false);
    }
    b.Box(-0.36f, -0.28f, 0.3f, 0.36f, -0.2f, 0.34f, StoneW);
    for (int i = 0; i < 3; ++i) {
        b.Win(-0.24f + 0.24f * i, 0.44f, 0.09f, 0.22f, -0.18f, GlassC, st.trim, st.shutter, true,
              true);
    }
    // The coloured band lies 0.005 in front of the wall at y = -0.18, so that the wall does not
    // show through it.
    b.FrontQ(-0.34f, 0.34f, -0.185f, 0.38f, 0.42f, st.accent);
    b.Hip(-0.34f, -0.18f, 0.34f, 0.38f, 0.74f, 0.22f, st.roof, 0.05f);
    b.Box(-0.5f, -0.46f, 0, 0.5f, -0.43f, 0.07f, StoneW);
    for (int i = 0; i <= 6; ++i) {
        const float f = -0.48f + 0.16f * i;
        // Leaves out the middle post, at i = 3, for the entrance. The wide tolerance is needed
        // because -0.48 + 0.16 * 3 need not come out as exactly zero in floats; the next posts, at
        // 0.16, are well clear of it.
        if (std::abs(f) < 0.1f) continue;
        b.Box(f - 0.012f, -0.46f, 0.07f, f + 0.012f, -0.44f, 0.15f, White);
    }
    b.Box(-0.5f, -0.42f, 0, -0.2f, -0.3f, 0.12f, GreenD, Green);
    b.Box(0.2f, -0.42f, 0, 0.5f, -0.3f, 0.12f, GreenD, Green);
    for (const float s : {-1.0f, 1.0f}) {
        const float cx = 0.43f * s;
        b.Cyl(cx, 0.1f, 0.025f, 0, 0.2f, WoodD, 5);
        b.Blob(cx, 0.1f, 0.34f, 0.15f, Green);
        b.Blob(cx + 0.04f, 0.06f, 0.3f, 0.025f, Amber);
    }
    b.Frus(0, -0.34f, 0.06f, 0, 0.05f, 0.07f, 8, st.stone);
    b.Cyl(0, -0.34f, 0.012f, 0.07f, 0.18f, StoneW, 5);
    b.Frus(0, -0.34f, 0.04f, 0.17f, 0.01f, 0.2f, 6, StoneW);
}

// The green slab is 0.03 thick, and what stands on it starts at 0.03 and not at 0. The field fills
// the left front, the barn stands behind it, and the house and the mill are on the right.
void Estate(Br& b, const CityStyle& st) {
    b.Box(-0.5f, -0.4f, 0, 0.5f, 0.4f, 0.03f, GreenD, Green);
    for (int i = 0; i < 6; ++i) {
        const float y = -0.36f + 0.055f * i;
        b.Box(-0.48f, y, 0.03f, -0.02f, y + 0.025f, 0.09f,
              i % 2 == 0 ? Green : Color{0.38f, 0.58f, 0.22f, 1}, Green);
    }
    for (int j = 0; j < 6; ++j)
        b.Cyl(-0.46f + 0.088f * j, -0.37f, 0.006f, 0.03f, 0.13f, WoodD, 3);
    const Color wall = st.Wall(0);
    b.BoxM(Br::TagWall, 0, -0.05f, 0.03f, 0.32f, 0.3f, 0.34f, wall, wall);
    b.GableX(0, -0.05f, 0.32f, 0.3f, 0.34f, 0.2f, st.roof, st.roof2, wall, 0.05f);
    b.Win(0.08f, 0.1f, 0.06f, 0.1f, -0.05f, GlassC, st.trim, st.shutter, false, true);
    b.Win(0.2f, 0.03f, 0.09f, 0.2f, -0.05f, st.door, st.trim, st.shutter, true, false);
    b.Win(0.28f, 0.1f, 0.04f, 0.1f, -0.05f, GlassC, st.trim, st.shutter, false, false);
    b.Box(-0.2f, 0.12f, 0.03f, -0.02f, 0.4f, 0.36f, Red);
    b.GableX(-0.2f, 0.12f, -0.02f, 0.4f, 0.36f, 0.16f, WoodD, Br::Mul(WoodD, 0.9f), Red, 0.04f);
    b.Win(-0.11f, 0.03f, 0.1f, 0.2f, 0.12f, Dark, WoodL, Dark, false, false);
    b.Cyl(0.38f, 0.06f, 0.1f, 0.03f, 0.55f, StoneW, 10);
    b.Frus(0.38f, 0.06f, 0.115f, 0.55f, 0, 0.78f, 10, WoodD);
    // The two arms cross at x = 0.38, height 0.62, the middle of both. The mill is 0.1 in radius
    // about y = 0.06, so its front is at -0.04 and the arms at -0.05 just clear it.
    Quad(b, {0.36f, -0.05f, 0.9f}, {0.4f, -0.05f, 0.9f}, {0.4f, -0.05f, 0.34f},
         {0.36f, -0.05f, 0.34f}, WoodL);
    Quad(b, {0.1f, -0.05f, 0.64f}, {0.66f, -0.05f, 0.64f}, {0.66f, -0.05f, 0.6f},
         {0.1f, -0.05f, 0.6f}, WoodL);
    // The cloths hang 0.004 in front of the arms. The two mirror each other through the hub: their
    // centres, (0.46, 0.775) and (0.30, 0.465), average to (0.38, 0.62). Move the hub and both
    // must follow.
    Quad(b, {0.41f, -0.054f, 0.88f}, {0.51f, -0.054f, 0.88f}, {0.51f, -0.054f, 0.67f},
         {0.41f, -0.054f, 0.67f}, White);
    Quad(b, {0.25f, -0.054f, 0.57f}, {0.35f, -0.054f, 0.57f}, {0.35f, -0.054f, 0.36f},
         {0.25f, -0.054f, 0.36f}, White);
    for (const float x : {0.46f, -0.44f}) {
        b.Cyl(x, -0.3f, 0.03f, 0.03f, 0.2f, WoodD, 5);
        b.Frus(x, -0.3f, 0.07f, 0.12f, 0.02f, 0.7f, 6, GreenD);
    }
    b.Frus(0.12f, -0.3f, 0.08f, 0.03f, 0, 0.2f, 6, Gold);
    b.Frus(0.26f, -0.32f, 0.07f, 0.03f, 0, 0.17f, 6, Br::Mul(Gold, 0.92f));
}

// Takes the style only to match the other builders' parameters; its colours are fixed. The horse
// is on the negative x side, with its head at the far end.
void Carriage(Br& b, const CityStyle& /*st*/) {
    b.Box(-0.1f, -0.1f, 0.12f, 0.3f, 0.1f, 0.34f, Wine);
    b.Box(-0.05f, -0.08f, 0.34f, 0.26f, 0.08f, 0.52f, Wine, Dark);
    b.Win(0.1f, 0.38f, 0.1f, 0.1f, -0.1f, GlassC, Gold, Wine, false, false);
    b.Cyl(0, -0.12f, 0.1f, 0, 0.02f, Dark, 8);
    b.Cyl(0.24f, -0.12f, 0.1f, 0, 0.02f, Dark, 8);
    b.Box(-0.42f, -0.06f, 0.16f, -0.18f, 0.06f, 0.3f, Wood, WoodL);
    b.Box(-0.5f, -0.04f, 0.28f, -0.4f, 0.04f, 0.44f, Wood, WoodL);
    for (const float x : {-0.4f, -0.22f})
        b.Cyl(x, -0.04f, 0.015f, 0, 0.16f, WoodD, 4);
}

void Magistrate(Br& b, const CityStyle& st) {
    const Color W2 = Blend(st.stone, StoneW, 0.45f);
    b.BoxM(Br::TagStone, -0.48f, -0.3f, 0, 0.48f, 0.36f, 0.82f, W2, W2);
    for (int i = 0; i < 5; ++i) {
        const float cx = -0.38f + 0.19f * i;
        b.Cyl(cx, -0.36f, 0.03f, 0, 0.32f, StoneW, 6);
        b.Win(cx, 0.46f, 0.08f, 0.22f, -0.3f, GlassC, StoneW, st.shutter, true, false);
    }
    b.Box(-0.48f, -0.4f, 0.32f, 0.48f, -0.3f, 0.37f, StoneW);
    b.Hip(-0.48f, -0.3f, 0.48f, 0.36f, 0.82f, 0.2f, st.roof, 0.04f);
    // The tower starts at the top of the walls, inside the hip roof that rises from 0.82 to 1.02,
    // so its foot is hidden by the slopes.
    b.Box(-0.13f, -0.24f, 0.82f, 0.13f, 0.02f, 1.55f, W2);
    // The pale disc and the smaller dark one lie 0.005 and 0.01 in front of the tower's face, so
    // the dark one shows inside a pale rim.
    b.Disc(0, -0.245f, 1.32f, 0.08f, 12, StoneW);
    b.Disc(0, -0.25f, 1.32f, 0.06f, 12, Dark);
    b.Box(-0.15f, -0.26f, 1.55f, 0.15f, 0.04f, 1.6f, StoneW);
    b.Hip(-0.15f, -0.26f, 0.15f, 0.04f, 1.6f, 0.28f, st.roof, 0.02f);
    b.Win(0, 0.04f, 0.16f, 0.26f, -0.36f, st.door, StoneW, Dark, true, false);
    for (int i = 0; i < 4; ++i) {
        b.Box(-0.2f, -0.44f - 0.04f * i, 0, 0.2f, -0.36f - 0.04f * i, 0.06f - 0.014f * i, StoneW);
    }
}

}  // namespace Korvane::PortCity
