/*
 * Turns puffs and streaks given in world units into quads in fixed arrays, then sorts and uploads
 * them as one mesh. E and Streak place a quad by the shared camera fields and scale, which must
 * hold this frame's values first. Both have Corners write slot n, fill in colour and kind, and
 * only then raise n; SortAndUpload comes last and reads the first n slots. The remaining helpers
 * give repeatable randomness, sizes by shot weight, night glow and the ships' hull shapes.
 */
#include "battle/film/battle_fx.h"

#include "core/fired.h"
#include "core/maths.h"
#include "core/text.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "render/sky/day_night.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace Korvane::Battle::Director {
namespace {

constexpr float BoundsEdge = 40000;
// A quad narrower than this on the screen is drawn whole: the driver shades blocks of 4x4 pixels,
// so cutting it would save little, and on so few pixels its texture's rounding would change.
constexpr float CutFromPixels = 16;

// Grows one extent over every mesh whose object name contains "hull" in any case, at any depth.
// Bounds are taken as the mesh holds them, with no child transform applied. `any` makes the first
// mesh replace the default extent of -20 to 20 instead of widening it.
void WalkHulls(const SceneObject& object, FxShip& s, double& halfBeam, bool& any) {
    for (SceneObject* child : object.Children()) {
        if (ToLower(child->name).find("hull") != std::string::npos) {
            if (const auto* shown = child->Get<MeshRenderer>(); shown && shown->mesh) {
                const Bounds& b = shown->mesh->GetBounds();
                s.minY = any ? std::min<double>(s.minY, b.min.y) : b.min.y;
                s.maxY = any ? std::max<double>(s.maxY, b.max.y) : b.max.y;
                halfBeam = std::max({halfBeam, static_cast<double>(std::abs(b.min.x)),
                                     static_cast<double>(std::abs(b.max.x))});
                any = true;
            }
        }
        WalkHulls(*child, s, halfBeam, any);
    }
}

// Every effect that a frame may draw, for the count of what a played battle showed.
constexpr std::array EffectNames = {
    "Muzzle",   "MuzzleV4", "SmokeBank", "TrailV4",  "InFlight", "GrapeAfter", "OldFlight",
    "Fly",      "HitFxV4",  "HitFxV2",   "HitFxOld", "RigCut",   "SpawnChips", "ShipPlumes",
    "AddBlast", "BurnAt",   "SinkAt",    "Shatter",  "Splash",   "AddDecal"};

}  // namespace

void BattleFx::Drawn(std::string_view effect) {
    Fired::Shown(Fired::Kind::Effect, effect, Time::FrameCount());
}

BattleFx::BattleFx(const BattleRecording& recording, std::vector<DBall> ballList, Camera* camera,
                   std::vector<FxShip> shipList)
    : rec(&recording), ownBalls(std::move(ballList)), cam(camera), ships(std::move(shipList)) {
    SplashLog.clear();
    for (const std::string_view effect : EffectNames) {
        Fired::Known(Fired::Kind::Effect, effect);
    }
    for (int i = 0; i < static_cast<int>(ships.size()); ++i)
        idx[ships[i].id] = i;
    pose.assign(ships.size(), RecPose{});
    yy.assign(ships.size(), 0);
    hdgSin.assign(ships.size(), 0);
    hdgCos.assign(ships.size(), 1);
    visible.assign(ships.size(), true);

    // Sized once for MAXP quads of four corners, so the emitters write by index and never grow the
    // arrays; a quad that finds them full is dropped.
    vp.assign(4 * MAXP, Vec3(0));
    vc.assign(4 * MAXP, Vec4(0));
    vk.assign(4 * MAXP, Vec4(0));
    centres.assign(MAXP, Vec3(0));
    vu.resize(4 * MAXP);
    for (int q = 0; q < MAXP; ++q) {
        vu[4 * q] = {0, 0, 0, 0};
        vu[4 * q + 1] = {1, 0, 0, 0};
        vu[4 * q + 2] = {1, 1, 0, 0};
        vu[4 * q + 3] = {0, 1, 0, 0};
    }
    tri2.reserve(6 * MAXP);
    sortKey.resize(MAXP);
    sortIdx.resize(MAXP);

    mesh = Mesh::Create({}, "FxParticles");
    mat = Material::Create("Game/BattleParticle");
    // Remembered before the fallback below, because only the game's own material is given the _V5
    // switch and the atlas.
    const bool ours = mat != nullptr;
    if (!mat) mat = Material::Create("Engine/Sprite");
    if (ours) mat->Set("_V5", ParticlesV5 ? 1.0f : 0.0f);
    if (mat && ours && ParticlesV5) {
        if (!atlasTex) atlasTex = BuildAtlas();
        mat->SetTexture(atlasTex);
        cutToCells = atlasTex != nullptr;
    }
    SceneObject& object = SceneObject::Create("fx particles");
    object.Add<MeshRenderer>(mesh, mat);
    go = object;
    MakeDecalAssets();
}

BattleFx::~BattleFx() {
    Destroy();
}

// The handle is reset and the batches cleared, so the destructor's call after an explicit one
// finds nothing left to destroy.
void BattleFx::Destroy() {
    if (go) go->Destroy();
    go = {};
    for (auto& [model, batch] : batches) {
        if (batch.go) batch.go->Destroy();
    }
    batches.clear();
}

// Keeps the fraction of a large multiple of a sine: the same a and k give the same number between
// 0 and 1, with no state kept between calls.
double BattleFx::Hr(double a, double k) {
    const double v = std::sin(12.9898 * a + 78.233 * k) * 43758.5453;
    return v - std::floor(v);
}

// Halves round to the even number in the default rounding mode: 10 * 1.25 = 12.5 gives 12, before
// the clamp to lo and hi.
int BattleFx::CountK(double basic, double k, int lo, int hi) {
    return std::clamp(static_cast<int>(std::nearbyint(basic * k)), lo, hi);
}

// Volume of a sphere of this diameter, times 7200 / 0.4536. A diameter of 0.1 gives about 8.3, and
// doubling it gives eight times as much.
double BattleFx::ShotLb(const DBall& b) {
    return PiDouble / 6 * b.diam * b.diam * b.diam * 7200 / 0.4536;
}

// Size factor, 1 for a ShotLb of 9. A ShotLb of 24 gives (24 / 9)^0.38, about 1.45, where
// CalCountK's steeper power gives about 1.72.
double BattleFx::CalK(const DBall& b) {
    if (!CaliberFxV2) return 1;
    return std::clamp(std::pow(std::max(0.1, ShotLb(b)) / 9, 0.38), 0.55, 1.7);
}

double BattleFx::CalCountK(const DBall& b) {
    if (!CaliberFxV2) return 1;
    return std::clamp(std::pow(std::max(0.1, ShotLb(b)) / 9, 0.55), 0.45, 2.0);
}

// A ricochet wins over a pierce when both flags are set.
int BattleFx::Outcome(const DBall& b) {
    return b.ric ? 2 : b.pierce ? 0 : 1;
}

// Goes from DayBallGlow in bright light up to 1 in the dark. With a glow of 0.45, s = 0.5 gives
// 0.45 + 0.5 * 0.55 = 0.725. While no battle light is active s stays 0, which leaves the day
// value.
double BattleFx::NightFactor() {
    if (!NightBallGlow) return 0;
    const double f0 = std::clamp(DayBallGlow, 0.0, 1.0);
    double s = 0;
    if (DayNight::BattleActive) {
        const Color& l = DayNight::Light;
        const double lum = 0.299 * l.r + 0.587 * l.g + 0.114 * l.b;
        s = Smooth01((NightLumHi - lum) /
                     std::max(0.01, static_cast<double>(NightLumHi - NightLumLo)));
    }
    return f0 + s * (1 - f0);
}

RecPose BattleFx::PoseOrZero(const BattleRecording& recording, int id, double t) {
    if (std::ranges::find(recording.ships, id, &RecShip::id) == recording.ships.end()) return {};
    return recording.PoseAt(id, t);
}

// Ship frame to world: ly runs along the heading, lx to its right, and heading 0 points along +y.
// At heading 90, ly = 10 adds 10 to x.
Vec3 BattleFx::LW(const RecPose& p, double lx, double ly) {
    const double h = p.hdg * DegToRadDouble;
    return {static_cast<float>(p.x + std::cos(h) * lx + std::sin(h) * ly),
            static_cast<float>(p.y - std::sin(h) * lx + std::cos(h) * ly), 0};
}

void BattleFx::ProfileOf(FxShip& s) {
    // Leaves profDone unset while the model has no children, so a later call can still measure it.
    if (s.profDone || !s.carrier || s.carrier->Children().empty()) return;
    s.profDone = true;
    double halfBeam = 0;
    bool any = false;
    WalkHulls(*s.carrier, s, halfBeam, any);
    // No hull mesh found: cy and hb keep the values they had.
    if (!any) {
        s.minY = -20;
        s.maxY = 20;
        return;
    }
    s.cy = (s.minY + s.maxY) / 2;
    s.hb = std::max(1.0, halfBeam);
}

// Half width at ly along the hull: hb amidships, narrowing to 0.3 at and beyond the ends. Halfway
// to an end b = 0.5, so hb = 4 gives 4 * 0.75^0.6, about 3.4.
double BattleFx::HalfBeam(const FxShip& s, double ly) {
    const double half = (s.maxY - s.minY) / 2;
    if (half < 1) return 2.5;
    const double b = std::clamp((ly - s.cy) / half, -1.0, 1.0);
    return std::max(0.3, s.hb * std::pow(std::max(0.0, 1 - b * b), 0.6));
}

void BattleFx::E(double x, double h, double z, double size, double r, double g, double b,
                 double a) {
    if (a <= 0.003 || n > MAXP - 1) return;
    // World z falls as height rises, hence SeaZ - h.
    const Vec3 p(static_cast<float>(x), static_cast<float>(-z), static_cast<float>(SeaZ - h));
    float m = Dot(camF, p - camPos);
    if (m < 0.3f) return;
    m = std::max(m, 1.0f);
    // Size is limited in pixels, then turned back into a world half width. With scale 1000, size 2
    // at depth 100 is 20 pixels and w = 1; at depth 5 it would be 400, is held to 160, and w =
    // 0.4.
    const float pixels = std::clamp(scale * static_cast<float>(size) / m, 0.35f, 160.0f);
    const float w = m * pixels / scale / 2;
    Vec3 right = camR * w;
    Vec3 up = camU * w;
    int kind = 0;
    if (ParticlesV5) {
        kind = fxKind;
        // A negative fxKind means the caller named no kind, so colour and size choose: strongly
        // red over blue gives 2, large and nearly grey gives 1, the rest 0.
        if (kind < 0) {
            const double hi = std::max({r, g, b});
            const double lo = std::min({r, g, b});
            if (r - b > 0.35 && r > 0.8 && a > 0.2)
                kind = 2;
            else if (size >= 2.5)
                kind = hi - lo < 0.25 && r < 0.95 ? 1 : 0;
            else
                kind = 0;
        }
        if (fxRot != 0) {
            const float c = std::cos(fxRot);
            const float s = std::sin(fxRot);
            const Vec3 r2 = right * c - up * s;
            up = right * s + up * c;
            right = r2;
        }
    }
    Corners(p, right, up, kind, pixels);
    const int v = 4 * n;
    const Vec4 colour(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b),
                      static_cast<float>(std::min(1.0, a)));
    for (int k = 0; k < 4; ++k) {
        vc[v + k] = colour;
        vk[v + k] = Vec4(static_cast<float>(kind), w, 0, 0);
    }
    ++n;
}

// Takes y as it is, where E takes z = -y. Without a usable velocity there is no direction to
// stretch along, so E draws a plain puff instead.
void BattleFx::Streak(double x, double y, double h, double vx, double vy, double vh, double len,
                      double width, double r, double g, double b, double a) {
    if (n > MAXP - 1) return;
    const Vec3 p(static_cast<float>(x), static_cast<float>(y), static_cast<float>(SeaZ - h));
    const float o = Dot(camF, p - camPos);
    if (o < 0.3f) return;
    if (vx * vx + vy * vy + vh * vh < 1e-6) {
        E(x, h, -y, width, r, g, b, a);
        return;
    }
    const Vec3 d =
        Normalized(Vec3(static_cast<float>(vx), static_cast<float>(vy), static_cast<float>(-vh)));
    Vec3 s = Cross(d, camF);
    // Seen end on, the direction is parallel to the view and the cross product vanishes;
    // normalizing it would give no usable side.
    if (Dot(s, s) < 1e-6f) s = camR;
    s = Normalized(s);
    // World units covered by one pixel at this depth, which keeps a streak at least 2 pixels long
    // and 1.3 wide.
    const float q = o / scale;
    const float half = std::max(2 * q, static_cast<float>(len)) / 2;
    const float wide = std::max(1.3f * q, static_cast<float>(width)) / 2;
    const int kind = ParticlesV5 && fxKind >= 0 ? fxKind : 0;
    Corners(p, d * half, s * wide, kind, 2 * std::min(half, wide) / q);
    const int v = 4 * n;
    const Vec4 colour(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b),
                      static_cast<float>(std::min(1.0, a)));
    for (int k = 0; k < 4; ++k) {
        vc[v + k] = colour;
        vk[v + k] = Vec4(static_cast<float>(kind), 0, 0, 0);
    }
    ++n;
}

void BattleFx::Corners(Vec3 p, Vec3 right, Vec3 up, int kind, float pixels) {
    const int v = 4 * n;
    vp[v] = p - right - up;
    vp[v + 2] = p + right + up;
    // Taken before any cut, so that cutting a quad cannot change its place in the sort.
    centres[n] = (vp[v] + vp[v + 2]) * 0.5f;
    const bool cut = cutToCells && kind >= 1 && kind <= 4 && pixels >= CutFromPixels;
    const Vec2 reach = cut ? cellReach[kind - 1] : Vec2(0.5f);
    if (reach == Vec2(0.5f)) {
        vp[v + 1] = p + right - up;
        vp[v + 3] = p - right + up;
        // Written again each time, since the slot may still hold the cut uvs of an earlier quad.
        vu[v] = {0, 0, 0, 0};
        vu[v + 1] = {1, 0, 0, 0};
        vu[v + 2] = {1, 1, 0, 0};
        vu[v + 3] = {0, 1, 0, 0};
        return;
    }
    // Corners and uvs shrink by the same share, so the texture keeps its scale: a reach of 0.25
    // halves the side and samples 0.25 to 0.75.
    right *= 2 * reach.x;
    up *= 2 * reach.y;
    vp[v] = p - right - up;
    vp[v + 1] = p + right - up;
    vp[v + 2] = p + right + up;
    vp[v + 3] = p - right + up;
    const Vec2 low = Vec2(0.5f) - reach;
    const Vec2 high = Vec2(0.5f) + reach;
    vu[v] = {low.x, low.y, 0, 0};
    vu[v + 1] = {high.x, low.y, 0, 0};
    vu[v + 2] = {high.x, high.y, 0, 0};
    vu[v + 3] = {low.x, high.y, 0, 0};
}

// Its corners are not shaded at all, for no index names them.
bool BattleFx::OutOfPicture(uint32_t firstCorner) const {
    // Without a camera no quad is left out.
    if (!cam) return false;
    std::array<Vec3, 4> fromEye;
    for (uint32_t corner = 0; corner < fromEye.size(); ++corner)
        fromEye[corner] = vp[firstCorner + corner] - camPos;
    return BeyondOneEdge(*cam, fromEye);
}

void BattleFx::SortAndUpload() {
    MeshData& data = mesh->Edit();
    // Cleared before the early return, or a frame without quads would go on showing the last one.
    data.Clear();
    if (n == 0) return;
    for (int i = 0; i < n; ++i) {
        // Negated depth, so ascending order draws the farthest first: depths 10 and 50 give keys
        // -10 and -50, and the second quad leads.
        sortKey[i] = -Dot(camF, QuadCentre(i) - camPos);
        sortIdx[i] = i;
    }
    std::sort(sortIdx.begin(), sortIdx.begin() + n,
              [&](int a, int b) { return sortKey[a] < sortKey[b]; });
    data.indices.reserve(6 * n);
    for (int i = 0; i < n; ++i) {
        // Only the indices follow the sorted order; vertices stay where they were written, so q
        // must remain the quad's own first corner.
        const auto q = static_cast<uint32_t>(4 * sortIdx[i]);
        if (OutOfPicture(q)) continue;
        data.indices.insert(data.indices.end(), {q, q + 1, q + 2, q, q + 2, q + 3});
    }
    const int verts = 4 * n;
    data.positions.assign(vp.begin(), vp.begin() + verts);
    data.colors.resize(verts);
    for (int i = 0; i < verts; ++i)
        data.colors[i] = Color(vc[i].x, vc[i].y, vc[i].z, vc[i].w);
    data.uv0.assign(vu.begin(), vu.begin() + verts);
    if (ParticlesV5) data.uv1.assign(vk.begin(), vk.begin() + verts);
    // The box is centred on the eye, not fitted to the particles, so no pass over the corners is
    // needed.
    mesh->SetBounds(Bounds::Around(camPos, Vec3(BoundsEdge)));
}

}  // namespace Korvane::Battle::Director
