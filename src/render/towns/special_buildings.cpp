/*
 * Puts up a town's one-off structures from the boxes, tapered prisms, lamps and land tests of the
 * town builder `k`. A function fixes a world point, tests it for land, and places its parts by
 * offsets from that point with k.Rel or afresh with k.W. The builder carries state from call to
 * call: colours come out of the stream k.R, so adding or moving a draw changes what is built
 * later, k.skipped counts some of the buildings that found no land, and k.lighthouseDone lets a
 * single lighthouse lamp be lit.
 */
#include "render/towns/special_buildings.h"

#include "render/towns/shrines.h"

#include <cmath>

namespace Korvane::Towns {
namespace {

using LampKind = NightLights::Kind;
using Roof = MB::Roof;

}  // namespace

void SeaBastion(Sk& k, Vec2 pl, int kind) {
    const Vec2 c = k.W(pl.x, pl.y);
    // Near rather than Land, so a bastion may stand in the water while land lies within 0.8 of a
    // unit. The return comes before Jit, so a skipped bastion takes no colour from k.R.
    if (!k.Near(c, 0.8f)) {
        ++k.skipped;
        return;
    }
    const Color col = MB::Jit(k.stone, k.R, 0.04f);
    k.Cy(c, 5, 0.7f, 0, 0.62f, 0.42f, col);
    for (int i = 0; i < 10; ++i) {
        const float a = i * Pi / 5;
        k.BoxAt(c + (k.tx * std::cos(a) + k.ty * std::sin(a)) * (0.58f * k.s), 0.08f, 0.08f, 0.08f,
                col, col, Roof::Flat, 0, 0.42f);
    }
    const Vec2 q = k.Rel(c, 0, 0.2f);
    if (kind >= 2) {
        k.Cy(q, 8, 0.2f, 0.42f, 0.17f, 1.7f, Cc(0.94f, 0.92f, 0.86f));
        k.Cy(q, 8, 0.12f, 1.7f, 0.12f, 1.9f, Cc(1, 0.86f, 0.5f));
        k.Dm(q, 0.13f, 1.9f, k.roof, 8);
        // The lighthouse lamp goes to whichever is built first, a bastion of this kind or
        // Sk::Tower; the flag they share turns later ones into ordinary tower fires.
        if (k.lighthouse && !k.lighthouseDone) {
            k.L(LampKind::Lighthouse, q, 1.85f);
            k.lighthouseDone = true;
            return;
        }
        k.L(LampKind::TowerFire, q, 1.85f);
        return;
    }
    k.BoxAt(q, 0.36f, 0.36f, 0.75f, col, k.roof, Roof::Pyramid, 0.25f, 0.42f);
    k.L(LampKind::TowerFire, q, 1.2f);
}

void Ghats(Sk& k, float lx, float wU) {
    const Color col = Cc(0.8f, 0.7f, 0.56f);
    for (int i = 0; i < 4; ++i) {
        // The steps lie at ly 0.55, 0.3, 0.05 and -0.2 with heights 0.24, 0.18, 0.12 and 0.06. A
        // depth of 0.26 against a spacing of 0.25 laps them by 0.01, so no gap shows.
        const Vec2 p = k.W(lx, 0.55f - 0.25f * i);
        if (k.Near(p, 0.6f))
            k.BoxAt(p, wU, 0.26f, 0.06f * (3 - i) + 0.06f, col, col, Roof::Flat, 0);
    }
    for (const float side : {-0.5f, 0.5f}) {
        const Vec2 q = k.W(lx + side * wU, 0.85f);
        if (!Sk::Land(q)) continue;
        k.BoxAt(q, 0.22f, 0.22f, 0.28f, col, col, Roof::Flat, 0);
        k.Spire(q, 0.13f, 0.28f, 0.55f, Cc(0.84f, 0.56f, 0.4f), 4);
    }
}

void StiltHouse(Sk& k, Vec2 c) {
    if (!k.Near(c, 0.7f)) return;
    const Color walls = Cc(0.46f, 0.32f, 0.2f), posts = Cc(0.3f, 0.22f, 0.14f),
                thatch = Cc(0.62f, 0.55f, 0.3f);
    for (const auto& [x, y] :
         {std::pair{-0.22f, -0.18f}, {0.22f, -0.18f}, {-0.22f, 0.18f}, {0.22f, 0.18f}}) {
        k.Cy(k.Rel(c, x, y), 4, 0.03f, 0, 0.03f, 0.35f, posts);
    }
    k.BoxAt(c, 0.55f, 0.45f, 0.3f, walls, thatch, Roof::Gable, 0.3f, 0.35f);
}

void Gatehouse(Sk& k, Color flag, int kind, Color cPlaza) {
    const Color col = MB::Jit(k.stone, k.R, 0.03f);
    const Color dark = Cc(0.12f, 0.1f, 0.09f);
    const Color top{0.82f * col.r, 0.82f * col.g, 0.82f * col.b, 1};
    const Vec2 c = k.W(0, 0.4f);
    if (!Sk::Land(c)) {
        ++k.skipped;
        return;
    }
    const float a = kind < 2 ? 1.0f : 1.15f;
    const float b = 1.05f * a;
    k.BoxAt(c, 1.2f * a, 0.8f, b, col, top, Roof::Flat, 0);
    k.Battl(c, 1.2f * a, 0.8f, b, col);
    // The wall's face is at -0.4 and this slab reaches from -0.425 to -0.395, so the dark doorway
    // stands just proud of the stone instead of sharing its plane.
    k.BoxAt(k.Rel(c, 0, -0.41f), 0.42f, 0.03f, 0.55f, dark, dark, Roof::Flat, 0);
    for (const float side : {-0.8f, 0.8f}) {
        const Vec2 t = k.Rel(c, side * a, -0.05f);
        k.Cy(t, 10, 0.36f * a, 0, 0.34f * a, 1.45f * a, col);
        k.Cy(t, 10, 0.4f * a, 1.45f * a, 0.4f * a, 1.55f * a, col);
        k.Spire(t, 0.42f * a, 1.55f * a, 2.15f * a, k.roof, 10);
        k.Top(t, 2.15f * a);
    }
    const Vec2 c2 = k.W(0, -0.75f);
    k.BoxAt(c2, 1.3f * a, 0.6f, 0.62f, col, top, Roof::Flat, 0);
    k.Battl(c2, 1.3f * a, 0.6f, 0.62f, col);
    k.BoxAt(k.Rel(c2, 0, -0.31f), 0.38f, 0.03f, 0.42f, dark, dark, Roof::Flat, 0);
    for (const float side : {-0.66f, 0.66f}) {
        k.Cy(k.Rel(c2, side * a, -0.25f), 8, 0.16f, 0, 0.15f, 0.82f, col);
    }
    k.Square(0, -1.85f, 2.6f, 1.3f, 0.09f, cPlaza);
    // At 0.08 the road lies under the plaza's 0.09, which keeps the two surfaces apart where they
    // overlap, between -2.5 and -1.2.
    k.RibY(0, -4.8f, -1.2f, 1.0f, 0.08f, cPlaza);
    k.Banner(c, b + 0.1f, 0.7f, flag);
    for (const float side : {-0.3f, 0.3f})
        k.L(LampKind::Torch, k.Rel(c2, side, -0.36f), 0.4f);
}

void Arcade(Sk& k, float x0, float x1, float ly, float side, float hK) {
    const float len = x1 - x0;
    if (len < 0.4f) return;
    const float mid = (x0 + x1) / 2;
    const Vec2 c = k.W(mid, ly);
    if (!Sk::Land(c)) return;
    // Held in locals, wall first, since both draw from k.R and C++ does not fix the order in which
    // arguments are evaluated.
    const Color wall = k.Wl();
    const Color white = Cc(0.95f, 0.93f, 0.86f);
    const Color roof = k.Rf();
    k.BoxAt(c, len, 0.42f, 0.62f * hK, wall, roof, static_cast<Roof>(k.rk), k.rh);
    // A length of 1.3 gives m = 5, hence six columns 0.26 apart; the loop runs to m inclusive to
    // put one at each end.
    int m = RoundToInt(len / 0.26f);
    if (m < 3) m = 2;
    for (int i = 0; i <= m; ++i) {
        k.BoxAt(k.W(x0 + len * i / m, ly + 0.32f * side), 0.05f, 0.05f, 0.3f, white, white,
                Roof::Flat, 0);
    }
    k.BoxAt(k.W(mid, ly + 0.3f * side), len, 0.18f, 0.04f, white, roof, Roof::Flat, 0, 0.3f);
    k.Windows(c, len, 0.42f, 0.62f * hK);
}

void Villa(Sk& k, PortElem e, Vec2 pl, bool estate, float su) {
    const Vec2 c = k.W(pl.x, pl.y);
    if (!Sk::Land(c)) {
        ++k.skipped;
        return;
    }
    k.Rec2(e, c, false);
    const Color green = Cc(0.36f, 0.52f, 0.26f);
    const Color drawn = k.Wl();
    const Color pale = Cc(0.95f, 0.93f, 0.88f);
    const Color wall{(drawn.r + pale.r) / 2, (drawn.g + pale.g) / 2, (drawn.b + pale.b) / 2,
                     (drawn.a + pale.a) / 2};
    if (estate) {
        k.Patch(k.Rel(c, -0.95f, 0.7f), 1.3f, 1.0f, 0.05f, Cc(0.82f, 0.72f, 0.38f));
        k.Patch(k.Rel(c, 0.85f, 0.75f), 1.2f, 1.1f, 0.05f, green);
        k.BoxAt(c, 0.8f, 0.55f, 0.5f, wall, k.roof, static_cast<Roof>(k.rk), k.rh);
        k.BoxAt(k.Rel(c, 0.72f, -0.1f), 0.6f, 0.45f, 0.42f, k.wood, k.roof2, Roof::Gable, 0.25f);
        k.Windows(c, 0.8f, 0.55f, 0.5f);
        return;
    }
    k.Patch(k.Rel(c, 0, 0.1f), 2, 1.4f, 0.06f, green);
    k.BoxAt(c, 1, 0.62f, 0.72f, wall, k.roof, Roof::Pyramid, 0.26f);
    for (const float side : {-0.66f, 0.66f}) {
        k.BoxAt(k.Rel(c, side, 0.12f), 0.36f, 0.52f, 0.5f, wall, k.roof2, Roof::Pyramid, 0.2f);
    }
    for (const auto& [x, y] :
         {std::pair{-0.85f, -0.55f}, {0.85f, -0.55f}, {-0.85f, 0.7f}, {0.85f, 0.7f}}) {
        const Vec2 q = k.Rel(c, x, y);
        // Each corner is tested by itself, so a villa at the water's edge loses single trees
        // rather than the whole garden.
        if (Sk::Land(q)) TreeS(k.mb, q, k.Foot(q, 0.2f * su), k.R, false, su * 0.2f);
    }
    k.Windows(c, 1, 0.62f, 0.72f);
}

}  // namespace Korvane::Towns
