/*
 * Turns building parts, given in local units, into coloured quads and triangles in the mesh
 * builder, whose z grows downwards, so that a height above the sea is -z. Boxes, round parts,
 * roofs and windows all end in Q or T. Q puts the surface tag into the colour's alpha and offers
 * the quad to WallShade, then to ContactQ; the first to accept it draws it in darkened bands, and
 * if neither does it is drawn plain. Triangles are never darkened. The tag is shared state: roofs
 * and BoxM change it while they draw and put it back afterwards.
 */
#include "render/towns/brush.h"

#include "core/maths.h"
#include "render/towns/towns.h"

#include <cmath>

namespace Korvane {
namespace {

Color Scaled(Color k, float f) {
    return {k.r * f, k.g * f, k.b * f, k.a};
}

Vec3 Along(Vec3 from, Vec3 to, float share) {
    return from + (to - from) * Clamp01(share);
}

// Both x and y must agree within 1e-5, so WallShade leaves a wall that leans even slightly to the
// later steps.
bool Above(Vec3 top, Vec3 bottom) {
    return std::abs(top.x - bottom.x) < 1e-5f && std::abs(top.y - bottom.y) < 1e-5f;
}

float Flat2(Vec3 a, Vec3 b) {
    return Length(Vec2(b.x - a.x, b.y - a.y));
}

}  // namespace

Br::Br(MB& m, float originX, float originY, float baseH, float scale)
    : mb(m), ox(originX), oy(originY), zb(-baseH), s(scale) {}

// The factor is 0.7 at the foot, about 0.89 at 0.09 up and 0.98 at 0.25. A height below the foot
// counts as 0, so it never falls under 0.7.
float Br::AoAt(float h) {
    return 1 - AoFoot * std::exp(-Max(h, 0.0f) / 0.09f);
}

// Draws the slice of a quad between the shares f0 and f1 of the way from edge a-b to edge d-c. c0
// colours the lower edge and c1 the upper, and the builder's vertices carry the fade between them.
void Br::Band(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float f0, float f1, Color c0, Color c1) {
    mb.QuadC({Along(a, d, f0), Along(b, c, f0), Along(b, c, f1), Along(a, d, f1)},
             {c0, c0, c1, c1});
}

// Occlusion at the foot of an upright wall that starts on the brush's ground.
bool Br::WallShade(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color k) {
    if (!Towns::BuildingAoOn) return false;
    if (std::abs(a.z - b.z) >= 1e-5f || std::abs(a.z - d.z) <= 1e-4f) return false;
    if (!Above(d, a) || !Above(c, b)) return false;
    const float bot = AoH(a);
    const float top = AoH(d);
    // The foot must come first in the quad and lie within 0.04 of the local ground. A tag above
    // 0.8 admits TagWall and the default 1, but keeps roofs and wood out.
    if (!(top > bot) || bot >= 0.04f || tag <= 0.8f) return false;
    const float span = top - bot;
    const auto share = [&](float h) { return (h - bot) / span; };
    // Small or plain brushes get two bands. A wall from 0 to 0.5 goes from 0.7 to 0.98 over its
    // lower half, then eases to 0.92 at the eaves; a wall no higher than 0.25 is a single band.
    if (!rich || s <= 1.5f) {
        const float bandTop = Min(top, bot + AoBand);
        Band(a, b, c, d, 0, share(bandTop), Scaled(k, AoAt(bot)), Scaled(k, AoAt(bandTop)));
        if (share(bandTop) < 0.999f) {
            Band(a, b, c, d, share(bandTop), 1, Scaled(k, AoAt(bandTop)),
                 Scaled(k, top > 0.35f ? AoEave : 0.8924f));
        }
        return true;
    }
    // A hash of the two foot corners, so a wall keeps its tint each time the same mesh is built,
    // while its neighbours differ.
    const float q = Fraction(
        std::sin((a.x * 0.731f + a.y * 0.377f + b.x * 0.137f + b.y * 0.913f) * 12.9898f + 78.233f) *
        43758.547f);
    const float e = (q - 0.5f) * 0.05f;
    const float m = q * 0.09f + 0.95f;
    // Red and blue move opposite ways by e, at most 0.025 before the 1.4, which makes a wall
    // warmer or cooler; m then scales the brightness between 0.95 and 1.04.
    const Color tint{Clamp01((1 + e) * m * k.r), Clamp01(m * k.g),
                     Clamp01((1 - 1.4f * e) * m * k.b), k.a};
    // PlinthM is divided by the scale, so the plinth keeps its built height on brushes of
    // different sizes. At s = 3 it is 0.25 local units, but a wall 0.5 high caps it at 0.15.
    const float plinth = Min(PlinthM / s, span * 0.3f);
    const auto stoneOf = [&](float f) {
        const auto blend = [](float channel, float target) {
            return channel + (target - channel) * 0.72f;
        };
        // The plinth carries TagStone instead of the wall's own tag, so its surface differs as
        // well as its colour.
        return Color{blend(k.r, 0.42f) * f, blend(k.g, 0.40f) * f, blend(k.b, 0.36f) * f, TagStone};
    };
    Band(a, b, c, d, 0, share(bot + plinth), stoneOf(0.78f), stoneOf(0.95f));
    const float bandTop = Min(top, bot + plinth + AoBand);
    Band(a, b, c, d, share(bot + plinth), share(bandTop), Scaled(tint, 0.84f), Scaled(tint, 0.97f));
    if (share(bandTop) < 0.999f) {
        Band(a, b, c, d, share(bandTop), 1, Scaled(tint, 0.97f),
             Scaled(tint, top > 0.35f ? 0.84f : 0.9f));
    }
    return true;
}

// Darkening where a wall meets the ground, a prop or the water. Heights above the sea.
bool Br::ContactQ(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color k) {
    if (!contactGround && !contactWater && !contactProp && std::isnan(contactH)) return false;
    if (std::abs(a.z - b.z) > 1e-4f || std::abs(d.z - c.z) > 1e-4f) return false;
    const float g = -a.z;
    const float f = -d.z;
    if (f - g < 0.05f) return false;
    // An edge that runs sideways more than 0.7 of its rise belongs to a slope such as a low roof,
    // which gets no contact shading.
    if (Flat2(a, d) > 0.7f * (f - g) || Flat2(b, c) > 0.7f * (f - g)) return false;

    int n = 0;
    if (!std::isnan(contactH) || contactProp) {
        // An explicit height wins over the prop's own foot. If it lies too far below the wall or
        // too near its top, the quad is refused outright, without trying water or ground.
        const float at = std::isnan(contactH) ? g : contactH;
        const float o = Clamp((f - g) * 0.5f, 0.12f, 0.45f);
        if (at < g - o || at > f - 0.03f) return false;
        cH = {at, at + 0.3f * o, at + o};
        cF = {0.64f, 0.84f, 1};
        n = 3;
    } else if (contactWater && f > 0.05f && g < 0.02f) {
        // Tags around TagWood take half the darkening: at the waterline 0.62 becomes 0.81.
        const float u = tag > 0.3f && tag < 0.5f ? 0.5f : 1;
        cH = {0, 0.3f, 1, 1.6f};
        cF = {1 - (1 - CwF0) * u, 1 - (1 - CwF1) * u, 1 - (1 - CwF2) * u, 1};
        n = 4;
    } else if (contactGround) {
        // The ground is sampled once, under the middle of the foot edge, so one height serves the
        // whole wall even on a slope.
        const float ground = contactGround((a.x + b.x) / 2, (a.y + b.y) / 2);
        if (ground < 0.02f) return false;
        const float o = Clamp((f - g) * 0.45f, 0.15f, 0.8f);
        if (ground < g - o || ground > f - 0.05f) return false;
        const float t = tag > 0.8f ? 0.26f : 0.32f;
        cH = {ground, ground + 0.28f * o, ground + o};
        cF = {1 - t, 1 - 0.42f * t, 1};
        n = 3;
    } else {
        return false;
    }

    // Reads the darkening at a height by straight interpolation between the knots in cH and cF.
    // Below the first knot its factor holds, and above the last it is 1. The search must stop at
    // n, because the unused entries are zero.
    const auto factor = [&](float y) {
        if (y <= cH[0]) return cF[0];
        for (int i = 1; i < n; ++i) {
            if (y <= cH[i]) {
                const float spacing = Max(cH[i] - cH[i - 1], 1e-5f);
                return Lerp(cF[i - 1], cF[i], Clamp01((y - cH[i - 1]) / spacing));
            }
        }
        return 1.0f;
    };
    if (factor(g) >= 0.999f) return false;
    // A low wall in a coarse view takes only the factors at its foot and top, and the knots
    // between are lost.
    if (coarse && f - g < CoarseM) {
        Band(a, b, c, d, 0, 1, Scaled(k, factor(g)), Scaled(k, factor(f)));
        return true;
    }
    const auto share = [&](float y) { return (y - g) / (f - g); };
    float at = g;
    // A band ends at each knot, since one quad can only fade evenly. With ground at 2.0 and a wall
    // from 1.9 to 3.9, the bands end at 2.0, 2.224 and 2.8, and the rest up to 3.9 keeps the full
    // colour.
    for (int i = 0; i < n && at < f - 1e-4f; ++i) {
        if (cH[i] <= at + 1e-4f) continue;
        const float bandTop = Min(f, cH[i]);
        Band(a, b, c, d, share(at), share(bandTop), Scaled(k, factor(at)),
             Scaled(k, factor(bandTop)));
        at = bandTop;
    }
    if (at < f - 1e-4f) Band(a, b, c, d, share(at), 1, Scaled(k, factor(at)), k);
    return true;
}

void Br::Q(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color col) {
    const Color k = K(col).WithAlpha(tag);
    // The order matters: a wall that WallShade takes never gets contact shading as well, so the
    // two are not multiplied together.
    if (WallShade(a, b, c, d, k)) return;
    if (ContactQ(a, b, c, d, k)) return;
    mb.Quad(a, b, c, d, k);
}

void Br::T(Vec3 a, Vec3 b, Vec3 c, Color col) {
    mb.Tri(a, b, c, K(col).WithAlpha(tag));
}

void Br::Box(float x0, float y0, float h0, float x1, float y1, float h1, Color wall, Color top) {
    const MB::Solid solid(mb, (V(x0, y0, h0) + V(x1, y1, h1)) / 2.0f);
    // Wall quads start with their foot edge, because WallShade refuses a quad whose first edge is
    // the higher one. No underside is drawn.
    Q(V(x0, y0, h0), V(x1, y0, h0), V(x1, y0, h1), V(x0, y0, h1), wall);
    Q(V(x0, y0, h0), V(x0, y1, h0), V(x0, y1, h1), V(x0, y0, h1), Mul(wall, 0.92f));
    Q(V(x1, y0, h0), V(x1, y1, h0), V(x1, y1, h1), V(x1, y0, h1), Mul(wall, 0.92f));
    Q(V(x0, y0, h1), V(x1, y0, h1), V(x1, y1, h1), V(x0, y1, h1), top);
}

void Br::BoxM(float tg, float x0, float y0, float h0, float x1, float y1, float h1, Color wall,
              Color top) {
    const float before = std::exchange(tag, tg);
    Box(x0, y0, h0, x1, y1, h1, wall, top);
    tag = before;
}

void Br::Frus(float cx, float cy, float r0, float h0, float r1, float h1, int n, Color col,
              float rot) {
    Round(cx, cy, r0, h0, r1, h1, n, col, rot, true);
}

void Br::Ring(float cx, float cy, float r0, float h0, float r1, float h1, int n, Color col,
              float rot) {
    Round(cx, cy, r0, h0, r1, h1, n, col, rot, false);
}

void Br::Round(float cx, float cy, float r0, float h0, float r1, float h1, int n, Color col,
               float rot, bool lid) {
    if (n < 1) return;
    // Size is judged by the larger radius in built units. Ten sides become 5, seven become 4, and
    // none goes below 3.
    if (coarse && s * Max(r0, r1) < CoarseM) n = Max(3, (n + 1) / 2);
    const auto corner = [&](int i, float r, float h) {
        const float a = i * Pi * 2 / n + rot;
        return V(cx + r * std::cos(a), cy + r * std::sin(a), h);
    };
    const Vec3 apex = V(cx, cy, h1);
    const MB::Solid solid(mb, V(cx, cy, (h0 + h1) / 2));
    for (int i = 0; i < n; ++i) {
        // A top radius of nearly nothing makes a cone of triangles; quads would collapse to
        // slivers there. Being triangles, its sides take no shading.
        if (r1 <= 0.0005f) {
            T(corner(i, r0, h0), corner(i + 1, r0, h0), apex, col);
            continue;
        }
        Q(corner(i, r0, h0), corner(i + 1, r0, h0), corner(i + 1, r1, h1), corner(i, r1, h1), col);
        if (lid) T(corner(i, r1, h1), corner(i + 1, r1, h1), apex, col);
    }
}

// Three open rings narrow through 0.93, 0.72 and 0.38 of r, and a cone closes them at h0 + r. The
// cone relies on the default turn of Frus, 0.3, being the same as the rings'.
void Br::Dome(float cx, float cy, float r, float h0, Color col, int n) {
    Ring(cx, cy, r, h0, 0.93f * r, h0 + 0.3f * r, n, col, 0.3f);
    Ring(cx, cy, 0.93f * r, h0 + 0.3f * r, 0.72f * r, h0 + 0.62f * r, n, col, 0.3f);
    Ring(cx, cy, 0.72f * r, h0 + 0.62f * r, 0.38f * r, h0 + 0.88f * r, n, col, 0.3f);
    Frus(cx, cy, 0.38f * r, h0 + 0.88f * r, 0, h0 + r, n, col);
}

// Swells from 0.6 r at the base to r, then draws in to a point 2.2 r above h0. Whatever stands on
// it must allow for that height.
void Br::Onion(float cx, float cy, float r, float h0, Color col, int n) {
    Ring(cx, cy, 0.6f * r, h0, r, h0 + 0.5f * r, n, col, 0.3f);
    Ring(cx, cy, r, h0 + 0.5f * r, 0.7f * r, h0 + 1.1f * r, n, col, 0.3f);
    Ring(cx, cy, 0.7f * r, h0 + 1.1f * r, 0.2f * r, h0 + 1.6f * r, n, col, 0.3f);
    Frus(cx, cy, 0.2f * r, h0 + 1.6f * r, 0, h0 + 2.2f * r, n, col);
}

// Here h is near the middle, not the base: the shape runs from h - 0.8 r to h + r and is open
// underneath.
void Br::Blob(float cx, float cy, float h, float r, Color col, int n) {
    Ring(cx, cy, 0.55f * r, h - 0.8f * r, r, h - 0.1f * r, n, col, 0.3f);
    Ring(cx, cy, r, h - 0.1f * r, 0.7f * r, h + 0.6f * r, n, col, 0.3f);
    Frus(cx, cy, 0.7f * r, h + 0.6f * r, 0, h + r, n, col);
}

void Br::Disc(float cx, float yf, float h, float r, int n, Color col) {
    for (int i = 0; i < n; ++i) {
        const float a0 = i * Pi * 2 / n;
        const float a1 = (i + 1) * Pi * 2 / n;
        T(V(cx, yf, h), V(cx + r * std::cos(a0), yf, h + r * std::sin(a0)),
          V(cx + r * std::cos(a1), yf, h + r * std::sin(a1)), col);
    }
}

void Br::GableX(float x0, float y0, float x1, float y1, float h, float rh, Color roof, Color roof2,
                Color wall, float ov) {
    const float saved = tag;
    const float ym = (y0 + y1) / 2;
    const float xa = x0 - ov, xb = x1 + ov;
    tag = roofTag;
    // The front slope is cut into four strips of alternating colour to suggest rows of tiles. The
    // back slope is a single quad in the darker colour.
    for (int i = 0; i < 4; ++i) {
        const float f0 = i / 4.0f, f1 = (i + 1) / 4.0f;
        const float ya = Lerp(y0 - ov, ym, f0), yb = Lerp(y0 - ov, ym, f1);
        const float ha = h + rh * f0, hb = h + rh * f1;
        Q(V(xa, ya, ha), V(xb, ya, ha), V(xb, yb, hb), V(xa, yb, hb), i % 2 == 0 ? roof : roof2);
    }
    Q(V(xa, y1 + ov, h), V(xb, y1 + ov, h), V(xb, ym, h + rh), V(xa, ym, h + rh), roof2);
    tag = TagWall;
    // The gable ends stop at 0.96 of the roof's rise, which keeps their tips under the slopes.
    T(V(x0, y0, h), V(x0, y1, h), V(x0, ym, h + 0.96f * rh), wall);
    T(V(x1, y0, h), V(x1, y1, h), V(x1, ym, h + 0.96f * rh), wall);
    tag = saved;
    Q(V(xa, ym - 0.012f, h + rh), V(xb, ym - 0.012f, h + rh), V(xb, ym - 0.012f, h + rh + 0.02f),
      V(xa, ym - 0.012f, h + rh + 0.02f), Mul(roof2, 0.8f));
}

void Br::GableY(float x0, float y0, float x1, float y1, float h, float rh, Color roof, Color wall,
                float ov) {
    const float saved = tag;
    const float xm = (x0 + x1) / 2;
    tag = TagWall;
    // Only the front gable is closed; the far end stays open.
    T(V(x0, y0, h), V(x1, y0, h), V(xm, y0, h + rh), wall);
    tag = roofTag;
    Q(V(x0 - ov, y0 - ov, h), V(x0 - ov, y1 + ov, h), V(xm, y1 + ov, h + rh),
      V(xm, y0 - ov, h + rh), roof);
    Q(V(x1 + ov, y0 - ov, h), V(x1 + ov, y1 + ov, h), V(xm, y1 + ov, h + rh),
      V(xm, y0 - ov, h + rh), Mul(roof, 0.9f));
    tag = saved;
}

void Br::Hip(float x0, float y0, float x1, float y1, float h, float rh, Color roof, float ov) {
    const float saved = tag;
    tag = roofTag;
    const float ym = (y0 + y1) / 2;
    const float xm = (x0 + x1) / 2;
    // The ridge stops half the shorter side in from each end. A plan of 1 by 0.6 has a ridge 0.4
    // long; a square or deeper plan brings both ends together into a pyramid, and the check below
    // absorbs rounding.
    const float half = Min(x1 - x0, y1 - y0) / 2;
    float r1x = x1 - half, r0x = x0 + half;
    if (r1x < r0x) r1x = r0x = xm;
    const Vec3 e00 = V(x0 - ov, y0 - ov, h), e10 = V(x1 + ov, y0 - ov, h),
               e11 = V(x1 + ov, y1 + ov, h), e01 = V(x0 - ov, y1 + ov, h);
    const Vec3 r1 = V(r1x, ym, h + rh), r0 = V(r0x, ym, h + rh);
    Q(e00, e10, r1, r0, roof);
    T(e10, e11, r1, Mul(roof, 0.9f));
    T(e01, e00, r0, Mul(roof, 0.9f));
    Q(e01, e11, r1, r0, Mul(roof, 0.85f));
    tag = saved;
}

void Br::Flat(float x0, float y0, float x1, float y1, float h, Color top, Color wall) {
    Box(x0 - 0.01f, y0 - 0.01f, h, x1 + 0.01f, y1 + 0.01f, h + 0.045f, wall, top);
}

void Br::Battle(float x0, float y0, float x1, float h, int n, float mh, Color col) {
    // n merlons and n - 1 gaps share the width equally: 7 merlons over a width of 1 are each 1/13
    // wide.
    const float d = (x1 - x0) / (2 * n - 1);
    for (int i = 0; i < n; ++i) {
        Box(x0 + 2 * i * d, y0, h, x0 + (2 * i + 1) * d, y0 + 0.035f, h + mh, col, Mul(col, 1.05f));
    }
}

void Br::Awning(float x0, float x1, float yTop, float yOut, float hTop, float hLow, Color c1,
                Color c2, int n) {
    const float d = (x1 - x0) / n;
    for (int i = 0; i < n; ++i) {
        Q(V(x0 + i * d, yTop, hTop), V(x0 + (i + 1) * d, yTop, hTop),
          V(x0 + (i + 1) * d, yOut, hLow), V(x0 + i * d, yOut, hLow), i % 2 == 0 ? c1 : c2);
    }
}

void Br::Win(float x, float h, float w, float hh, float yf, Color glass, Color frame, Color shut,
             bool arch, bool shutters) {
    const float xL = x - w / 2, xR = x + w / 2, hTop = h + hh;
    // Each pane faces the front, which its wall hides from behind.
    const MB::Solid solid(mb, V(x, yf + 1, h));
    // The layers step towards the viewer, frame at 0.0016, glass at 0.004 and shutters at 0.0052
    // before the wall, so they do not fight over the same depth.
    if (frame.a > 0.5f && !coarse)
        FrontQ(xL - 0.016f, xR + 0.016f, yf - 0.0016f, h - 0.014f, hTop + 0.014f, frame);
    FrontQ(xL, xR, yf - 0.004f, h, hTop, glass);
    if (arch)
        T(V(xL, yf - 0.004f, hTop), V(xR, yf - 0.004f, hTop), V(x, yf - 0.004f, hTop + 0.45f * w),
          glass);
    if (shutters) {
        FrontQ(xL - 0.42f * w - 0.01f, xL - 0.01f, yf - 0.0052f, h, hTop, shut);
        FrontQ(xR + 0.01f, xR + 0.42f * w + 0.01f, yf - 0.0052f, h, hTop, shut);
    }
}

void Br::Facade(float x0, float x1, float yf, float h0, int floors, float fh, int cols,
                const CityStyle& st, bool door, bool lit, bool shutters) {
    const float c = (x1 - x0) / cols;
    const Color glass = lit ? Color{1, 0.86f, 0.45f, 1} : Color{0.16f, 0.19f, 0.27f, 1};
    for (int i = 0; i < floors; ++i) {
        for (int j = 0; j < cols; ++j) {
            const float x = x0 + c * (j + 0.5f);
            // A door needs an odd number of columns, to have a middle one: with 7 it takes column
            // 3. With an even number the request is dropped and windows fill the ground floor.
            if (cols % 2 == 1 && i == 0 && door && j == cols / 2) {
                Win(x, h0, 0.42f * c, 0.62f * fh, yf, st.door, st.trim, st.door, true, false);
            } else {
                Win(x, h0 + i * fh + 0.28f * fh, 0.3f * c, 0.46f * fh, yf, glass, st.trim,
                    st.shutter, i > 0, shutters);
            }
        }
    }
}

}  // namespace Korvane
