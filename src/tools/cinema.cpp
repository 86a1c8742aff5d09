/*
 * Moves the camera through a cycle of shots around the ship, begun by hand or after a spell
 * without input. Step advances the clocks and decides when to enter, cut or leave; Publish turns
 * that state into the flags that hide and block the interface. CamHook works out the current shot
 * and mixes it over the pose the camera already holds, by the weight `cine.w`, which Step fades in
 * and out. They share `cine`, so the picture still fades after IdleCinematicActive has fallen.
 */
#include "core/maths.h"
#include "engine/platform/preferences.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "map/camera/earth_curve.h"
#include "map/camera/fleet_camera.h"
#include "map/map_plane.h"
#include "map/sea/sea_waves.h"
#include "map/ship_scale.h"
#include "render/ships/ship_visual.h"
#include "render/sky/weather_view.h"
#include "stage/battle_screen.h"
#include "stage/game_ui.h"
#include "stage/hub.h"
#include "stage/ui_proto.h"
#include "tools/clip_playback.h"
#include "tools/intro_card.h"
#include "tools/lets_play.h"
#include "tools/trailer_director.h"
#include "tools/trailer_plan.h"
#include "ui/game/modal.h"
#include "ui/game/view_state.h"

#include <cmath>

namespace Korvane::TrailerDirector {
namespace {

constexpr float HandBackFov = 55;
constexpr Vec3 WorldUp{0, 0, -1};

// The sway of a blend's end: no jerk where it starts or stops.
float Smoother(float b) {
    // Slope and curvature are zero at both ends: 0.25 gives about 0.10, and 0.5 gives 0.5.
    return Clamp(b * b * b * (b * (6 * b - 15) + 10), 0, 1);
}

// FrameOf refreshes both when it is handed another ship; SeenShip trusts the bare pointer only
// while the handle resolves.
Handle<ShipVisual> seenVisual;
SceneObject* seenShip = nullptr;

}  // namespace

bool Allowed(bool needDeck) {
    if (!GameUI::HasWorld() || !GameUI::NationChosen()) return false;
    // Frameless runs and clip playback pass over the checks of windows, battle and port below.
    if (NoFrames || playOn) return true;
    if (BattleScreen::Active() || UiProto::Active) return false;
    if ((Hub::Open && !CloseHubReq) || GameUI::WizardOpen) return false;
    if (GameUI::Docked() || GameUI::Modal() || GameUI::Overlay()) return false;
    return !needDeck || FleetCamera::Cine;
}

void StartNow() {
    if (!Enabled) return;
    // Set before asking, because Allowed counts an open Hub as an obstacle unless it is about to
    // close; taken back on refusal.
    CloseHubReq = true;
    if (!Allowed(false)) {
        CloseHubReq = false;
        Status = "Cinema: only at sea, no other window open";
        return;
    }
    cine.manual = true;
    // Remembers that the deck view was off, so that Step can switch it off again after the fade.
    cine.mapBefore = !FleetCamera::Cine;
    FleetCamera::Cine = true;
    Enter(Deck);
}

void Enter(int shot) {
    IdleCinematicActive = true;
    cine.cur = cine.prev = shot;
    cine.shotT = 0;
    // No blend is pending: the first shot comes in by `cine.w` alone.
    cine.blendT = 99;
    cine.hSmInit = false;
    cine.gimOn = false;
    cine.shotLen = ShotS;
    cine.needSnap = cine.snapOn = cine.haveLast = false;
    cine.sides = {};
    Status = "Cinema on";
}

void Exit(bool swallowTap) {
    if (!IdleCinematicActive) return;
    IdleCinematicActive = false;
    cine.manual = false;
    cine.holdShot = -1;
    // Restarts the idle count, or the cinema could begin again at once.
    cine.lastInput = cine.now;
    if (swallowTap) {
        // Keeps the ending tap from the interface until Step sees a later frame with no pointer
        // down.
        cine.swallow = true;
        cine.swallowFrame = cine.frame;
        Status.clear();
    }
    StopPlay();
}

void Cut(int shot, float hold) {
    // Cutting to the running shot changes only its hold; its clock and side carry on.
    if (shot == cine.cur) {
        cine.holdShot = hold;
        return;
    }
    cine.prev = std::exchange(cine.cur, shot);
    cine.shotT = 0;
    cine.blendT = 0;
    cine.holdShot = hold;
    // Zero means not yet chosen, so SideOf asks the wind afresh.
    cine.sides[Clamp(shot, 0, ShotCount - 1)] = 0;
    cine.needSnap = true;
}

bool SceneOk(const std::string& wait) {
    if (wait == "port") return GameUI::HasWorld() && GameUI::Docked();
    if (wait == "battle") return BattleScreen::Active();
    return Allowed(false);
}

void Step(const FrameInput& in) {
    cine.now = in.now;
    cine.frame = in.frame;
    if (!Enabled) {
        IdleCinematicActive = false;
        cine.swallow = false;
        return;
    }
    const bool tap = !NoFrames && in.tap;
    const bool held = !NoFrames && in.held;
    AgeFlashes(in.dt);
    if (cine.swallow && !tap && !held && in.frame > cine.swallowFrame) cine.swallow = false;
    // Recording and replaying count as input, so idling cannot start the cinema over them.
    if (ClipRecorder::Recording || LetsPlayDirector::Playing) cine.lastInput = in.now;
    RecTick(in.now);

    if (IdleCinematicActive) {
        if (tap && !cine.planWaiting) {
            Exit(true);
        } else if (!planOn && !Allowed(!cine.manual && !playOn)) {
            // There is no tap to swallow here. A run begun by idling also ends when the deck view
            // is left; a manual one does not.
            Exit(false);
        }
    } else {
        if (tap || held) cine.lastInput = in.now;
        if (IdleStarts() && !cine.swallow && Allowed(true) &&
            in.now - cine.lastInput >= IdleSeconds) {
            cine.manual = false;
            cine.mapBefore = false;
            Enter(Deck);
        }
    }

    if (IdleCinematicActive) {
        if (playOn || planOn) cine.introT += in.dt;
        cine.blendT += in.dt;
        // The shot's clock waits for the intro's hold, while the blend's clock above runs
        // regardless.
        if (cine.introT >= IntroHoldS) cine.shotT += in.dt;
        // A hold of 0 or more, a clip or a plan suspends the automatic round of shots.
        if (cine.holdShot < 0 && cine.shotT >= ShotS && !playOn && !planOn) {
            Cut((cine.cur + 1) % ShotCount, -1);
        }
        PlayTick(in.dt);
        PlanTick(in.dt);
    }

    const float target = IdleCinematicActive && !cine.planWaiting ? 1.0f : 0.0f;
    const float rate = target > 0 ? in.dt / EnterS : in.dt / ExitS;
    // Moves linearly and stops exactly on the target: 0.98 with a step of 0.05 gives 1. The checks
    // for a finished fade rely on reaching 0.
    cine.w = cine.w < target ? std::min(target, cine.w + rate) : std::max(target, cine.w - rate);

    if (!IdleCinematicActive && cine.w <= 0 && cine.mapBefore) {
        cine.mapBefore = false;
        // Toggled only while the deck view is still on; otherwise this would switch it on.
        if (FleetCamera::Cine) FleetCamera::ToggleCine();
    }
}

void Publish() {
    const bool shown = Enabled && IdleCinematicActive && !cine.planWaiting;
    HideUi = shown || LetsPlayDirector::HideUi();
    BlockUi = Enabled && (shown || cine.swallow);
}

SceneObject* SeenShip() {
    return seenVisual.Get() ? seenShip : nullptr;
}

float Leeward(float px, float py, float rx, float ry) {
    const float from = WeatherView::WindAt({px, py}).from * DegToRad;
    // The sine and cosine point to where the wind comes from. With wind from 90 degrees, a side
    // vector of (1, 0) faces it and gives -1.
    return -(rx * std::sin(from) + ry * std::cos(from)) >= 0 ? 1.0f : -1.0f;
}

float SideOf(int shot, float px, float py, float rx, float ry) {
    float& side = cine.sides[Clamp(shot, 0, ShotCount - 1)];
    // Chosen once for each shot and then kept, so a shift of wind or heading cannot throw the
    // camera across the ship.
    if (side == 0) side = Leeward(px, py, rx, ry);
    return side;
}

float WaveSm(float x, float y, float) {
    const float h = SeaWaves::HeightAt({x, y});
    if (!cine.hSmInit) {
        cine.hSm = h;
        cine.hSmInit = true;
    } else {
        // Follows a rising sea faster than a falling one: in 0.1 seconds it closes about 33% of
        // the gap upwards, but 10% downwards.
        const float k = h > cine.hSm ? 4.0f : 1.0f;
        cine.hSm += (h - cine.hSm) * Clamp(1 - std::exp(-k * Time::UnscaledDelta()), 0, 1);
    }
    return cine.hSm;
}

namespace {

ShipFrame FrameOf(SceneObject& ship) {
    ShipFrame frame;
    frame.pos = Vec2(ship.Position());
    Vec2 fwd = Vec2(ship.Up());
    // A ship whose up axis has almost no part in the map plane gets a fixed heading, which avoids
    // dividing by nearly zero.
    if (Dot(fwd, fwd) < 1e-6f) fwd = {0, 1};
    const float length = Length(fwd);
    frame.fwd = length > 1e-5f ? fwd / length : Vec2(0);
    frame.length = 6 * ShipScale::Rel();
    if (seenShip != &ship) {
        seenShip = &ship;
        seenVisual = Handle<ShipVisual>(ship.Get<ShipVisual>());
    }
    if (const ShipVisual* visual = seenVisual.Get()) {
        if (const auto deck = visual->DeckPose()) {
            frame.deck = true;
            frame.eye = deck->eye;
            frame.deckFwd = deck->forward;
            frame.deckUp = deck->up;
            frame.length = deck->hullLength > 0.01f ? deck->hullLength : frame.length;
        }
    }
    return frame;
}

float ViewAspect() {
    if (const Camera* main = Camera::Main(); main && main->Aspect() > 0.1f) return main->Aspect();
    return static_cast<float>(Screen::Width()) / static_cast<float>(std::max(Screen::Height(), 1));
}

}  // namespace

void CamHook(Camera& camera, SceneObject& ship) {
    const float e = Clamp(cine.w, 0, 1);
    const float f = Smooth01(e);
    if (f <= 0 || !Enabled || BattleScreen::Active() || (GameUI::HasWorld() && GameUI::Docked())) {
        // The exchange hands the field of view back once; later frames leave it alone.
        if (std::exchange(cine.fovSet, false)) camera.fieldOfView = HandBackFov;
        UpdateIntro(&camera);
        return;
    }
    const ShipFrame frame = FrameOf(ship);
    // The heading turned a quarter clockwise: (0, 1) gives (1, 0).
    const Vec2 right(frame.fwd.y, -frame.fwd.x);
    const float side = SideOf(cine.cur, frame.pos.x, frame.pos.y, right.x, right.y);
    const SeaBelow sea = [](Vec2 at) { return WaveSm(at.x, at.y, 0); };
    Pose pose = ShotPose(cine.cur, cine.shotT, frame, ViewAspect(), side, sea, cine.shotLen);

    const Quat shipRot = ship.Rotation();
    const Quat toShip = glm::inverse(shipRot);
    // After a cut, the blend starts from the last pose shown. Without one, the new shot is taken
    // up directly.
    if (std::exchange(cine.needSnap, false)) {
        if (cine.haveLast) {
            cine.snapP = cine.lastP;
            cine.snapR = cine.lastR;
            cine.snapF = cine.lastF;
        }
        cine.snapOn = cine.haveLast;
    }
    if (cine.snapOn) {
        if (cine.blendT >= BlendS) {
            cine.snapOn = false;
        } else {
            const float h = Smoother(Clamp(cine.blendT / BlendS, 0, 1));
            // The old pose is stored relative to the ship, so it travels with her during the
            // blend.
            pose.position = Lerp(ship.PointToWorld(cine.snapP), pose.position, h);
            pose.rotation = Slerp(shipRot * cine.snapR, pose.rotation, h);
            pose.fov = Lerp(cine.snapF, pose.fov, h);
        }
    }

    // A capture uses its fixed step; otherwise the cap of 0.1 seconds keeps a long frame from
    // jerking the lag.
    const float d =
        Time::CaptureStep > 0 ? Time::CaptureStep : std::min(Time::UnscaledDelta(), 0.1f);
    const Vec3 p = ship.PointToLocal(pose.position);
    const Quat q = toShip * pose.rotation;
    // The lag is applied in the ship's own space, so it softens the shot's movement without
    // trailing behind a moving ship. The first frame adopts the pose as it is.
    if (cine.gimOn) {
        cine.gimP = Lerp(cine.gimP, p, Clamp(1 - std::exp(-GimbalPosRate * d), 0, 1));
        cine.gimR = Slerp(cine.gimR, q, 1 - std::exp(-GimbalRotRate * d));
    } else {
        cine.gimP = p;
        cine.gimR = q;
        cine.gimOn = true;
    }

    SceneObject& eye = camera.Object();
    eye.SetPosition(Lerp(eye.Position(), ship.PointToWorld(cine.gimP), f));
    eye.SetRotation(Slerp(eye.Rotation(), shipRot * cine.gimR, f));
    camera.fieldOfView = HandBackFov + (pose.fov - HandBackFov) * f;
    cine.fovSet = true;

    // Stored after lag and weight, so the next cut begins from what was really on screen.
    cine.lastP = ship.PointToLocal(eye.Position());
    cine.lastR = toShip * eye.Rotation();
    cine.lastF = camera.fieldOfView;
    cine.haveLast = true;
    UpdateIntro(&camera);
}

void AfterCurve(Camera& camera) {
    if (Enabled && cine.w > 0) {
        camera.nearPlane = 0.08f;
        cine.nearSet = true;
        if (FleetCamera::CurveLive()) {
            // Under the curve, culling gets a 120-degree projection of its own, apart from the
            // picture's.
            camera.cullingProjection =
                PerspectiveProjection(120, camera.Aspect(), camera.nearPlane, camera.farPlane);
        }
    } else if (std::exchange(cine.nearSet, false)) {
        // Runs once after the fade has ended, and drops the culling projection so that the
        // camera's own applies again.
        camera.nearPlane = FleetCamera::CurveLive() ? 1.0f : 0.5f;
        camera.cullingProjection.reset();
    }
}

}  // namespace Korvane::TrailerDirector
