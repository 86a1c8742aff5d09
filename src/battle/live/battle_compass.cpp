/*
 * Draws a wind compass as flat triangles on the sea plane, projected point by point through the
 * battle's camera. On a repaint, Draw has PlaceOn choose a spot and a size in pixels, and Lay
 * turns these into a centre and a radius on the water, moving the spot if parts would stick out.
 * Draw then keeps the camera, the screen size and the centre in members, which the projection and
 * shape helpers read, so these must be set before the first shape. Shapes are painted from back to
 * front, and the letters come last as ordinary screen text.
 */
#include "battle/live/battle_compass.h"

#include "battle/film/battle_film.h"
#include "battle/recording/battle_recording.h"
#include "core/maths.h"
#include "engine/gui/paint.h"
#include "engine/gui/text.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>

namespace Korvane::Battle::Director {
namespace {

constexpr float SeaZ = BattleFilm::SeaZ;
// Near the horizon a ray meets the sea very far out; beyond this distance along it the compass is
// not shown.
constexpr float MaxRayT = 9000;
// The HUD's "Retreat" button and its gap stand over the doctrine buttons at the left, in units;
// the compass keeps above them, where the player can see both.
constexpr float RetreatRow = 38 + 6;

// A unit vector on the water for a compass bearing: sine goes to x and cosine to y, so 0 points
// along +y and angles grow towards +x. Angles below 0 or above 360 work as well.
Vec2 Bearing(float deg) {
    return {std::sin(deg * DegToRad), std::cos(deg * DegToRad)};
}

}  // namespace

// The new object belongs to the scene, under the film's object; the caller gets a plain pointer
// that it must not delete. The recording is kept by pointer too and has to outlive the compass.
BattleCompass3D* BattleCompass3D::Attach(BattleFilm& f, const BattleRecording* r) {
    SceneObject& object = SceneObject::Create("BattleCompass3D", &f.Object());
    BattleCompass3D& compass = object.Add<BattleCompass3D>();
    compass.film = &f;
    compass.rec = r;
    return &compass;
}

// A first estimate from the screen alone, before the camera is considered. At 1920 x 1080 with no
// inset, no control and the order panel shown, u is 1.5, d is 113.4 and the anchor lies at about
// (162, 826).
BattleCompass3D::Place BattleCompass3D::PlaceOn(float W, float H, float safeLeft, float controlsTop,
                                                bool overOrders) {
    Place place;
    const float least = std::min(W, H);
    place.u = std::clamp(least / 720, 1.0f, 3.0f);
    place.d = std::clamp(0.105f * least, 44.0f, 140.0f);
    const bool portrait = W < H;
    const float u = place.u;
    // The letters stand at 1.2 times the radius, so 1.32 leaves them some room on the left.
    place.anchor.x = 8 * u + 1.32f * place.d + std::max(0.0f, safeLeft);
    place.anchor.y = H - 6 - (portrait ? 198 * u : 0) - (portrait ? 20 * u : 80 * u) -
                     (overOrders ? RetreatRow * u : 0) - 0.55f * place.d;
    // Screen y grows downwards, so the minimum can raise the compass above the control but not
    // lower it.
    if (controlsTop > 0) place.anchor.y = std::min(place.anchor.y, controlsTop - 0.55f * place.d);
    return place;
}

std::optional<BattleCompass3D::Laid> BattleCompass3D::LayAt(const Camera& cam, float H,
                                                            const Place& place) {
    // The camera counts y from the bottom of the screen, the anchor from the top.
    const Ray ray = cam.ScreenRay({place.anchor.x, H - place.anchor.y});
    // The sea lies towards +z from the camera, so a ray that is level, nearly so or pointing away
    // never gives a usable hit; this also keeps the division below away from zero.
    if (ray.direction.z < 0.02f) return std::nullopt;
    const float t = (SeaZ - ray.origin.z) / ray.direction.z;
    if (t <= 0 || t > MaxRayT) return std::nullopt;
    Laid laid;
    laid.hit = ray.At(t);
    laid.hit.z = SeaZ;
    // Perspective scales with the depth along the view axis, not with the distance to the point,
    // so the offset is projected on the forward vector.
    const float depth = Dot(laid.hit - cam.Object().Position(), cam.Object().Forward());
    const float focal = (H / 2) / std::tan(cam.fieldOfView * DegToRad / 2);
    if (depth <= 1 || focal <= 1) return std::nullopt;
    // Undoes the projection to get the radius on the water. With H = 1080 and a field of view of
    // 60 degrees, focal is about 935, so 113.4 pixels at a depth of 500 need a radius of about
    // 60.6.
    laid.R = place.d * depth / focal;
    return laid;
}

std::optional<BattleCompass3D::Laid> BattleCompass3D::Lay(const Camera& cam, float H, Place& place,
                                                          float left, float floor) {
    // Half a letter's glyph with a little room, in units; its box of 48u is mostly empty.
    constexpr float LetterHalfW = 10;
    constexpr float LetterHalfH = 11;
    // Moving the anchor changes the perspective and with it the outline, so one correction may not
    // be enough. Up to three moves are made, and the loop ends right after a laying, so the result
    // fits the final anchor.
    constexpr int Tries = 3;
    std::optional<Laid> laid;
    for (int attempt = 0;; ++attempt) {
        laid = LayAt(cam, H, place);
        if (!laid) return std::nullopt;
        float leftmost = place.anchor.x;
        float lowest = place.anchor.y;
        // Widens the extremes by one projected point and its margins; points behind the camera
        // have no meaningful position and are passed over.
        const auto reach = [&](float bearing, float r, float halfW, float halfH) {
            const Vec3 p = cam.WorldToScreen(Pt(laid->hit, bearing, r));
            if (p.z <= 0.05f) return;
            leftmost = std::min(leftmost, p.x - halfW);
            lowest = std::max(lowest, H - p.y + halfH);
        };
        for (int i = 0; i < 16; ++i)
            reach(static_cast<float>(i) * 22.5f, laid->R, 0, 0);
        // The factor 1.2 must match the one Draw uses for the letters, or the wrong places would
        // be kept clear.
        for (int i = 0; i < 4; ++i)
            reach(static_cast<float>(i) * 90, 1.2f * laid->R, LetterHalfW * place.u,
                  LetterHalfH * place.u);
        // The shift goes right and up, never back. With `left` at 0 and the leftmost point at -10
        // it is 14 pixels, 4 of them margin.
        const Vec2 shift{std::max(0.0f, left + 4 - leftmost), std::min(0.0f, floor - 4 - lowest)};
        if ((std::abs(shift.x) < 0.5f && std::abs(shift.y) < 0.5f) || attempt == Tries) break;
        place.anchor += shift;
    }
    return laid;
}

Vec3 BattleCompass3D::Pt(Vec3 centre, float bearingDeg, float r) {
    const Vec2 d = Bearing(bearingDeg);
    return {centre.x + d.x * r, centre.y + d.y * r, SeaZ};
}

void BattleCompass3D::OnCreate() {
    // The callback holds a bare `this`, so the layer must not outlive the component; OnDestroy
    // drops it for that reason.
    layer = std::make_unique<GuiLayer>(Depth, [this] { Draw(); });
}

void BattleCompass3D::OnDestroy() {
    layer.reset();
}

// Gives the screen point with y from the top, and false for a point at or behind the camera, where
// `s` is written but must not be used.
bool BattleCompass3D::Pj(Vec3 w, Vec2& s) const {
    const Vec3 p = cam->WorldToScreen(w);
    s = {p.x, H - p.y};
    return p.z > 0.05f;
}

// Goes `along` in the direction `d` and `side` to its right: facing +y, a positive side leads to
// +x.
Vec3 BattleCompass3D::Pv(Vec3 o, Vec2 d, float along, float side) {
    return {o.x + d.x * along + d.y * side, o.y + d.y * along - d.x * side, SeaZ};
}

// Nothing is clipped: one corner behind the camera drops the whole triangle, since its projected
// position would smear it across the screen.
void BattleCompass3D::Tri(Vec3 a, Vec3 b, Vec3 c, const Color& col) const {
    Vec2 sa;
    Vec2 sb;
    Vec2 sc;
    if (!Pj(a, sa) || !Pj(b, sb) || !Pj(c, sc)) return;
    Gui::Triangle(sa, sb, sc, col);
}

// The corners must follow one another around the outline, as the shape is split along the line
// from a to c.
void BattleCompass3D::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Color& col) const {
    Tri(a, b, c, col);
    Tri(a, c, d, col);
}

void BattleCompass3D::Sector(float b0, float b1, float r, int steps, const Color& col) const {
    for (int i = 0; i < steps; ++i) {
        const float a0 = b0 + (b1 - b0) * static_cast<float>(i) / static_cast<float>(steps);
        const float a1 = b0 + (b1 - b0) * static_cast<float>(i + 1) / static_cast<float>(steps);
        Tri(hit, Pt(a0, r), Pt(a1, r), col);
    }
}

void BattleCompass3D::Band(float b0, float b1, float r0, float r1, int steps,
                           const Color& col) const {
    for (int i = 0; i < steps; ++i) {
        const float a0 = b0 + (b1 - b0) * static_cast<float>(i) / static_cast<float>(steps);
        const float a1 = b0 + (b1 - b0) * static_cast<float>(i + 1) / static_cast<float>(steps);
        Quad(Pt(a0, r0), Pt(a0, r1), Pt(a1, r1), Pt(a1, r0), col);
    }
}

// `k` thickens the arrow much more than it lengthens it. At 1 the tip is at 0.8 R and half the
// shaft is 0.055 R wide; at 1.55 these are about 0.83 R and 0.085 R, which leaves a rim around the
// smaller arrow.
void BattleCompass3D::Arrow(Vec2 d, float R, float k, const Color& col) const {
    const float tip = 0.8f * R + 0.05f * R * (k - 1);
    const float tail = -(0.8f * R + 0.04f * R * (k - 1));
    const float base = tip - 0.34f * R * k;
    const float shaft = 0.055f * R * k;
    const float head = 0.17f * R * k;
    Quad(Pv(hit, d, tail, -shaft), Pv(hit, d, base, -shaft), Pv(hit, d, base, shaft),
         Pv(hit, d, tail, shaft), col);
    Tri(Pv(hit, d, base, -head), Pv(hit, d, tip, 0), Pv(hit, d, base, head), col);
}

void BattleCompass3D::Draw() {
    if (!Gui::Repainting() || !BattleFilm::WindCompass3D || filmGone) return;
    // The pointer is compared before it is followed, because it may refer to a film that no longer
    // exists.
    if (film != BattleFilm::LiveInstance) {
        // The film has gone without taking the compass with it.
        filmGone = true;
        Object().Destroy();
        return;
    }
    cam = film->Cam();
    if (!cam || !rec || (HudShown && !HudShown())) return;
    W = static_cast<float>(Screen::Width());
    H = static_cast<float>(Screen::Height());

    const float safeLeft = std::max(0.0f, Screen::SafeArea().x);
    const float controlsTop = ControlsTop ? ControlsTop() : 0;
    Place place = PlaceOn(W, H, safeLeft, controlsTop, !OrderPanelShown || OrderPanelShown());
    // With no control to avoid, the floor is the bottom of the screen. `place` may come back with
    // its anchor moved.
    const std::optional<Laid> laid =
        Lay(*cam, H, place, safeLeft, controlsTop > 0 ? controlsTop : H);
    if (!laid) return;
    hit = laid->hit;
    const float R = laid->R;

    const float w = static_cast<float>(rec->windFrom);
    // The recording holds where the wind comes from, the arrow shows where it goes: wind from 270
    // points it to 90.
    const Vec2 dir = Bearing(w + 180);

    Sector(0, 360, R, 48, {0.02f, 0.07f, 0.13f, 0.30f});
    Sector(w - NoGoDeg, w + NoGoDeg, 0.97f * R, 14, {1.0f, 0.70f, 0.18f, 0.13f});
    Band(w - NoGoDeg, w + NoGoDeg, 0.80f * R, 0.98f * R, 28, {1.0f, 0.72f, 0.20f, 0.55f});
    Band(0, 360, 0.955f * R, R, 64, {1, 1, 1, 0.5f});
    Band(0, 360, 0.495f * R, 0.505f * R, 48, {1, 1, 1, 0.16f});
    for (int i = 0; i < 16; ++i) {
        const bool major = i % 4 == 0;
        const float rIn = major ? 0.70f * R : 0.84f * R;
        const float h = major ? 0.032f * R : 0.014f * R;
        const Color col = i == 0  ? Color{1.0f, 0.36f, 0.30f, 0.95f}
                          : major ? Color{1, 1, 1, 0.92f}
                                  : Color{1, 1, 1, 0.5f};
        const Vec2 d = Bearing(static_cast<float>(i) * 22.5f);
        Quad(Pv(hit, d, rIn, -h), Pv(hit, d, 0.955f * R, -h), Pv(hit, d, 0.955f * R, h),
             Pv(hit, d, rIn, h), col);
    }
    // The larger dark arrow goes first, so that its rim remains as an outline that sets the light
    // one off against the water.
    Arrow(dir, R, 1.55f, {0, 0.03f, 0.08f, 0.55f});
    Arrow(dir, R, 1, {0.82f, 0.96f, 1.0f, 0.98f});

    const float u = place.u;
    const TextStyle style{.size = RoundToInt(15 * u), .bold = true, .anchor = Anchor::MiddleCenter};
    constexpr const char* Letters[] = {"N", "E", "S", "W"};
    for (int i = 0; i < 4; ++i) {
        Vec2 s;
        // Just the position is projected; the letters stay upright and of one size, so they can be
        // read however flat the disc lies.
        if (!Pj(Pt(static_cast<float>(i) * 90, 1.2f * R), s)) continue;
        const Rect box{s.x - 24 * u, s.y - 14 * u, 48 * u, 28 * u};
        const Rect shadow{box.x + 1.2f * u, box.y + 1.2f * u, box.width, box.height};
        Gui::Label(shadow, Letters[i], style, {0, 0, 0, 0.7f});
        Gui::Label(box, Letters[i], style,
                   i == 0 ? Color{1.0f, 0.42f, 0.36f, 1} : Color{0.92f, 0.97f, 1.0f, 0.95f});
    }
}

}  // namespace Korvane::Battle::Director
