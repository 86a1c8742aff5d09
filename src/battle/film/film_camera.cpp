/*
 * Places the film's camera once a frame through UpdateCamera, which hands over to the smoke test's
 * fixed view, the plain follow camera, the director or the HUD's views. The director's shot is
 * worked out in the HUD's views too, even while an orbit or the top view holds the camera, so the
 * way back to it has a current goal. Orbit and top view each keep an eased pose of their own, and
 * an init flag that, once cleared, makes them start again from where the camera stands. Gestures
 * change target values for turn, tilt and zoom, and the values in use ease toward those.
 */
#include "battle/film/film_camera.h"

#include "battle/film/battle_film.h"
#include "core/format.h"
#include "core/maths.h"
#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Korvane::Battle::Director {
namespace {

constexpr float SeaZ = BattleFilm::SeaZ;
// Up is negative z because the film's z points down, so heights above the sea are subtracted from
// SeaZ.
constexpr Vec3 FilmUp{0, 0, -1};
constexpr float OrbitFov = 50;
constexpr double OpponentWindowS = 40;  // the follow camera's foe is one she fired at this lately
// The tangent of half of TopFovDeg; the two must change together.
constexpr float Tan20 = 0.36397022f;

// std::fmod keeps the sign of its first argument, hence the added turn: -190 becomes -10, then
// 350, then 170. Exactly -180 comes out as 180.
float WrapDeg(float a) {
    a = std::fmod(a + 180, 360.0f);
    if (a <= 0) a += 360;
    return a - 180;  // (-180, 180]
}

bool AliveAt(const BattleRecording& rec, int id, double t) {
    return rec.PoseAt(id, t).hull > BattleRecording::LostHull;
}

// Of the picture's half height and half width, what the side that an orbit follows may fill: it
// stays clear of the battle's panels along the foot of the screen.
constexpr float FollowedShare = 0.6f;
// Each step halves the range, so 16 of them settle a lead of 600 m to about a centimetre.
constexpr int LeadSearchSteps = 16;

// What the side followed keeps above the HUD's controls, in half heights of the picture.
constexpr float FootMarginShare = 0.1f;
// The least share of the half height that the top view frames its ships in, however high the
// HUD's controls stand.
constexpr float TopLeastShare = 0.2f;
// How far a flagship's hull reaches toward the camera from her centre, in metres: half a galleon.
constexpr float FlagshipReachM = 20;

// Whether `point` lies well inside the picture of a camera at `eye` looking at `look`, and at most
// `below` half heights under its middle.
bool InPicture(Vec3 eye, Vec3 look, Vec3 point, float fovDeg, float aspect, float below) {
    const Vec3 ahead = look - eye;
    // With eye and look-at point together there is no direction to measure by, so the point counts
    // as inside.
    if (Length(ahead) < 1e-4f) return true;
    const Vec3 f = Normalized(ahead);
    // The film's up without its part along the view gives the picture's up. This needs a view that
    // is not straight down, which the orbit's 70 degree limit ensures.
    const Vec3 u = Normalized(FilmUp - Dot(FilmUp, f) * f);
    const Vec3 r = Cross(f, u);
    const Vec3 d = point - eye;
    const float along = Dot(d, f);
    // Times the depth, this is half the picture's height in metres there: at 50 degrees and 100 m
    // deep about 46.6 m, of which FollowedShare allows 28. Multiplying by the depth avoids
    // dividing by it, and the test for a positive depth rejects points behind the camera.
    const float half = std::tan(0.5f * fovDeg * DegToRad);
    const float up = Dot(d, u);
    return along > 0 && up <= FollowedShare * half * along && -up <= below * half * along &&
           std::abs(Dot(d, r)) <= FollowedShare * half * aspect * along;
}

}  // namespace

// Counts every touch still down but keeps the places of the first two. The mouse stands in as one
// pointer when there is no touch.
FilmCamera::Pointers FilmCamera::ReadPointers() {
    Pointers out;
    for (const Pointer& touch : Input::Touches()) {
        if (touch.ended) continue;
        if (out.n == 0) out.p0 = touch.position;
        if (out.n == 1) out.p1 = touch.position;
        ++out.n;
    }
    if (out.n == 0 && Input::Held(MouseButton::Left)) {
        out.n = 1;
        out.p0 = Input::MousePosition();
    }
    return out;
}

// The director stays null when the settings turn it off, without a recording or in a smoke test.
// Code that uses it must come after a check for null, as in UpdateCamera.
FilmCamera::FilmCamera(BattleFilm& owner) : film(owner) {
    if (film.Config().pDirector > 0.5f && film.Rec() && !film.SmokeTest()) {
        director = std::make_unique<BattleCamDirector>(*film.Rec(), film.Balls(), film.IsLive());
        // The film's sea is a plane.
        director->SeaHeight = [](double, double) { return 0.0; };
        BattleCamDirector::FpvDroneMode = film.Config().pDrone > 0.5f;
    }
}

FilmCamera::~FilmCamera() = default;

void FilmCamera::Appended() {
    if (director) director->Rebuild(film.NowT() + 0.5);
}

// The HUD's answer goes before the stored preference, and either is forced into 0 to 4: a stored 9
// acts as 4.
int FilmCamera::CamMode() const {
    const int mode = Link.camMode ? Link.camMode() : Preferences::GetInt("battle_cam_mode", 0);
    return std::clamp(mode, 0, 4);
}

// Unscaled time, capped at 0.1 s so that one long frame does not carry the easing and the blends
// most of their way at once.
float FilmCamera::FrameDt() const {
    return std::min(Time::UnscaledDelta(), 0.1f);
}

void FilmCamera::Place(Vec3 position, Quat rotation, float fov) {
    Camera* cam = film.Cam();
    if (!cam) return;
    camPos = position;
    cam->Object().SetPosition(position);
    cam->Object().SetRotation(rotation);
    cam->fieldOfView = fov;
}

void FilmCamera::UpdateCamera() {
    if (!film.Cam() || !film.Rec()) return;
    if (film.SmokeTest()) {
        // A smoke test watches its first ship broadside on, from the south.
        const RecPose p = film.Rec()->PoseAt(1, film.NowT());
        const Vec2 at(static_cast<float>(p.x), static_cast<float>(p.y));
        Camera* cam = film.Cam();
        cam->Object().SetPosition(Vec3(at + Vec2(0, -85), SeaZ - 12));
        cam->Object().LookAt(Vec3(at + Vec2(5, 0), 4), FilmUp);
        cam->fieldOfView = 42;
        camPos = cam->Object().Position();
        LogCam();
        return;
    }
    if (!director) {
        UpdateFollow();
        return;
    }
    if (film.IsLive() && BattleFilm::BattleHudV2) {
        UpdateCameraHud();
    } else {
        UpdateCameraDir(true);
    }
}

// Fills dirPos, dirRot and dirFov from the director's shot at the film's present time, and moves
// the camera just when `apply` is set. The aspect is handed over first, so that the shot is made
// for the present picture.
void FilmCamera::UpdateCameraDir(bool apply) {
    Camera* cam = film.Cam();
    director->Aspect = cam->Aspect();
    const DCam c = director->Update(film.NowT());
    // The director's frame has y up and z the recording's y negated; the film's has z down.
    dirPos =
        Vec3(static_cast<float>(c.px), static_cast<float>(-c.pz), static_cast<float>(SeaZ - c.py));
    // The target minus the position, turned into the film's frame like dirPos. From 30 m up, a
    // target at sea level gives a z of +30, which is downward.
    const Vec3 forward(static_cast<float>(c.tx - c.px), static_cast<float>(c.pz - c.tz),
                       static_cast<float>(c.py - c.ty));
    // A target on top of the camera gives no direction, so the view then falls back to the film's
    // +y.
    dirRot = LookRotation(Length(forward) > 1e-6f ? forward : Vec3(0, 1, 0), FilmUp);
    if (std::abs(c.roll) > 0.001) {
        dirRot = AngleAxis(static_cast<float>(-c.roll), Normalized(forward)) * dirRot;
    }
    dirFov = static_cast<float>(c.fov);
    if (!apply) return;
    Place(dirPos, dirRot, dirFov);
    LogCam();
}

void FilmCamera::LogCam() {
    // One entry a frame: the placing before the first frame is not one.
    if (film.IsLive() || film.BatchFrames() == 0) return;
    Camera* cam = film.Cam();
    const Vec3 p = cam->Object().Position();
    const Vec3 f = cam->Object().Forward();
    // The small term keeps the division valid when the camera looks straight down and the level
    // part of its view is zero.
    const float planar = std::hypot(f.x, f.y) + 1e-6f;
    // The entries after the first bring their own comma, so the log can be put between brackets as
    // it is. Negating y turns the film's y back into the director's z.
    camLog += Format(logged == 0 ? "[{0:0.000},{1:0.00},{2:0.00},{3:0.0000},{4:0.0000}]"
                                 : ",[{0:0.000},{1:0.00},{2:0.00},{3:0.0000},{4:0.0000}]",
                     film.NowT(), p.x, -p.y, f.x / planar, -f.y / planar);
    ++logged;
}

// Without a director: behind the player's first ship, toward her latest target.
void FilmCamera::UpdateFollow() {
    const BattleRecording& rec = *film.Rec();
    const double t = film.NowT();
    const FilmConfig& cfg = film.Config();
    auto& ships = film.Ships();
    if (ships.empty()) return;
    const ShipObj* focus = nullptr;
    for (const auto& ship : ships) {
        if (ship->s.team == 0 && AliveAt(rec, ship->s.id, t)) {
            focus = ship.get();
            break;
        }
    }
    // With the whole side lost, the first ship of the film is followed, afloat or not.
    if (!focus) focus = ships.front().get();
    const RecPose me = rec.PoseAt(focus->s.id, t);

    int foe = -1;
    // Later matches overwrite earlier ones, so the last volley in the list names the foe. A foe
    // since lost is dropped below in favour of the first living ship of another team.
    for (const RecVolley& v : rec.VolleysBetween(t - OpponentWindowS, t)) {
        if (v.shooter == focus->s.id) foe = v.target;
    }
    if (foe >= 0 && !AliveAt(rec, foe, t)) foe = -1;
    if (foe < 0) {
        for (const auto& ship : ships) {
            if (ship->s.team != focus->s.team && AliveAt(rec, ship->s.id, t)) {
                foe = ship->s.id;
                break;
            }
        }
    }
    // Without a foe this puts a point exactly 1 m off. As `u > 1` is then false, the view runs
    // along the ship's own heading.
    const RecPose them = foe >= 0 ? rec.PoseAt(foe, t) : RecPose{.x = me.x, .y = me.y + 1};

    const float u = static_cast<float>(std::hypot(them.x - me.x, them.y - me.y));
    const float h = static_cast<float>(me.hdg) * DegToRad;
    const Vec2 d = u > 1 ? Vec2(them.x - me.x, them.y - me.y) / u : Vec2(std::sin(h), std::cos(h));
    // How close the fight is: 0 from pCloseFrom outward, 1 at pCloseTo or nearer. The divisor is
    // at least 1, so equal settings do not divide by zero.
    const float c = Clamp01((cfg.pCloseFrom - u) / std::max(cfg.pCloseFrom - cfg.pCloseTo, 1.0f));
    const float near = std::max(cfg.pDist, std::min(cfg.pDist + 0.55f * u, cfg.pCloseDist));
    const float dist = cfg.pDist + (near - cfg.pDist) * c;
    // As the fight closes, the look-at point shifts from a fixed share of the distance to midway
    // between the ships, but at most 0.6 of the distance ahead.
    const float ahead =
        cfg.pAhead * dist + (std::min(0.5f * u, 0.6f * dist) - cfg.pAhead * dist) * c;
    const float tf = static_cast<float>(t);
    // The view sways by pYaw degrees over about 57 s, and below by 4 degrees of tilt over about 90
    // s. Both hang on the film's time alone, so the same moment has the same sway. Bearings run
    // from +y toward +x, hence atan2 with x first.
    const float yaw = cfg.pYaw * std::sin(0.11f * tf) * DegToRad + std::atan2(d.x, d.y);
    const float pitch = (cfg.pPitch + 4 * std::sin(0.07f * tf + 1)) * DegToRad;
    const Vec2 w(std::sin(yaw), std::cos(yaw));
    const Vec2 at(static_cast<float>(me.x), static_cast<float>(me.y));
    const Vec3 eye(at - std::cos(pitch) * dist * w, SeaZ - cfg.pHeight - dist * std::sin(pitch));
    const Vec3 look(at + ahead * w, SeaZ);

    // The step is film time per frame, not measured time: at speed 2 and 30 frames a second it is
    // 0.067 s. The easing thus does not depend on how long a frame takes to draw.
    const float step = film.Speed / static_cast<float>(std::max(1, film.Fps));
    // The first frame takes the full step and so cuts straight to the view.
    const float k = camInit ? Clamp01(1 - std::exp(-cfg.pSmooth * step)) : 1;
    camPos += (eye - camPos) * k;
    camLook += (look - camLook) * k;
    camInit = true;
    Camera* cam = film.Cam();
    cam->Object().SetPosition(camPos);
    cam->Object().LookAt(camLook, FilmUp);
    LogCam();
}

// Gives nothing when no ship of the side is alive. With `flagOnly` the flagship is the first
// living ship in the recording's order, so the role passes on when she is lost, and the radius
// stays 0.
std::optional<FilmCamera::SideView> FilmCamera::Side(bool enemySide, bool flagOnly) const {
    const BattleRecording& rec = *film.Rec();
    const double t = film.NowT();
    SideView out;
    std::vector<Vec2> taken;
    for (const RecShip& ship : rec.ships) {
        if ((ship.team == Link.playerTeam) == enemySide || !AliveAt(rec, ship.id, t)) continue;
        const RecPose p = rec.PoseAt(ship.id, t);
        if (taken.empty()) out.hdg = static_cast<float>(p.hdg) * DegToRad;
        taken.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y));
        if (flagOnly) break;
    }
    if (taken.empty()) return std::nullopt;
    Vec2 sum(0);
    for (const Vec2& p : taken)
        sum += p;
    const Vec2 centre = sum / static_cast<float>(taken.size());
    out.cx = centre.x, out.cy = centre.y;
    if (!flagOnly) {
        for (const Vec2& p : taken)
            out.rad = std::max(out.rad, Length(p - centre));
    }
    return out;
}

void FilmCamera::UpdateCameraHud() {
    Camera* cam = film.Cam();
    const float dt = FrameDt();
    const double realNow = Time::UnscaledNow();
    // Must run before ReadUserInput, which drops the drag and the zoom while an order is pending
    // or being made. It stands ahead of the views' branches so that orders work in all of them.
    WaterOrderUpdate();
    const int mode = CamMode();

    // The drill's top view goes before the chosen mode. Clearing the init flags on entry makes it
    // glide from the present pose.
    if (BattleFilm::TopView && Link.drillOn()) {
        if (!topWas) {
            topWas = true;
            topInit = cuInit = false;
            ResetUserCam();
        }
        UpdateCameraTop();
        hudHadCam = true;
        return;
    }
    if (topWas) {
        topWas = false;
        // No real mode is -1, so the check below sees a change and either blends back to the
        // director or starts the orbit afresh.
        lastCamMode = -1;
    }
    if (mode != lastCamMode) {
        if (mode > 0) {
            cuInit = dirInit = false;
            ResetUserCam();
        } else {
            // Keeps the pose being left as the start of the blend; mode 0 below then runs it
            // toward the director's moving shot.
            backBlend = BackBlendS;
            bbPos = cam->Object().Position();
            bbRot = cam->Object().Rotation();
            bbFov = cam->fieldOfView;
        }
        lastCamMode = mode;
    }

    if (mode == 0) {
        // The director takes no turn, tilt or zoom from the player, so these are cleared at once,
        // and a later orbit starts without them.
        ptrDown = ptrBlocked = ptrHavePrev = false;
        userYaw = userPitch = tYaw = tPitch = 0;
        userZoom = tZoom = 1;
        UpdateCameraDir(true);
        hudHadCam = true;
        // Overrides the placing just made while the blend lasts. With 0.7 s of the 1.4 s left, c
        // is 0.5.
        if (backBlend > 0) {
            backBlend -= dt;
            const float c = Clamp01(1 - backBlend / BackBlendS);
            const float s = Smooth01(c);
            Place(bbPos + (dirPos - bbPos) * s, Slerp(bbRot, dirRot, s),
                  bbFov + (dirFov - bbFov) * s);
        }
        return;
    }

    UpdateCameraDir(false);
    // Modes 1 and 2 follow the player's side, 3 and 4 the enemy's, and the even ones the flagship
    // alone. If the chosen side is gone, the orbit takes the other one, without an opponent.
    const bool flagOnly = mode == 2 || mode == 4;
    std::optional<SideView> focus = Side(mode > 2, flagOnly);
    std::optional<SideView> opponent;
    if (focus) {
        opponent = Side(mode < 3, flagOnly);
    } else {
        focus = Side(mode < 3, flagOnly);
    }
    if (!focus) {
        UpdateCameraDir(true);
        return;
    }

    float h = 0, weightTarget = 0;
    std::optional<float> bearing;
    if (opponent) {
        const Vec2 d(opponent->cx - focus->cx, opponent->cy - focus->cy);
        h = Length(d);
        weightTarget = 1;
        // Within a metre the direction between the sides means little, so there is no bearing and
        // dirAng stays as it was.
        if (h > 1) bearing = std::atan2(d.x, d.y);
    }
    if (!dirInit) {
        dirAng = bearing.value_or(focus->hdg);
        dirInit = true;
    } else if (bearing) {
        // Turns the short way round: from 170 degrees to a bearing of -170 the difference of -340
        // wraps to +20.
        const float turn = WrapDeg((*bearing - dirAng) / DegToRad);
        dirAng += (1 - std::exp(-2.2f * dt)) * turn * DegToRad;
    }
    // Moves toward 1 with an opponent and toward 0 without, covering about 63% of the way in half
    // a second. It weights the lead and the fleet orbit's distance below.
    oppK += (1 - std::exp(-2 * dt)) * (weightTarget - oppK);

    const float basePitch = flagOnly ? 22.0f : 30.0f;
    ReadUserInput(basePitch, dt);
    const float pitch = std::clamp(basePitch + userPitch, UserPitchMin, UserPitchMax) * DegToRad;
    const Vec2 toward(std::sin(dirAng), std::cos(dirAng));
    const Vec2 centre(focus->cx, focus->cy);
    float lead, lookZ, baseDist;
    if (flagOnly) {
        lead = std::min(0.5f * h, 39.776188f) * oppK;
        lookZ = SeaZ - 6;
        baseDist = 78;
    } else {
        lead = 0.6f * h * oppK;
        lookZ = SeaZ - 3;
        const float spread = std::max(focus->rad, (opponent ? opponent->rad : 0) * oppK);
        // The camera backs off with the range and with the wider side's spread: 400 m apart with a
        // spread of 100 m gives 180 + 170 + 95 = 445 m.
        baseDist = std::clamp(0.45f * h * oppK + 1.7f * spread + 95, 140.0f, 1100.0f);
    }
    // Behind the focus, 0.3 rad off the line toward the opponent.
    const float yaw = dirAng + Pi + 0.3f + userYaw * DegToRad;
    const float dist = std::max(14.0f, baseDist / userZoom);
    const auto lookFor = [&](float l) { return Vec3(centre + l * toward, lookZ); };
    const auto eyeFor = [&](Vec3 at) {
        return Vec3(Vec2(at) + dist * std::cos(pitch) * Vec2(std::sin(yaw), std::cos(yaw)),
                    std::min(at.z - dist * std::sin(pitch), SeaZ - 3));
    };
    // The side's centre, and the edge of its spread nearest the camera, which stands lowest: both
    // above the HUD's controls along the foot, which would hide them.
    const float screenH = static_cast<float>(Screen::Height());
    const float controlsTop = Link.controlsTop();
    // Turns the controls' top edge into half heights below the middle: at pixel 800 of 1000 it is
    // 1.6 - 1 - 0.1 = 0.5. Controls that reach nearly to the middle give 0, which keeps the side
    // in the upper half.
    const float below =
        controlsTop > 0 && screenH > 0
            ? std::clamp(2 * controlsTop / screenH - 1 - FootMarginShare, 0.0f, FollowedShare)
            : FollowedShare;
    // Tests a lead by building the camera it would give and checking both the centre and the point
    // `reach` metres from it toward the eye. A flagship has no radius, so her hull's reach takes
    // its place.
    const auto keeps = [&](float l) {
        const Vec3 at = lookFor(l);
        const Vec3 eye = eyeFor(at);
        const Vec2 back = Vec2(eye) - centre;
        const float reach = std::max(focus->rad, flagOnly ? FlagshipReachM : 0.0f);
        const Vec2 nearest = centre + (Length(back) > 1 ? reach / Length(back) : 0) * back;
        return InPicture(eye, at, Vec3(centre, SeaZ), OrbitFov, cam->Aspect(), below) &&
               InPicture(eye, at, Vec3(nearest, SeaZ), OrbitFov, cam->Aspect(), below);
    };
    // With the fleets far apart the look-at point lies on open water between them, and the side
    // followed would drop out of the foot of the picture: the lead shortens until it is in.
    if (!keeps(lead)) {
        // Bisection: `inside` holds a lead that passed, `outside` one that failed. A lead of 0 is
        // taken as passing without a test and is what remains if none passes.
        float inside = 0, outside = lead;
        for (int i = 0; i < LeadSearchSteps; ++i) {
            const float l = 0.5f * (inside + outside);
            (keeps(l) ? inside : outside) = l;
        }
        lead = inside;
    }
    const Vec3 look = lookFor(lead);
    const Vec3 eye = eyeFor(look);

    if (!cuInit) {
        // Starts from the pose the camera already has, with a look-at point set out along its
        // present line of sight, so the orbit is reached by gliding. If no HUD view has held the
        // camera yet, it cuts straight to the orbit.
        if (hudHadCam) {
            cuPos = cam->Object().Position();
            cuLook = cuPos + std::max(60.0f, dist) * cam->Object().Forward();
            cuFov = cam->fieldOfView;
        } else {
            cuPos = eye;
            cuLook = look;
            cuFov = OrbitFov;
        }
        cuInit = hudHadCam = true;
    }
    // Faster for 1.5 s after a gesture, so the camera answers the finger.
    const float recent = Clamp01(1 - static_cast<float>(realNow - lastInputT) / 1.5f);
    const float gain = 1 - std::exp(-(2.4f + 4.6f * recent) * dt);
    cuPos += (eye - cuPos) * gain;
    // The look-at point eases faster than the eye, at 3.2 against 2.4 a second without recent
    // input, so the camera turns to its subject ahead of arriving.
    cuLook += (look - cuLook) * (1 - std::exp(-(3.2f + 4 * recent) * dt));
    cuFov += (OrbitFov - cuFov) * gain;
    const Vec3 forward = cuLook - cuPos;
    Place(cuPos, LookRotation(Length(forward) > 1e-6f ? forward : Vec3(0, 1, 0), FilmUp), cuFov);
}

void FilmCamera::ReadUserInput(float basePitchDeg, float dt) {
    const Pointers ptr = ReadPointers();
    Vec2 drag(0);
    float factor = 1;
    if (ptr.n == 0) {
        lastPinchD = 0;
        ptrDown = ptrBlocked = ptrHavePrev = false;
    } else {
        // Whether a press belongs to the HUD is decided once, where it begins, and holds until all
        // pointers are up. A drag begun on the sea therefore goes on across a panel.
        if (!ptrDown) {
            ptrBlocked = Link.hitUi(ptr.p0);
            ptrDown = true;
        }
        if (!ptrBlocked && ptr.n >= 2) {
            // Forgetting the drag's last place here, and the pinch's width in the other branch,
            // keeps the view from jumping when a finger is added or lifted.
            ptrHavePrev = false;
            const float d = Length(ptr.p0 - ptr.p1);
            // The zoom follows the ratio of the finger distances, 100 to 110 pixels giving 1.1.
            // The first frame of a pinch has no earlier distance and gives 1.
            factor = lastPinchD > 1 && d > 1 ? d / lastPinchD : 1;
            lastPinchD = d;
        } else if (!ptrBlocked) {
            lastPinchD = 0;
            if (ptrHavePrev) drag = ptr.p0 - ptrPrev;
            ptrPrev = ptr.p0;
            ptrHavePrev = true;
        }
    }
    const float wheel = Input::Wheel();
    if (wheel != 0 && !Link.hitUi(Input::MousePosition())) {
        // Any wheel movement counts as at least one notch and at most four, so one frame zooms by
        // 1.12 to about 1.57 times.
        const float notches = std::clamp(std::abs(wheel) / Input::WheelPerNotch, 1.0f, 4.0f);
        factor *= std::pow(1.12f, wheel > 0 ? notches : -notches);
    }
    // The pointer's last place was still stored above, so the drag does not leap once the order is
    // done.
    if (ordPend || ordOn) {
        drag = Vec2(0);
        factor = 1;
    }
    if (drag != Vec2(0) || factor != 1) {
        // In degrees for pixels: a drag of 100 pixels turns the view by 25 and tilts it by 15.
        tYaw -= 0.25f * drag.x;
        tPitch += 0.15f * drag.y;
        tZoom = std::clamp(tZoom * factor, UserZoomMin, UserZoomMax);
        lastInputT = Time::UnscaledNow();
    }
    // Limits the sum of base and user tilt: a base of 30 leaves -24 to 40. It is applied every
    // frame because the base differs between the orbits.
    tPitch = std::clamp(tPitch, UserPitchMin - basePitchDeg, UserPitchMax - basePitchDeg);
    const float k = 1 - std::exp(-9 * dt);
    userYaw += (tYaw - userYaw) * k;
    userPitch += (tPitch - userPitch) * k;
    // Eased in logarithms, so that zooming from 0.5 to 1 takes as long as from 1 to 2.
    userZoom = std::exp(std::log(userZoom) + (std::log(tZoom) - std::log(userZoom)) * k);
}

// Resets the targets and lets the values in use ease back. The yaw is wrapped first so that 350
// degrees returns by 10 and not by nearly a whole turn. Setting the input time makes the orbit
// answer at its faster rate.
void FilmCamera::ResetUserCam() {
    tYaw = tPitch = 0;
    tZoom = 1;
    userYaw = WrapDeg(userYaw);
    lastInputT = Time::UnscaledNow();
}

void FilmCamera::UpdateCameraTop() {
    Camera* cam = film.Cam();
    UpdateCameraDir(false);
    const float dt = FrameDt();
    const float psi = userYaw * DegToRad;
    const float cs = std::cos(psi), sn = std::sin(psi);
    const BattleRecording& rec = *film.Rec();
    const double t = film.NowT();
    bool any = false;
    float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    for (const RecShip& ship : rec.ships) {
        if (!AliveAt(rec, ship.id, t)) continue;
        const RecPose p = rec.PoseAt(ship.id, t);
        const float x = static_cast<float>(p.x), y = static_cast<float>(p.y);
        // The ships' places along the picture's axes, turned by the player's yaw: v runs up the
        // picture along (sn, cs), which is also the up direction of `target`, and u runs across
        // it.
        const float u = x * cs - y * sn, v = x * sn + y * cs;
        if (!any) u0 = u1 = u, v0 = v1 = v;
        u0 = std::min(u0, u), u1 = std::max(u1, u);
        v0 = std::min(v0, v), v1 = std::max(v1, v);
        any = true;
    }
    // With no ship alive there is nothing to frame, so the director's shot is used.
    if (!any) {
        UpdateCameraDir(true);
        return;
    }
    // Upright, the view widens until it spans as many degrees across as a wide screen's does.
    const float aspect = std::max(0.5f, cam->Aspect());
    // At an aspect of 0.5 the tangent doubles to 0.728, a height of about 72 degrees, while the
    // width keeps the 40 degrees of a square picture.
    const float tanHalf = aspect < 1 ? Tan20 / aspect : Tan20;
    const float fov = 2 * std::atan(tanHalf) / DegToRad;
    // The ships stand clear of the HUD's controls along the foot, as the followed side does: the
    // box, about the middle, fills no more of the half height than lies above them.
    const float screenH = static_cast<float>(Screen::Height());
    const float controlsTop = Link.controlsTop();
    const float clear =
        controlsTop > 0 && screenH > 0
            ? std::clamp(2 * controlsTop / screenH - 1 - FootMarginShare, TopLeastShare, 1.0f)
            : 1.0f;
    const float high = clear * tanHalf;
    const float wide = aspect * tanHalf;
    // Half the box plus the margin, divided by the tangent it may fill, is the height needed, and
    // the larger of the two directions counts. A box 400 m tall with no controls in the way needs
    // (200 + 90) / 0.364, about 797 m.
    const float altitude = std::clamp(
        std::max((0.5f * (v1 - v0) + TopMarginM) / high, (0.5f * (u1 - u0) + TopMarginM) / wide),
        TopAltMin, TopAltMax);
    const Quat target = LookRotation(Vec3(0, 0, 1), Vec3(sn, cs, 0));
    if (!topInit) {
        topPos = cam->Object().Position();
        topRot = cam->Object().Rotation();
        topFov = cam->fieldOfView;
        topInit = true;
    }
    const float cu = 0.5f * (u0 + u1), cv = 0.5f * (v0 + v1);
    // Turns the middle of the box back from the picture's axes to the film's.
    const Vec2 centre(cu * cs + cv * sn, cv * cs - cu * sn);
    // Taken before this frame's input is read, like the yaw above, so a gesture shows one frame
    // later. The tilt that ReadUserInput also updates has no use in this view.
    const float zoom = userZoom;
    ReadUserInput(30, dt);
    const float k = 1 - std::exp(-3.2f * dt);
    topPos += (Vec3(centre, SeaZ - altitude / zoom) - topPos) * k;
    topRot = Slerp(topRot, target, k);
    topFov += (fov - topFov) * k;
    Place(topPos, topRot, topFov);
}

}  // namespace Korvane::Battle::Director
