/*
 * Draws the landmarks that mark out certain towns, from simple solids placed in the town's own
 * frame. Signature tests the shrine and crest sites for land and passes the result to the chosen
 * set, whose parts mostly stand or fall by tests of their own. A set turns site coordinates into
 * map points, draws through Pen, and adds the ground of some of its parts to `res`. The result is
 * true when the set put its main building on the shrine site. Ring and TorreDelOro work on the kit
 * directly, so other code can use them as well.
 */
#include "render/towns/signatures.h"

#include "render/towns/shrines.h"
#include "render/towns/special_buildings.h"

#include <cmath>

namespace Korvane::Towns {
namespace {

using LampKind = NightLights::Kind;
using Roof = MB::Roof;

const Color Gold = Cc(0.94f, 0.78f, 0.28f);
const Color Dark = Cc(0.12f, 0.1f, 0.09f);
const Color White = Cc(0.95f, 0.93f, 0.88f);
const Color Slate = Cc(0.46f, 0.5f, 0.55f);

// The notation of the sets: boxes are flat unless a roof is given, and stand on the ground
// unless lifted.
struct Pen {
    // A reference, so a Pen changes the caller's kit and must not outlive it.
    Sk& k;

    void Box(Vec2 p, float w, float d, float h, Color c, float lift = 0) {
        k.BoxAt(p, w, d, h, c, c, Roof::Flat, 0, lift);
    }
    void Box(Vec2 p, float w, float d, float h, Color walls, Color top, Roof roof, float rh,
             float lift = 0) {
        k.BoxAt(p, w, d, h, walls, top, roof, rh, lift);
    }
    // Its long side inland.
    void BoxR(Vec2 p, float w, float d, float h, Color walls, Color top, Roof roof, float rh,
              float lift = 0) {
        // A quarter turn from the town's rotation: `w` now runs inland and `d` along the shore.
        // The churches use it for naves that lie behind their fronts.
        k.BxR(p, w, d, h, k.rot + Pi / 2, walls, top, roof, rh, lift);
    }
    // Takes both radii and then both heights, while the kit wants each radius with its height. A
    // top radius of 0 gives a point, and four sides a square pier or roof.
    void Cyl(Vec2 p, int n, float r0, float r1, float h0, float h1, Color c, float turn = 0) {
        k.Cy(p, n, r0, h0, r1, h1, c, turn);
    }
    void Dome(Vec2 p, float r, float h0, int n, Color c) { k.Dm(p, r, h0, c, n); }
    void Spire(Vec2 p, int n, float r, float h0, float h1, Color c) { k.Spire(p, r, h0, h1, c, n); }
    void Battl(Vec2 p, float w, float d, float h, Color c) { k.Battl(p, w, d, h, c); }
    Vec2 At(Vec2 p, float dx, float dy) const { return k.Rel(p, dx, dy); }
};

// Four parts that do not depend on each other: the river tower, the long front, the church and the
// castle. Only the church sets `done`; the first two test their own ground, and `a` and `b` answer
// for the others.
void Lisbon(Pen& pen, const SigSites& sites, bool a, bool b, std::vector<Reserved>& res,
            bool& done) {
    Sk& k = pen.k;
    const Vec2 F = k.W(sites.bastion.x, 0.15f);
    if (k.Near(F, 1.2f)) {
        const Color L = Cc(0.9f, 0.86f, 0.76f);
        pen.Cyl(F, 6, 0.62f, 0.6f, 0, 0.42f, L);
        // Ten merlons a fifth of pi apart, on top of the platform at 0.42. Their ring of 0.56 lies
        // inside the platform's upper radius of 0.6. The offset is built from the bare axes, so it
        // has to be scaled by `k.s` here.
        for (int i = 0; i < 10; ++i) {
            const float an = i * Pi / 5;
            pen.Box(F + (k.tx * std::cos(an) + k.ty * std::sin(an)) * (0.56f * k.s), 0.08f, 0.08f,
                    0.08f, L, 0.42f);
        }
        for (const float x : {-0.45f, 0.45f}) {
            pen.Cyl(pen.At(F, x, -0.3f), 6, 0.07f, 0.07f, 0.42f, 0.62f, L);
            pen.Dome(pen.At(F, x, -0.3f), 0.08f, 0.62f, 6, L);
        }
        const Vec2 T = pen.At(F, 0, 0.36f);
        // Stands on the platform: 0.42 + 1.45 = 1.87, the height at which the battlements and the
        // small roof are set.
        pen.Box(T, 0.5f, 0.5f, 1.45f, L, 0.42f);
        pen.Battl(T, 0.5f, 0.5f, 1.87f, L);
        for (const auto& [x, y] :
             {std::pair{-0.25f, -0.25f}, {0.25f, -0.25f}, {-0.25f, 0.25f}, {0.25f, 0.25f}}) {
            pen.Cyl(pen.At(T, x, y), 6, 0.06f, 0.06f, 1.6f, 1.95f, L);
            pen.Dome(pen.At(T, x, y), 0.07f, 1.95f, 6, L);
        }
        pen.Box(T, 0.28f, 0.28f, 0.2f, L, L, Roof::Pyramid, 0.12f, 1.87f);
        k.Top(T, 2.2f);
        k.L(LampKind::TowerFire, T, 2.0f);
    }
    const Vec2 Fr = k.W(sites.front.x, sites.front.y);
    if (Sk::Land(Fr)) {
        const Color B = Cc(0.93f, 0.88f, 0.76f);
        const float w = 3.2f * sites.g;
        pen.Box(Fr, w, 0.7f, 0.72f, B, k.roof, Roof::Pyramid, 0.16f);
        // The nearest whole number of gaps, so that a post stands at both ends of any width. At
        // `g` = 1 the front is 3.2 wide, which gives 13 gaps of 0.246 and 14 posts.
        const int n = RoundToInt(w / 0.24f);
        for (int i = 0; i <= n; ++i)
            pen.Box(pen.At(Fr, w * i / n - w / 2, -0.42f), 0.05f, 0.05f, 0.34f, White);
        pen.Box(pen.At(Fr, 0, -0.42f), w, 0.14f, 0.04f, B, 0.34f);
        const Vec2 corner = pen.At(Fr, w / 2 + 0.38f, -0.05f);
        pen.Box(corner, 0.7f, 0.75f, 1.25f, B, Cc(0.34f, 0.38f, 0.44f), Roof::Pyramid, 0.5f);
        k.Top(corner, 1.75f);
        k.Windows(Fr, w, 0.7f, 0.72f);
        // The site is stored in town coordinates, not as the map point `Fr`. The reach grows with
        // the front: 1.6 + 0.6 = 2.2 at `g` = 1.
        res.push_back({sites.front, w / 2 + 0.6f});
    }
    if (a) {
        const Vec2 S = k.W(sites.shrine.x, sites.shrine.y);
        const Color M = Cc(0.86f, 0.8f, 0.68f);
        pen.BoxR(pen.At(S, 0, 0.55f), 1.5f, 0.95f, 0.85f, M, k.roof, Roof::Gable, 0.35f);
        for (const float x : {-0.4f, 0.4f}) {
            pen.Box(pen.At(S, x, -0.3f), 0.42f, 0.42f, 1.55f, M);
            pen.Battl(pen.At(S, x, -0.3f), 0.42f, 0.42f, 1.55f, M);
        }
        pen.Box(pen.At(S, 0, -0.3f), 0.4f, 0.3f, 1.05f, M);
        // The front block's face is at -0.3 - 0.15 = -0.45. This thin dark panel fills -0.47 to
        // -0.45 and so lies on the face as a doorway.
        pen.Box(pen.At(S, 0, -0.46f), 0.18f, 0.02f, 0.32f, Dark);
        done = true;
    }
    if (b) {
        const Vec2 C = k.W(sites.crest.x, sites.crest.y);
        // Castle takes the site in town coordinates, while Ring and Top take the map point `C`.
        k.Castle(sites.crest.x, sites.crest.y);
        Ring(k, C, 1.7f, 1.25f, 8, 0.75f);
        k.Top(C, 1.65f);
    }
}

// The cathedral needs land at the shrine site, the garden tests its own spot, and TorreDelOro is
// left out when `cont` is set. Only the cathedral sets `done`.
void Seville(Pen& pen, const SigSites& sites, bool cont, bool a, std::vector<Reserved>& res,
             bool& done) {
    Sk& k = pen.k;
    if (a) {
        const Vec2 S = k.W(sites.shrine.x, sites.shrine.y);
        const Vec2 K = pen.At(S, -0.35f, 0.45f);
        const Color A = Cc(0.86f, 0.78f, 0.62f);
        pen.Box(K, 1.7f, 2.1f, 1.0f, A);
        pen.BoxR(K, 2.1f, 0.7f, 0.35f, A, Cc(0.72f, 0.62f, 0.48f), Roof::Gable, 0.25f, 1.0f);
        // The first five pinnacles stand along one long side and the other five along the opposite
        // one. The remainder sets the place on the side, from -0.95 to 0.93 in steps of 0.47.
        for (int i = 0; i < 10; ++i) {
            pen.Spire(pen.At(K, i < 5 ? -0.85f : 0.85f, (i % 5) * 0.47f - 0.95f), 4, 0.05f, 1.0f,
                      1.38f, A);
        }
        pen.Cyl(K, 8, 0.28f, 0.28f, 1.35f, 1.55f, A);
        pen.Dome(K, 0.28f, 1.55f, 8, Cc(0.62f, 0.66f, 0.7f));
        const Vec2 G = pen.At(S, 0.95f, -0.35f);
        const Color light = Cc(0.95f, 0.92f, 0.84f);
        // The bell tower is a stack in which each lift is the sum of the heights below: 2.9, then
        // 3.45, 3.77 and 3.99. A change to the shaft has to be carried through to the spire and to
        // Top.
        pen.Box(G, 0.5f, 0.5f, 2.9f, Cc(0.8f, 0.58f, 0.42f));
        pen.Battl(G, 0.5f, 0.5f, 2.9f, light);
        pen.Box(G, 0.42f, 0.42f, 0.55f, light, 2.9f);
        pen.Box(pen.At(G, 0, -0.215f), 0.2f, 0.02f, 0.3f, Dark, 3.0f);
        pen.Box(G, 0.32f, 0.32f, 0.32f, light, 3.45f);
        pen.Box(G, 0.22f, 0.22f, 0.22f, light, 3.77f);
        pen.Dome(G, 0.12f, 3.99f, 8, Cc(0.88f, 0.82f, 0.6f));
        pen.Spire(G, 4, 0.035f, 4.12f, 4.45f, Gold);
        k.Top(G, 4.45f);
        done = true;
    }
    // The palace garden stands on its own ground, whether or not the cathedral does.
    const Vec2 Q = pen.At(k.W(sites.shrine.x, sites.shrine.y), -2.5f, 0.3f);
    if (Sk::Land(Q)) {
        Ring(k, Q, 1.0f, 0.85f, 4, 0.62f);
        pen.Box(pen.At(Q, 0, 0.15f), 1.0f, 0.6f, 0.62f, Cc(0.93f, 0.86f, 0.7f), k.roof, Roof::Gable,
                0.2f);
        k.Patch(pen.At(Q, 0, -0.5f), 1.4f, 0.5f, 0.07f, Cc(0.34f, 0.52f, 0.26f));
        // The palms stand on the ground at their own spots. They draw from the kit's own random
        // numbers, so a change in their count alters what the town draws from them afterwards.
        for (int i = 0; i < 3; ++i) {
            const Vec2 at = pen.At(Q, 0.5f * i - 0.5f, -0.5f);
            TreeS(k.mb, at, k.Foot(at, 0.1f * k.s), k.R, true, 0.18f * k.s);
        }
        res.push_back({{sites.shrine.x - 2.5f, sites.shrine.y + 0.3f}, 1.3f});
    }
    if (!cont) TorreDelOro(k, k.W(sites.bastion.x, 0.5f));
}

void London(Pen& pen, const SigSites& sites, bool a, bool b, bool& done) {
    Sk& k = pen.k;
    if (b) {
        const Vec2 C = k.W(sites.crest.x, sites.crest.y);
        const Color A = Cc(0.9f, 0.88f, 0.82f);
        pen.Box(C, 1.1f, 0.95f, 1.35f, A);
        pen.Battl(C, 1.1f, 0.95f, 1.35f, A);
        // Three corners get square turrets; the fourth, at (0.5, 0.42), is left for the round one
        // below.
        for (const auto& [x, y] : {std::pair{-0.5f, -0.42f}, {0.5f, -0.42f}, {-0.5f, 0.42f}}) {
            const Vec2 t = pen.At(C, x, y);
            pen.Box(t, 0.24f, 0.24f, 1.75f, A);
            pen.Dome(t, 0.15f, 1.75f, 8, Slate);
            pen.Spire(t, 4, 0.025f, 1.9f, 2.1f, Gold);
        }
        const Vec2 round = pen.At(C, 0.5f, 0.42f);
        pen.Cyl(round, 10, 0.15f, 0.15f, 0, 1.8f, A);
        pen.Dome(round, 0.16f, 1.8f, 8, Slate);
        pen.Spire(round, 4, 0.025f, 1.9f, 2.1f, Gold);
        Ring(k, C, 1.45f, 1.25f, 8, 0.7f);
        k.Top(C, 1.45f);
    }
    if (a) {
        const Vec2 S = k.W(sites.shrine.x, sites.shrine.y);
        const Color M = Cc(0.78f, 0.75f, 0.68f);
        // The nave runs inland from -0.8 to 2.0 and the transept crosses it at 0.9 with the same
        // height and roof, so the two ridges meet under the tower.
        pen.BoxR(pen.At(S, 0, 0.6f), 2.8f, 0.75f, 0.95f, M, Slate, Roof::Gable, 0.38f);
        const Vec2 T = pen.At(S, 0, 0.9f);
        pen.Box(T, 2.0f, 0.7f, 0.95f, M, Slate, Roof::Gable, 0.38f);
        pen.Box(T, 0.55f, 0.55f, 1.9f, M);
        pen.Battl(T, 0.55f, 0.55f, 1.9f, M);
        for (const auto& [x, y] :
             {std::pair{-0.25f, -0.25f}, {0.25f, -0.25f}, {-0.25f, 0.25f}, {0.25f, 0.25f}}) {
            pen.Spire(pen.At(T, x, y), 4, 0.04f, 1.9f, 2.25f, M);
        }
        // Starts on the tower's top at 1.9, between the four corner pinnacles, and at 5.2 is the
        // highest point of this set.
        pen.Spire(T, 8, 0.26f, 1.9f, 5.2f, Slate);
        done = true;
    }
}

// The two towns differ in their church, chosen by `antwerp`, and share the small brick building
// with round towers at `pc`. That one has its own land test and does not affect `done`.
void LowCountries(Pen& pen, const SigSites& sites, bool antwerp, bool a, bool& done) {
    Sk& k = pen.k;
    const Color R = Cc(0.32f, 0.34f, 0.38f);
    if (a) {
        const Vec2 S = k.W(sites.shrine.x, sites.shrine.y);
        if (antwerp) {
            const Color A = Cc(0.82f, 0.8f, 0.74f);
            pen.BoxR(pen.At(S, 0, 0.75f), 2.0f, 1.0f, 0.95f, A, R, Roof::Gable, 0.42f);
            const Vec2 T = pen.At(S, 0.3f, -0.4f);
            pen.Box(T, 0.6f, 0.6f, 2.2f, A);
            for (const auto& [x, y] :
                 {std::pair{-0.28f, -0.28f}, {0.28f, -0.28f}, {-0.28f, 0.28f}, {0.28f, 0.28f}}) {
                pen.Spire(pen.At(T, x, y), 4, 0.05f, 2.2f, 2.6f, A);
            }
            // The tower narrows in stages that meet end to end: 2.2 to 2.95, to 3.45, to 4.7, and
            // the gilt tip to 4.85.
            pen.Cyl(T, 8, 0.29f, 0.27f, 2.2f, 2.95f, A);
            pen.Cyl(T, 8, 0.21f, 0.17f, 2.95f, 3.45f, A);
            pen.Spire(T, 8, 0.17f, 3.45f, 4.7f, A);
            pen.Spire(T, 4, 0.02f, 4.7f, 4.85f, Gold);
            // The front's other tower, kept at 1.5 under its roof while its neighbour's square
            // part alone rises to 2.2, so the front is uneven.
            pen.Box(pen.At(S, -0.4f, -0.4f), 0.5f, 0.5f, 1.5f, A, R, Roof::Pyramid, 0.25f);
        } else {
            const Color A = Cc(0.7f, 0.6f, 0.5f), D = Cc(0.3f, 0.26f, 0.22f);
            pen.BoxR(pen.At(S, 0, 0.7f), 1.8f, 1.1f, 0.8f, A, R, Roof::Gable, 0.45f);
            const Vec2 T = pen.At(S, 0, -0.35f);
            pen.Box(T, 0.45f, 0.45f, 1.4f, A);
            pen.Cyl(T, 8, 0.2f, 0.18f, 1.4f, 1.95f, D);
            pen.Cyl(T, 8, 0.14f, 0.12f, 1.95f, 2.35f, D);
            pen.Dome(T, 0.12f, 2.35f, 8, D);
            pen.Spire(T, 6, 0.06f, 2.5f, 3.2f, D);
        }
        done = true;
    }
    const Vec2 P = k.W(sites.pc.x, sites.pc.y);
    // Leaves the function late enough that `done` is already set for the church.
    if (!Sk::Land(P)) return;
    const Color B = Cc(0.62f, 0.34f, 0.24f);
    pen.Box(P, 0.9f, 0.7f, 0.7f, B, R, Roof::Pyramid, 0.25f);
    for (const auto& [x, y] :
         {std::pair{-0.45f, -0.35f}, {0.45f, -0.35f}, {-0.45f, 0.35f}, {0.45f, 0.35f}}) {
        pen.Cyl(pen.At(P, x, y), 8, 0.15f, 0.15f, 0, 0.95f, B);
        pen.Spire(pen.At(P, x, y), 8, 0.18f, 0.95f, 1.4f, R);
    }
    pen.Cyl(pen.At(P, 0, 0.1f), 8, 0.12f, 0.12f, 0.7f, 1.25f, B);
    pen.Spire(pen.At(P, 0, 0.1f), 8, 0.15f, 1.25f, 1.8f, R);
}

void Venice(Pen& pen, const SigSites& sites, bool a, std::vector<Reserved>& res, bool& done) {
    Sk& k = pen.k;
    if (a) {
        const Vec2 S = k.W(sites.shrine.x, sites.shrine.y);
        const Color A = Cc(0.88f, 0.82f, 0.74f);
        pen.Box(S, 1.5f, 1.5f, 0.78f, A);
        for (int i = 0; i < 5; ++i)
            pen.Box(pen.At(S, 0.28f * i - 0.56f, -0.76f), 0.16f, 0.02f, 0.4f, Dark);
        pen.Cyl(S, 10, 0.3f, 0.3f, 0.78f, 0.95f, A);
        pen.Dome(S, 0.34f, 0.95f, 10, Slate);
        pen.Spire(S, 4, 0.04f, 1.34f, 1.55f, Gold);
        // With the large dome in the middle, these four make a cross of five. Each stands on a low
        // drum from the roof at 0.78 to 0.9.
        for (const auto& [x, y] :
             {std::pair{-0.62f, 0.0f}, {0.62f, 0.0f}, {0.0f, -0.62f}, {0.0f, 0.62f}}) {
            const Vec2 d = pen.At(S, x, y);
            pen.Cyl(d, 8, 0.22f, 0.22f, 0.78f, 0.9f, A);
            pen.Dome(d, 0.25f, 0.9f, 8, Slate);
            pen.Spire(d, 4, 0.03f, 1.18f, 1.35f, Gold);
        }
        done = true;
    }
    // The bell tower stands beside the `pc` site and not on it, so it is this shifted point that
    // is tested for land.
    const Vec2 B = k.W(sites.pc.x - 0.65f, sites.pc.y + 0.25f);
    if (Sk::Land(B)) {
        const Color K = Cc(0.72f, 0.4f, 0.3f);
        pen.Box(B, 0.42f, 0.42f, 2.7f, K);
        pen.Box(B, 0.44f, 0.44f, 0.45f, White, 2.7f);
        pen.Box(pen.At(B, 0, -0.225f), 0.24f, 0.02f, 0.3f, Dark, 2.76f);
        pen.Box(B, 0.38f, 0.38f, 0.32f, K, 3.15f);
        // A four-sided cone is a pyramid, and the turn of pi / 4 lines its edges up with the
        // tower. Its radius is measured to the corners: 0.27 * 0.707 = 0.19, half of the 0.38
        // block below.
        pen.Cyl(B, 4, 0.27f, 0, 3.47f, 4.35f, Cc(0.38f, 0.58f, 0.48f), Pi / 4);
        pen.Spire(B, 4, 0.03f, 4.35f, 4.55f, Gold);
        k.Top(B, 4.0f);
    }
    const Vec2 Fr = k.W(sites.front.x, sites.front.y);
    if (!Sk::Land(Fr)) return;
    const float w = 2.6f * sites.g, h = w / 2;
    const Color V = Cc(0.96f, 0.94f, 0.9f);
    pen.Box(Fr, w, 1.1f, 1.0f, Cc(0.93f, 0.8f, 0.74f), Cc(0.7f, 0.4f, 0.32f), Roof::Pyramid, 0.12f);
    // The lower arcade has posts about 0.2 apart and the upper one about 0.12. At a width of 2.6
    // that makes 13 and 22 gaps, each with a post more than gaps, so both rows end flush with the
    // front.
    const int n = RoundToInt(w / 0.2f);
    for (int i = 0; i <= n; ++i)
        pen.Box(pen.At(Fr, w * i / n - h, -0.6f), 0.07f, 0.07f, 0.32f, V);
    pen.Box(pen.At(Fr, 0, -0.6f), w, 0.14f, 0.04f, V, 0.32f);
    const int m = RoundToInt(w / 0.12f);
    for (int i = 0; i <= m; ++i)
        pen.Box(pen.At(Fr, w * i / m - h, -0.58f), 0.035f, 0.035f, 0.24f, V, 0.36f);
    pen.Box(pen.At(Fr, 0, -0.58f), w, 0.12f, 0.04f, V, 0.6f);
    // Half a step in from each end: the nine pinnacles stand in the middle of ninths of the width,
    // not on its edges.
    for (int i = 0; i < 9; ++i)
        pen.Spire(pen.At(Fr, w * (i + 0.5f) / 9 - h, -0.52f), 4, 0.03f, 1.0f, 1.12f, V);
    k.Windows(Fr, w, 1.1f, 1.0f);
    k.Top(pen.At(Fr, h - 0.2f, 0), 1.12f);
    res.push_back({sites.front, h + 0.3f});
}

void Genoa(Pen& pen, const SigSites& sites, bool a, bool& done) {
    Sk& k = pen.k;
    const Vec2 L = k.W(sites.bastion.x, 0.3f);
    if (k.Near(L, 1.0f)) {
        const Color A = Cc(0.92f, 0.9f, 0.84f);
        pen.Cyl(L, 7, 0.5f, 0.42f, 0, 0.28f, Cc(0.55f, 0.52f, 0.48f));
        // The lighthouse is built in two shafts: 0.28 + 2.0 = 2.28, and 1.1 more makes 3.38. The
        // lamp at 3.5 sits inside the lantern, which runs from 3.38 to 3.62.
        pen.Box(L, 0.42f, 0.42f, 2.0f, A, 0.28f);
        pen.Battl(L, 0.42f, 0.42f, 2.28f, A);
        pen.Box(L, 0.34f, 0.34f, 1.1f, A, 2.28f);
        pen.Battl(L, 0.34f, 0.34f, 3.38f, A);
        pen.Cyl(L, 8, 0.12f, 0.12f, 3.38f, 3.62f, Cc(1, 0.86f, 0.5f));
        pen.Dome(L, 0.13f, 3.62f, 8, Cc(0.36f, 0.4f, 0.46f));
        k.L(LampKind::Lighthouse, L, 3.5f);
        // Noted only when the lighthouse really stands, that is, when its spot passed the Near
        // test.
        k.lighthouseDone = true;
    }
    if (!a) return;
    const Vec2 S = k.W(sites.shrine.x, sites.shrine.y);
    const Color W = Cc(0.94f, 0.93f, 0.88f), N = Cc(0.22f, 0.22f, 0.24f);
    // Six courses of 0.15 in turn light and dark make walls 0.9 high. The roof then rides on a
    // slab 0.01 thick at that height, as the courses are flat boxes.
    for (int i = 0; i < 6; ++i) {
        const Color c = i % 2 == 0 ? W : N;
        pen.BoxR(pen.At(S, 0, 0.55f), 1.5f, 0.9f, 0.15f, c, c, Roof::Flat, 0, 0.15f * i);
    }
    pen.BoxR(pen.At(S, 0, 0.55f), 1.5f, 0.9f, 0.01f, W, k.roof, Roof::Gable, 0.3f, 0.9f);
    for (int i = 0; i < 3; ++i)
        pen.Box(pen.At(S, 0.28f * i - 0.28f, -0.21f), 0.14f, 0.02f, 0.34f, Dark);
    const Vec2 T = pen.At(S, 0.55f, -0.25f);
    // Striped like the nave: eight blocks of 0.25 reach 2.0, where the pointed roof begins.
    for (int i = 0; i < 8; ++i)
        pen.Box(T, 0.3f, 0.3f, 0.25f, i % 2 == 0 ? W : N, 0.25f * i);
    pen.Cyl(T, 4, 0.2f, 0, 2.0f, 2.45f, Cc(0.4f, 0.44f, 0.48f), Pi / 4);
    done = true;
}

// Three groups: the mosque on `a`, the round tower on its own land test, and the palace on `b`.
// The palace comes last, since the function leaves there when the crest is no land.
void Istanbul(Pen& pen, const SigSites& sites, bool a, bool b, std::vector<Reserved>& res,
              bool& done) {
    Sk& k = pen.k;
    if (a) {
        const Vec2 S = k.W(sites.shrine.x, sites.shrine.y);
        const Color A = Cc(0.92f, 0.9f, 0.86f);
        pen.Box(S, 1.9f, 1.9f, 0.6f, A);
        pen.Cyl(S, 16, 0.66f, 0.66f, 0.6f, 0.82f, A);
        pen.Dome(S, 0.72f, 0.82f, 16, Slate);
        pen.Spire(S, 4, 0.04f, 1.65f, 1.85f, Gold);
        // These two domes start on the flat roof and run partly into the drum, so they read as
        // half domes leaning on the great one.
        for (const float y : {-0.72f, 0.72f})
            pen.Dome(pen.At(S, 0, y), 0.5f, 0.6f, 12, Slate);
        for (const auto& [x, y] :
             {std::pair{-0.68f, -0.68f}, {0.68f, -0.68f}, {-0.68f, 0.68f}, {0.68f, 0.68f}}) {
            pen.Dome(pen.At(S, x, y), 0.24f, 0.6f, 8, Slate);
        }
        pen.Box(pen.At(S, 0, -1.2f), 1.9f, 0.45f, 0.35f, A);
        for (int i = 0; i < 5; ++i)
            pen.Dome(pen.At(S, 0.35f * i - 0.7f, -1.2f), 0.14f, 0.35f, 6, Slate);
        // The minarets stand free of the hall, whose walls end at 0.95. The two wider rings at 1.6
        // and 2.4 are their balconies.
        for (const auto& [x, y] :
             {std::pair{-1.25f, -1.25f}, {1.25f, -1.25f}, {-1.25f, 1.15f}, {1.25f, 1.15f}}) {
            const Vec2 m = pen.At(S, x, y);
            pen.Cyl(m, 8, 0.09f, 0.07f, 0, 3.0f, A);
            pen.Cyl(m, 8, 0.13f, 0.13f, 1.6f, 1.66f, A);
            pen.Cyl(m, 8, 0.12f, 0.12f, 2.4f, 2.46f, A);
            pen.Spire(m, 8, 0.08f, 3.0f, 3.55f, Slate);
        }
        k.Top(S, 1.85f);
        done = true;
    }
    const Vec2 Gt = k.W(sites.flankR.x, sites.flankR.y);
    if (Sk::Land(Gt)) {
        const Color stone = Cc(0.8f, 0.74f, 0.62f);
        pen.Cyl(Gt, 12, 0.33f, 0.31f, 0, 2.0f, stone);
        pen.Cyl(Gt, 12, 0.37f, 0.37f, 2.0f, 2.07f, stone);
        pen.Cyl(Gt, 12, 0.3f, 0.3f, 2.07f, 2.35f, Cc(0.86f, 0.82f, 0.74f));
        pen.Spire(Gt, 12, 0.35f, 2.35f, 3.05f, Slate);
        res.push_back({sites.flankR, 0.6f});
    }
    if (!b) return;
    const Vec2 C = k.W(sites.crest.x, sites.crest.y);
    const Color P = Cc(0.93f, 0.91f, 0.86f);
    pen.Box(C, 2.2f, 1.2f, 0.42f, P, Slate, Roof::Pyramid, 0.12f);
    for (int i = 0; i < 3; ++i)
        pen.Dome(pen.At(C, 0.7f * i - 0.7f, -0.2f), 0.16f, 0.5f, 8, Slate);
    const Vec2 T = pen.At(C, 0.75f, -0.25f);
    pen.Box(T, 0.3f, 0.3f, 1.4f, P);
    pen.Cyl(T, 8, 0.17f, 0.17f, 1.4f, 1.6f, P);
    pen.Spire(T, 8, 0.2f, 1.6f, 2.15f, Slate);
    k.Top(T, 2.15f);
    // A row of small domes, each with a chimney that starts at 0.52, the dome's foot at 0.42 plus
    // its radius of 0.1.
    for (int i = 0; i < 6; ++i) {
        const Vec2 ch = pen.At(C, 0.3f * i - 0.9f, 0.5f);
        pen.Dome(ch, 0.1f, 0.42f, 6, Slate);
        pen.Cyl(ch, 4, 0.03f, 0.03f, 0.52f, 0.72f, P);
    }
    Ring(k, C, 1.5f, 1.15f, 6, 0.6f);
}

// Does not set `done`, as nothing here takes the shrine site itself: the two small mosques stand
// 1.9 to either side of it. Each is tested alone, so one may be built without the other.
void Alexandria(Pen& pen, const SigSites& sites, std::vector<Reserved>& res) {
    Sk& k = pen.k;
    const Vec2 F = k.W(sites.bastion.x, 0.4f);
    if (k.Near(F, 1.0f)) {
        const Color A = Cc(0.88f, 0.8f, 0.62f);
        // With four corners the ring is a rectangle. They lie at 0.707 of the radii, about (0.78,
        // 0.64), outside the keep's half width of 0.5.
        Ring(k, F, 1.1f, 0.9f, 4, 0.62f);
        pen.Box(F, 1.0f, 1.0f, 0.9f, A);
        pen.Battl(F, 1.0f, 1.0f, 0.9f, A);
        for (const auto& [x, y] :
             {std::pair{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}}) {
            pen.Cyl(pen.At(F, x, y), 8, 0.17f, 0.17f, 0, 1.08f, A);
        }
        pen.Cyl(F, 8, 0.07f, 0.06f, 0.9f, 1.7f, A);
        pen.Dome(F, 0.07f, 1.7f, 6, A);
        k.Top(F, 1.1f);
        k.L(LampKind::TowerFire, F, 1.2f);
    }
    for (const float dx : {-1.9f, 1.9f}) {
        // Kept in town coordinates for `res`, with `m` as the same spot on the map for drawing.
        const Vec2 local{sites.shrine.x + dx, sites.shrine.y + 0.7f};
        const Vec2 m = k.W(local.x, local.y);
        if (!Sk::Land(m)) continue;
        const Color M = Cc(0.9f, 0.82f, 0.64f), D = Cc(0.84f, 0.76f, 0.6f);
        pen.Box(m, 0.6f, 0.6f, 0.62f, M);
        // The pointed dome is made of rings whose radii meet, 0.25, 0.25, 0.2 and 0.1, and a spire
        // that starts from the last.
        pen.Cyl(m, 12, 0.25f, 0.25f, 0.62f, 0.85f, M);
        pen.Cyl(m, 12, 0.25f, 0.2f, 0.85f, 1.15f, D);
        pen.Cyl(m, 12, 0.2f, 0.1f, 1.15f, 1.42f, D);
        pen.Spire(m, 12, 0.1f, 1.42f, 1.62f, D);
        const Vec2 mi = pen.At(m, 0.42f, -0.3f);
        pen.Box(mi, 0.16f, 0.16f, 0.85f, M);
        pen.Cyl(mi, 8, 0.075f, 0.075f, 0.85f, 1.35f, M);
        pen.Cyl(mi, 8, 0.055f, 0.055f, 1.35f, 1.7f, M);
        pen.Dome(mi, 0.06f, 1.7f, 6, M);
        res.push_back({local, 0.6f});
    }
}

// Has no land test, so the caller must make sure that the shrine site is on land. The same holds
// for Calicut and Malacca.
void Goa(Pen& pen, const SigSites& sites) {
    Sk& k = pen.k;
    const Vec2 S = k.W(sites.shrine.x, sites.shrine.y);
    const Color W = Cc(0.97f, 0.96f, 0.92f);
    pen.BoxR(pen.At(S, 0, 0.55f), 1.4f, 0.95f, 0.9f, W, k.roof, Roof::Gable, 0.32f);
    const Vec2 Fa = pen.At(S, 0, -0.2f);
    // The front rises in three narrowing steps, to 1.25, 1.57 and 1.79, and the slim post on top
    // ends at 1.99, the height given to Top.
    pen.Box(Fa, 1.35f, 0.1f, 1.25f, W);
    pen.Box(Fa, 0.7f, 0.1f, 0.32f, W, 1.25f);
    pen.Box(Fa, 0.32f, 0.1f, 0.22f, W, 1.57f);
    pen.Box(Fa, 0.03f, 0.03f, 0.2f, Dark, 1.79f);
    for (int i = 0; i < 3; ++i) {
        const Vec2 o = pen.At(Fa, 0.36f * i - 0.36f, -0.06f);
        // The middle opening is the door and starts on the ground; the two beside it are windows
        // lifted to 0.62.
        if (i == 1) {
            pen.Box(o, 0.12f, 0.02f, 0.34f, Dark);
        } else {
            pen.Box(o, 0.12f, 0.02f, 0.22f, Dark, 0.62f);
        }
    }
    for (const float x : {-0.82f, 0.82f}) {
        pen.Box(pen.At(S, x, -0.12f), 0.36f, 0.36f, 1.45f, W);
        pen.Dome(pen.At(S, x, -0.12f), 0.17f, 1.45f, 8, W);
    }
    k.Top(Fa, 1.99f);
}

void Calicut(Pen& pen, const SigSites& sites) {
    Sk& k = pen.k;
    const Vec2 S = k.W(sites.shrine.x, sites.shrine.y);
    const Color even = Cc(0.9f, 0.78f, 0.56f), odd = Cc(0.84f, 0.56f, 0.4f);
    pen.Box(S, 1.2f, 0.7f, 0.5f, Cc(0.8f, 0.72f, 0.58f));
    // Seven tiers of 0.3 on a base of 0.5 end at 2.6. The width shrinks from 1.1 to 0.44 and the
    // depth from 0.62 to 0.26, so the tower stays oblong. The roof on top adds 0.08 + 0.14, which
    // puts the finials at 2.82.
    for (int i = 0; i < 7; ++i) {
        pen.Box(S, 1.1f - 0.11f * i, 0.62f - 0.06f * i, 0.3f, i % 2 == 0 ? even : odd,
                0.5f + 0.3f * i);
    }
    pen.Box(S, 0.36f, 0.2f, 0.08f, even, odd, Roof::Gable, 0.14f, 2.6f);
    for (int i = 0; i < 5; ++i)
        pen.Spire(pen.At(S, 0.07f * i - 0.14f, 0), 4, 0.025f, 2.82f, 2.96f, Gold);
    const Vec2 hall = pen.At(S, 0, 1);
    pen.Box(hall, 1.0f, 1.0f, 0.5f, even);
    pen.Cyl(hall, 4, 0.5f, 0.1f, 0.5f, 1.4f, odd, Pi / 4);
    k.Top(S, 2.96f);
}

void Malacca(Pen& pen, const SigSites& sites) {
    Sk& k = pen.k;
    const Vec2 S = k.W(sites.shrine.x, sites.shrine.y);
    pen.Box(S, 1.0f, 1.0f, 0.35f, Cc(0.5f, 0.36f, 0.24f));
    for (int i = 0; i < 4; ++i) {
        // The radii of the tiered roof are 0.75, 0.6, 0.45 and 0.3. The turn of pi / 4 sets its
        // edges along the square base.
        const float m = 0.75f - 0.15f * i;
        pen.Cyl(S, 4, m, 0.55f * m, 0.35f + 0.28f * i, 0.57f + 0.28f * i, Cc(0.3f, 0.24f, 0.18f),
                Pi / 4);
    }
    pen.Spire(S, 6, 0.1f, 1.47f, 1.95f, Gold);
    for (int i = 0; i < 3; ++i) {
        const Vec2 st = k.W(sites.shrine.x - 1.5f + 1.5f * i, sites.shrine.y + 1.15f);
        // Each golden dome is tested by itself, so that one over water is dropped and the others
        // stay.
        if (!Sk::Land(st)) continue;
        pen.Cyl(st, 10, 0.3f, 0.3f, 0, 0.14f, Gold);
        pen.Cyl(st, 10, 0.27f, 0.27f, 0.14f, 0.32f, Gold);
        pen.Dome(st, 0.27f, 0.32f, 10, Gold);
        pen.Cyl(st, 8, 0.07f, 0, 0.6f, 1.25f, Gold);
    }
    k.Top(S, 1.95f);
}

// The keep needs land at the crest and the gate at its own site. Neither stands on the shrine
// site, so `done` is not passed in and Signature returns false.
void Japan(Pen& pen, const SigSites& sites, bool b) {
    Sk& k = pen.k;
    if (b) {
        const Vec2 C = k.W(sites.crest.x, sites.crest.y);
        const Color stone = Cc(0.62f, 0.6f, 0.56f);
        pen.Cyl(C, 4, 1.0f, 0.86f, 0, 0.3f, stone, Pi / 4);
        pen.Cyl(C, 4, 0.86f, 0.78f, 0.3f, 0.6f, stone, Pi / 4);
        // Storeys follow every 0.4, but wall and roof together take 0.3 + 0.14, so each roof's
        // peak runs 0.04 into the storey above. The last roof is steeper and ends at 0.6 + 1.6 +
        // 0.3 + 0.26 = 2.76, where the gold ornaments end too.
        for (int i = 0; i < 5; ++i) {
            const float o = 0.95f - 0.15f * i;
            pen.Box(C, o, 0.88f * o, 0.3f, Cc(0.96f, 0.95f, 0.92f), Cc(0.28f, 0.3f, 0.34f),
                    Roof::Pyramid, i == 4 ? 0.26f : 0.14f, 0.6f + 0.4f * i);
        }
        for (const float x : {-0.1f, 0.1f})
            pen.Box(pen.At(C, x, 0), 0.05f, 0.05f, 0.08f, Gold, 2.68f);
        k.Top(C, 2.9f);
    }
    const Vec2 Tg = k.W(sites.torii.x, sites.torii.y);
    if (!Sk::Land(Tg)) return;
    const Color E = Cc(0.8f, 0.18f, 0.12f), N = Cc(0.14f, 0.1f, 0.09f);
    for (const float x : {-0.32f, 0.32f})
        pen.Cyl(pen.At(Tg, x, 0), 6, 0.045f, 0.045f, 0, 0.62f, E);
    // The dark top beam rests on the red one, which ends at 0.62, and the raised blocks at its
    // ends suggest a curve. A lower beam ties the posts at 0.44.
    pen.Box(Tg, 0.9f, 0.09f, 0.06f, N, 0.62f);
    for (const float x : {-0.47f, 0.47f})
        pen.Box(pen.At(Tg, x, 0), 0.08f, 0.09f, 0.05f, N, 0.66f);
    pen.Box(Tg, 0.84f, 0.07f, 0.04f, E, 0.58f);
    pen.Box(Tg, 0.74f, 0.05f, 0.045f, E, 0.44f);
}

}  // namespace

// False means that the shrine site was not built on, even if other parts of the set were drawn or
// `res` has grown. With no signature it returns before any ground is tested, and a value without a
// case draws nothing.
bool Signature(Sk& k, Sig sig, bool cont, const SigSites& sites, std::vector<Reserved>& res) {
    bool done = false;
    if (sig == Sig::None) return done;
    const bool a = Sk::Land(k.W(sites.shrine.x, sites.shrine.y));
    const bool b = Sk::Land(k.W(sites.crest.x, sites.crest.y));
    Pen pen{k};
    switch (sig) {
        case Sig::Lisbon: Lisbon(pen, sites, a, b, res, done); break;
        case Sig::Seville: Seville(pen, sites, cont, a, res, done); break;
        case Sig::London: London(pen, sites, a, b, done); break;
        case Sig::Amsterdam:
        // Both towns use one function, and the flag tells it which church to build.
        case Sig::Antwerp: LowCountries(pen, sites, sig == Sig::Antwerp, a, done); break;
        case Sig::Venice: Venice(pen, sites, a, res, done); break;
        case Sig::Genoa: Genoa(pen, sites, a, done); break;
        case Sig::Istanbul: Istanbul(pen, sites, a, b, res, done); break;
        case Sig::Alexandria: Alexandria(pen, sites, res); break;
        case Sig::Goa:
            // These three sets consist of what stands around the shrine site, so one test decides
            // both the drawing and the result.
            if (a) Goa(pen, sites);
            done = a;
            break;
        case Sig::Calicut:
            if (a) Calicut(pen, sites);
            done = a;
            break;
        case Sig::Malacca:
            if (a) Malacca(pen, sites);
            done = a;
            break;
        case Sig::Japan: Japan(pen, sites, b); break;
        default: break;
    }
    return done;
}

// Draws nothing when the spot fails the Near test, so callers need not check it. It works in the
// kit's present frame: HarborStationB calls it with the kit turned to another shore.
void TorreDelOro(Sk& k, Vec2 c) {
    if (!k.Near(c, 0.6f)) return;
    Pen pen{k};
    const Color T = Cc(0.88f, 0.76f, 0.5f);
    pen.Cyl(c, 12, 0.36f, 0.36f, 0, 0.95f, T);
    for (int i = 0; i < 12; ++i) {
        const float a = i * Pi / 6;
        // Twelve merlons on the lower drum, one for each side. Their ring of 0.33 keeps them
        // inside its edge at 0.36.
        pen.Box(c + (k.tx * std::cos(a) + k.ty * std::sin(a)) * (0.33f * k.s), 0.07f, 0.07f, 0.08f,
                T, 0.95f);
    }
    pen.Cyl(c, 12, 0.22f, 0.22f, 0.95f, 1.45f, T);
    pen.Cyl(c, 12, 0.15f, 0.15f, 1.45f, 1.58f, T);
    pen.Dome(c, 0.16f, 1.58f, 10, Cc(0.94f, 0.8f, 0.36f));
    k.Top(c, 1.78f);
}

// A closed wall on an ellipse about the map point `c`, with a battlemented turret at each corner
// that is on land. Walls reach 0.62 of the turrets: at `hgt` 0.75 they are 0.465 high.
void Ring(Sk& k, Vec2 c, float rx, float ry, int n, float hgt) {
    // Keeps the divisions by `n` below from meeting a zero.
    n = Max(n, 1);
    Vec2 previous{0};
    for (int i = 0; i <= n; ++i) {
        // The half step at the start turns the corners off the axes, so four of them give a
        // rectangle in line with the town. The remainder makes the last round repeat the first
        // corner exactly, which closes the wall without a seam.
        const float a = Pi / n + (i % n) * 2 * Pi / n;
        const Vec2 p = k.Rel(c, std::cos(a) * rx, std::sin(a) * ry);
        if (i > 0) k.SegWall(previous, p, 0.22f, 0.62f * hgt);
        // The last round only closes the wall; without the first test the starting turret would be
        // drawn twice.
        if (i < n && Sk::Land(p)) {
            k.BoxAt(p, 0.28f, 0.28f, hgt, k.stone, k.stone, Roof::Flat, 0);
            k.Battl(p, 0.28f, 0.28f, hgt, k.stone);
        }
        previous = p;
    }
}

}  // namespace Korvane::Towns
