// The perspective camera's geometry, its poses and flights, and what the port screen asks besides
// the picture: which building or ship a tap hits, and where the badges go. Also the drag that
// scrolls the flat view, which nothing switches on.
#include "core/maths.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "legacy/portview/port_scene_state.h"

#include <cmath>

namespace Korvane::PortScene3D {
namespace {

constexpr float Unseen = -99999;
constexpr int HitSteps = 300, Halvings = 20;
constexpr float DragStartPx = 10;

float TanHalf(float fovDeg) {
    return std::tan(fovDeg * DegToRad / 2);
}

// Heights are measured up from the sea while z runs down, so a ground of 2 lies at z = 10 - 2 = 8.
// Without a city the ground is level with the sea.
float GroundAt(float x, float y) {
    const State& s = S();
    return s.city ? s.city->Ground(x, y) : 0;
}

Vec3 G(float x, float y, float above) {
    return {x, y, SeaZ - GroundAt(x, y) - above};
}

bool RayBelow(Vec3 dir, float t) {
    const State& s = S();
    const Vec3 p = s.camLocal + dir * t;
    return s.city->Ground(p.x, p.y) >= SeaZ - p.z;
}

bool PanelOpen() {
    return ViewFrac.x < 0.99f || ViewFrac.y < 0.99f;
}

// Finds the view angle that fits a target of half width hw and half height hh into the free part
// of the picture; the larger of the two needs wins. At distance 10 with hw 3, hh 2 and an aspect
// of 1.5 both need 0.2, about 23 degrees, which the clamp raises to 24. A window that leaves half
// the width doubles the horizontal need to 0.4, about 44 degrees.
Pose Frame(Vec3 eye, Vec3 look, float hw, float hh, bool panel) {
    const Vec3 dir = look - eye;
    const float dist = Max(Length(dir), 0.1f);
    const Vec2 frac =
        panel ? Vec2(Clamp(ViewFrac.x, 0.2f, 1.0f), Clamp(ViewFrac.y, 0.2f, 1.0f)) : Vec2(1);
    const Vec2 c = panel ? ViewCentre : Vec2(0);
    const float half = Max(hh / dist / frac.y, hw / dist / frac.x / Max(S().pAsp, 0.2f));
    Pose pose;
    pose.pos = eye;
    pose.rot = LookRotation(Normalized(dir), UpW);
    pose.fov = Clamp(2 * std::atan(half) * RadToDeg, 24.0f, 80.0f);
    // The target fills the part of the screen that is free, and sits in its middle.
    pose.sx = -c.x;
    pose.sy = -c.y;
    return pose;
}

const Anchor* FindAnchor(PortElem e) {
    if (e == PortElem::None) return nullptr;
    for (const Anchor& a : S().anchors)
        if (a.elem == e) return &a;
    return nullptr;
}

const Bob* FindBob(int i) {
    for (const Bob& bob : S().bobs) {
        const SceneObject* ship = bob.t.Get();
        if (bob.idx == i && ship && !ship->Doomed()) return &bob;
    }
    return nullptr;
}

void SetFocus(FocusKind f, PortElem e, int ship) {
    State& s = S();
    // Asking for the same focus again in every frame must not restart the flight.
    if (s.focus == f && s.focusElem == e && s.focusShip == ship) return;
    if (s.poseInit) {
        // A new flight starts from wherever the camera is, in mid-flight too.
        s.fromPose = s.curPose;
        s.flyT0 = Time::UnscaledNow();
    }
    s.focus = f;
    s.focusElem = e;
    s.focusShip = ship;
}

// Whether the tap lies in the screen box of the points that project; the nearest depth of them.
bool BoxHit(Vec2 tap, std::initializer_list<Vec3> points, float& depth) {
    depth = 1e9f;
    Vec2 lo{1e9f}, hi{-1e9f};
    int projected = 0;
    for (const Vec3& p : points) {
        Vec2 gui;
        float d;
        if (!Project(p, gui, d)) continue;
        ++projected;
        depth = Min(depth, d);
        lo = {Min(lo.x, gui.x), Min(lo.y, gui.y)};
        hi = {Max(hi.x, gui.x), Max(hi.y, gui.y)};
    }
    return projected >= 2 && tap.x >= lo.x && tap.x <= hi.x && tap.y >= lo.y && tap.y <= hi.y;
}

}  // namespace

// As z runs down, a positive pitch looks down at the water; at 0 the camera looks straight inland.
// PUp is this direction turned by a right angle, and the two with the x axis form the frame that
// PDir and PProj share.
Vec3 PFwd() {
    const float p = S().pPitch * DegToRad;
    return {0, std::cos(p), std::sin(p)};
}

Vec3 PUp() {
    const float p = S().pPitch * DegToRad;
    return {0, std::sin(p), -std::cos(p)};
}

// The result is not of unit length: its part along PFwd is 1, so a multiple t of it lies at depth
// t. The middle pixel gives PFwd itself.
Vec3 PDir(float px, float py) {
    const State& s = S();
    const float a = TanHalf(s.pFov);
    return PFwd() + Vec3(1, 0, 0) * (a * (px / (s.reqW / 2.0f) - 1) * s.pAsp) +
           PUp() * (a * (1 - py / (s.reqH / 2.0f)));
}

Vec2 PFlat(float px, float py, float& t) {
    const State& s = S();
    const Vec3 dir = PDir(px, py);
    // A ray at or above the horizon would not come down, so its slope is held at 0.02 or more and
    // t cannot exceed 50 times pHc.
    t = s.pHc / Max(dir.z, 0.02f);
    return {s.camLocal.x + dir.x * t, s.camLocal.y + dir.y * t};
}

Vec2 PHit(float px, float py, float& gh) {
    const State& s = S();
    gh = 0;
    const Vec3 dir = PDir(px, py);
    float t;
    if (!s.city || dir.z < 0.02f) return PFlat(px, py, t);
    // Walks the ray in 300 steps from a tenth of T to T and stops at the first one under the
    // ground, so a near rise hides what is behind it. If none is, lo and hi both stay at T.
    const float T = s.pHc / dir.z, b = 0.1f * T;
    float lo = T, hi = T;
    for (int i = 1; i <= HitSteps; ++i) {
        const float c = b + (T - b) * i / HitSteps;
        if (RayBelow(dir, c)) {
            lo = b + (T - b) * (i - 1) / HitSteps;
            hi = c;
            break;
        }
    }
    // Narrows the step to the crossing: hi stays on the side under the ground, lo above it, and
    // twenty halvings divide the interval by about a million.
    for (int i = 0; i < Halvings; ++i) {
        const float mid = (lo + hi) / 2;
        (RayBelow(dir, mid) ? hi : lo) = mid;
    }
    const Vec3 p = s.camLocal + dir * hi;
    gh = s.city->Ground(p.x, p.y);
    return {p.x, p.y};
}

// The inverse of PDir, for the camera's home pose. Project goes by the last drawn matrix instead,
// so it also serves a camera in flight.
Vec2 PProj(Vec3 local, float& depth) {
    const State& s = S();
    const Vec3 rel = local - s.camLocal;
    depth = Dot(rel, PFwd());
    if (depth <= 1) return {Unseen, Unseen};
    const float a = TanHalf(s.pFov);
    const float nx = rel.x / (a * depth * s.pAsp);
    const float ny = Dot(rel, PUp()) / (a * depth);
    return {(nx + 1) * s.reqW / 2, (1 - ny) * s.reqH / 2};
}

float LookHeight(std::string_view look) {
    if (look == "palace") return 2.6f;
    if (look == "magistrate") return 1.8f;
    if (look == "guild") return 1.5f;
    if (look == "bank") return 1.3f;
    if (look == "yard") return 1.2f;
    if (look == "pier") return 1.0f;
    if (look == "estate" || look == "market") return 0.9f;
    return 1.15f;
}

Pose Pose::Lerp(const Pose& a, const Pose& b, float t) {
    t = Clamp01(t);
    Pose p;
    p.pos = a.pos + (b.pos - a.pos) * t;
    p.rot = Slerp(a.rot, b.rot, t);
    p.fov = a.fov + (b.fov - a.fov) * t;
    p.sx = a.sx + (b.sx - a.sx) * t;
    p.sy = a.sy + (b.sy - a.sy) * t;
    return p;
}

Pose HomePose(float sc) {
    const State& s = S();
    Pose pose;
    pose.pos = s.camLocal;
    pose.rot = LookRotation(PFwd(), PUp());
    pose.fov = s.pFov;
    // Scrolling the layout slides the picture without moving the camera.
    pose.sx = 2 * sc / static_cast<float>(Max(s.reqW, 1));
    pose.sy = 0;
    return pose;
}

Vec3 BowOf(const Bob& bob) {
    return bob.t->Rotation() * Vec3(0, 1, 0);  // ship models lie along y
}

// The ship must still exist, since her handle is dereferenced here and in BowOf; FindBob and
// HitTest test it first.
Vec3 WaterPoint(const Bob& bob) {
    // Her object stands the sea's depth above the water, where her model floats.
    const Vec3 p = bob.t->Position() - Far;
    return {p.x, p.y, SeaZ};
}

// A focus whose target is missing, such as a ship no longer in the scene or a city that is not
// inland, falls through to the home pose. The element and the ship come from the state, not from
// `f`, so they must belong together.
Pose PoseFor(FocusKind f, float sc) {
    const State& s = S();
    if (!s.city) return HomePose(sc);
    const float u = s.city->u;
    switch (f) {
        case FocusKind::City: {
            if (!s.inland) break;
            const Vec3 eye{s.sZc + 1.2f * u, s.cityFrontY - 9.5f * u,
                           SeaZ - GroundAt(s.sZc, s.cityFrontY) - 4.4f * u};
            return Frame(eye, G(s.sZc, s.cityFrontY + 3.2f * u, 0.6f * u), 8 * u, 3.2f * u,
                         PanelOpen());
        }
        case FocusKind::Elem: {
            const Anchor* a = FindAnchor(s.focusElem);
            if (!a) break;
            const float H = a->h * a->cw;
            // On the side of the town's centre, two widths before it, and never low over the
            // ground.
            const float side = a->pos.x < s.sZc ? 0.85f : -0.85f;
            Vec3 eye{a->pos.x + side * a->cw, a->pos.y - 2 * a->cw - 0.5f * H, 0};
            // Smaller z is higher, so Min takes the higher of two eyes: one set by the building's
            // height, one a quarter of its width above the ground where the camera stands.
            eye.z = Min(a->pos.z - 0.35f * H - 0.35f * a->cw,
                        SeaZ - GroundAt(eye.x, eye.y) - 0.25f * a->cw);
            const Vec3 look{a->pos.x, a->pos.y + 0.1f * a->cw, a->pos.z - 0.45f * H};
            return Frame(eye, look, 0.75f * a->cw, 0.62f * H + 0.1f * a->cw, PanelOpen());
        }
        case FocusKind::Ship: {
            const Bob* b = FindBob(s.focusShip);
            if (!b) break;
            const Vec3 P = WaterPoint(*b);
            const float L = Max(b->len, 4.0f);
            // Of the two directions square to the bow, the one with negative y is chosen below.
            // Bows of (1, 0) and (-1, 0) both give (0, -1).
            const Vec3 fw = BowOf(*b);
            // Beside her, on the side of the sea.
            const Vec3 n = fw.x < 0 ? Vec3(-fw.y, fw.x, 0) : Vec3(fw.y, -fw.x, 0);
            const Vec3 eye = P - fw * (0.75f * L) + n * (0.7f * L) + UpW * (0.32f * L);
            return Frame(eye, P + UpW * (0.14f * L), 0.62f * L, 0.5f * L, PanelOpen());
        }
        case FocusKind::Harbor: break;
    }
    return HomePose(sc);
}

FocusKind Focus() {
    return S().focus;
}

PortElem FocusedElem() {
    return S().focus == FocusKind::Elem ? S().focusElem : PortElem::None;
}

int FocusedShip() {
    return S().focus == FocusKind::Ship ? S().focusShip : -1;
}

bool AtCity() {
    return S().focus == FocusKind::City;
}

bool Flying() {
    return Time::UnscaledNow() - S().flyT0 < FlyDur;
}

bool Persp() {
    return S().persp && S().city;
}

void FocusHarbor() {
    SetFocus(FocusKind::Harbor, PortElem::None, -1);
}

void FocusCity() {
    SetFocus(S().inland ? FocusKind::City : FocusKind::Harbor, PortElem::None, -1);
}

// A place without an anchor sends the camera to the harbour, except while it looks at an inland
// city, where it stays.
void FocusElem(PortElem e) {
    if (FindAnchor(e)) return SetFocus(FocusKind::Elem, e, -1);
    if (!(S().inland && S().focus == FocusKind::City)) FocusHarbor();
}

void FocusShip(int shipIndex) {
    if (FindBob(shipIndex)) SetFocus(FocusKind::Ship, PortElem::None, shipIndex);
}

bool HasElem(PortElem e) {
    return FindAnchor(e) != nullptr;
}

int AnchorCount() {
    return Persp() ? static_cast<int>(S().anchors.size()) : 0;
}

bool Project(Vec3 local, Vec2& gui, float& depth) {
    const State& s = S();
    gui = {0, 0};
    depth = 0;
    if (!s.vpOk || !s.persp) return false;
    const Vec4 clip = s.lastVP * Vec4(local, 1);
    if (clip.w <= 0.05f) return false;
    // Scaled by the requested size and not by the texture's, which may be smaller, so the result
    // can be compared with taps. An x of 0.5 after the division lands at 1440 in a width of 1920.
    gui = {(clip.x / clip.w + 1) * s.reqW / 2, (1 - clip.y / clip.w) * s.reqH / 2};
    depth = clip.w;
    return true;
}

bool AnchorScreen(int i, PortElem& e, std::string& look, Vec2& gui, float& px) {
    const State& s = S();
    e = PortElem::None;
    look.clear();
    gui = {0, 0};
    px = 0;
    if (i < 0 || i >= static_cast<int>(s.anchors.size())) return false;
    const Anchor& a = s.anchors[static_cast<std::size_t>(i)];
    e = a.elem;
    look = a.look;
    const Vec3 p1{a.pos.x, a.pos.y - 0.42f * a.cw, a.pos.z};
    Vec2 g2;
    float d1, d2;
    // A second point one footprint to the side measures the building's width on the screen at that
    // depth. When either point is behind the camera the answer is false, with `e` and `look`
    // already filled in.
    if (!Project(p1, gui, d1) || !Project(p1 + Vec3(a.cw, 0, 0), g2, d2)) return false;
    px = std::abs(g2.x - gui.x);
    return gui.x > -px && gui.x < s.reqW + px && gui.y > -px && gui.y < s.reqH + px;
}

Hit HitTest(Vec2 tap, PortElem& elem, int& ship) {
    const State& s = S();
    elem = PortElem::None;
    ship = -1;
    if (!s.vpOk || !s.persp) return Hit::Nothing;
    float best = 1e9f;
    for (const Bob& bob : s.bobs) {
        const SceneObject* object = bob.t.Get();
        if (!object || object->Doomed()) continue;
        const Vec3 P = WaterPoint(bob), f = BowOf(bob);
        const float L = bob.len;
        const Vec3 bow = P + f * (0.5f * L), stern = P - f * (0.5f * L), up = UpW * (0.75f * L);
        float depth;
        // Her box reaches from bow to stern and up to 0.9 of her length. Among boxes that hold the
        // tap, the one with the nearest point wins.
        if (BoxHit(tap, {bow, stern, bow + up, stern + up, P + UpW * (0.9f * L)}, depth) &&
            depth < best) {
            best = depth;
            ship = bob.idx;
        }
    }
    if (ship >= 0) return Hit::Ship;  // any ship before any building
    for (const Anchor& a : s.anchors) {
        const float H = a.h * a.cw;
        const Vec3 left{a.pos.x - 0.5f * a.cw, a.pos.y - 0.4f * a.cw, a.pos.z};
        const Vec3 right{a.pos.x + 0.5f * a.cw, a.pos.y - 0.4f * a.cw, a.pos.z};
        const Vec3 raise{0, 0, -H};
        float depth;
        if (BoxHit(tap,
                   {left,
                    right,
                    left + raise,
                    right + raise,
                    {a.pos.x, a.pos.y - 0.6f * a.cw, a.pos.z}},
                   depth) &&
            depth < best) {
            best = depth;
            elem = a.elem;
        }
    }
    return elem == PortElem::None ? Hit::Nothing : Hit::Building;
}

// PollInput also stamps the release of a drag, so this stays true for a few frames after the
// finger has lifted.
bool DragRecently() {
    return Time::FrameCount() - S().lastDragFrame < 4;
}

void PollInput() {
    State& s = S();
    const int frame = Time::FrameCount();
    if (!AllowDrag || frame - s.reqFrame > 2) {
        s.wasDown = false;
        Dragging = false;
        return;
    }
    const auto pointers = Input::Pointers();
    if (pointers.empty() && !s.wasDown) return;
    const bool pressed = !pointers.empty() && !pointers[0].ended;
    const Vec2 at = pointers.empty() ? s.dragStart : pointers[0].position;
    if (pressed && s.wasDown) {
        // A press that began in the header stays without effect until it is released, even if it
        // moves down onto the picture.
        if (!s.dragArmed) return;
        const float dx = at.x - s.dragStart.x;
        if (std::abs(dx) > DragStartPx) Dragging = true;
        if (Dragging) {
            // Measured from where the press began, not from the last frame. A press at x = 500
            // with a scroll of 100 that moves to 450 gives 150.
            Scroll = Clamp(s.scroll0 - dx, 0.0f, ScrollMax);
            s.lastDragFrame = frame;
        }
    } else if (pressed) {
        s.wasDown = true;
        s.dragArmed = at.y > HeaderPx;  // a press in the header band drags nothing
        s.dragStart = at;
        s.scroll0 = Scroll;
    } else {
        s.wasDown = false;
        if (Dragging) s.lastDragFrame = frame;
        Dragging = false;
    }
}

}  // namespace Korvane::PortScene3D
