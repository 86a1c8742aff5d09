/*
 * Turns what the player asks for and where the fleet stands into the main camera's pose, once a
 * frame. The free functions further down change the shared controls or Cine, and the rig reads
 * both in its late update. There it steps the fade, lets the riders pin, sets the camera up anew
 * if the view has changed, and then places it. Install clears the controls, so an orbit set before
 * it is lost.
 */
#include "map/camera/fleet_camera.h"

#include "engine/audio/listener.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/shader_values.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "map/camera/view_fade.h"
#include "map/map_plane.h"
#include "map/player_seat.h"
#include "map/seam.h"
#include "model/geo_math.h"
#include "navigation/seat.h"
#include "stage/battle_screen.h"
#include "stage/directors.h"
#include "stage/game_ui.h"

namespace Korvane::FleetCamera {
namespace {

constexpr int FadeDepth = -1000;

constexpr float DeckFieldOfView = 55;
constexpr float DeckNear = 0.5f;
constexpr float DeckFar = 4000;
constexpr float LookAhead = 0.35f;  // of the orbit's distance
constexpr float YawPerPixel = -0.25f;
constexpr float PitchPerPixel = 0.15f;
// A drag is held to tighter limits than Turn, which may reach 3 to 80. After a Turn to 80, the
// next drag brings the pitch back to 78, even if it goes straight sideways.
constexpr float LowestDragPitch = 6;
constexpr float HighestDragPitch = 78;
constexpr float LowestPitch = 3;
constexpr float HighestPitch = 80;
constexpr float IdleSeconds = 6;  // after which the camera drifts back astern
constexpr float ReturnDegreesPerSecond = 20;
constexpr float HeadingFollowRate = 2.5f;

constexpr float MapEyeZ = -20;
constexpr float MapNear = 0.3f;
constexpr float MapFar = 1000;
constexpr float FirstMapSize = 90;

// Where the two views meet in the middle of a fade.
constexpr float FlyPitch = 78;
constexpr float FlyDistK = 1.6f;
constexpr float FlyMapSizeK = 0.6f;

constexpr float ZoomPerNotch = 0.85f;
constexpr float MostNotches = 4;

// What the player and the other views have asked for. It outlives any one camera.
struct Controls {
    Orbit orbit;
    float camRel = 1;  // the ship scale that the orbit's distance was set for
    float baseSize = FirstMapSize;
    double lastDrag = 0;
    ViewFade fade;
    // Set as the fade begins, because Cine itself flips halfway through.
    bool fadeToDeck = false;
} controls;

std::array<RiderHooks, static_cast<int>(Rider::Count)> riders;
Handle<SceneObject> target;

// Below 1 for a turn away from the player.
float WheelZoom() {
    const float notches = Input::Wheel() / Input::WheelPerNotch;
    if (notches == 0) return 1;
    // Two notches away give 0.85 squared, about 0.72, and one back gives 1 / 0.85, about 1.18.
    // Part of a notch counts as a whole one, and a fast spin as four at most.
    return std::pow(ZoomPerNotch, Sign(notches) * Clamp(std::abs(notches), 1, MostNotches));
}

void TurnWithin(float yaw, float pitch, float lowest, float highest) {
    controls.orbit.yaw += yaw;
    controls.orbit.pitch = Clamp(controls.orbit.pitch + pitch, lowest, highest);
    controls.lastDrag = Time::UnscaledNow();
}

class Rig final : public Component {
    int UpdateOrder() const override { return 500; }

    void OnCreate() override {
        camera = Object().Add<Camera>();
        camera->isMain = true;
        camera->background = Haze;
        Object().Add<Audio::Listener>();  // the world is heard from where it is seen
    }

    // The sea's curve is this camera's: hidden with the world, as when a battle takes the screen
    // in the frame it is taken up, its eye would go on hiding whatever lies far from where it
    // stood.
    void OnDisable() override { CurveApply(nullptr); }

    void LateUpdate() override {
        if (controls.fade.Advance(Time::UnscaledDelta())) Cine = !Cine;
        if (BattleScreen::Active()) CurveApply(nullptr);
        // A rider that sets Cine here still has its view shown in this frame, as the change is
        // looked for further down.
        for (const RiderHooks& rider : riders)
            rider.Pin();
        if (!target) return;

        const Seat* seat = PlayerSeat();
        const float heading = seat ? seat->fleet.Heading() : 0;
        // Cine can be set from outside, so a change is found by comparing it with the last
        // frame's. wasCine starts empty, which differs from both values, so the first frame sets
        // the camera up too.
        if (wasCine != Cine) Cine ? EnterDeckView(heading) : EnterMapView();
        wasCine = Cine;
        Cine ? ShowDeck(heading) : ShowMap();
    }

    void EnterDeckView(float heading) {
        camera->orthographic = false;
        camera->fieldOfView = DeckFieldOfView;
        camera->nearPlane = DeckNear;
        camera->farPlane = DeckFar;
        camera->background = Haze;
        // The first entry keeps the yaw, so an orbit set right after Install survives; later ones
        // start from astern.
        if (wasCine.has_value()) controls.orbit.yaw = 0;
        camHead = heading;
    }

    void EnterMapView() {
        CurveApply(nullptr);
        camera->orthographic = true;
        camera->nearPlane = MapNear;
        camera->farPlane = MapFar;
        // ShowMap sets just the position, so the tilt of the deck view has to be undone here.
        Object().SetRotation(Quat(1, 0, 0, 0));
        ShaderGlobals().Set("_SeaFog", 0.0f);
    }

    // The factor by which two fingers have closed in this frame.
    float PinchZoom() {
        const std::span<const Pointer> touches = Input::Touches();
        const bool pinching = touches.size() == 2 && !touches[0].ended && !touches[1].ended;
        const float spread = pinching ? Distance(touches[0].position, touches[1].position) : 0;
        const float before = std::exchange(lastPinch, spread);
        // Fingers that close from 100 to 80 pixels give 1.25, which lengthens the orbit. As a
        // pinch begins, `before` is 0 and the factor stays 1.
        return spread > 1 && before > 0 ? before / spread : 1;
    }

    void ReadDeckPointers() {
        if (GameUI::AnyUiTouch() || GameUI::Overlay() || TrailerDirector::BlockUi) return;
        const bool wasPinching = lastPinch > 0;
        CineZoom(PinchZoom());
        // A frame in which a pinch begins, goes on or ends does not turn the orbit, or the finger
        // left behind would jerk the view. wasPinching is read first because PinchZoom overwrites
        // lastPinch.
        if (wasPinching || lastPinch > 0 || Input::Pointers().empty()) return;
        const Vec2 drag = Input::Pointers().front().delta;
        if (drag == Vec2(0)) return;
        TurnWithin(drag.x * YawPerPixel, drag.y * PitchPerPixel, LowestDragPitch, HighestDragPitch);
    }

    void SteerOrbit() {
        ReadDeckPointers();
        CineZoom(WheelZoom());
        if (Time::UnscaledNow() - controls.lastDrag > IdleSeconds) {
            controls.orbit.yaw = MoveTowardsAngle(controls.orbit.yaw, 0,
                                                  ReturnDegreesPerSecond * Time::UnscaledDelta());
        }
        if (const std::optional<Orbit> replayed = ReplayOrbit()) SetOrbit(*replayed);
    }

    void PlaceOnOrbit() {
        const float fly = controls.fade.Closeness();
        const float pitch = Lerp(controls.orbit.pitch, FlyPitch, fly) * DegToRad;
        const float dist = Lerp(controls.orbit.dist, FlyDistK * DeckDistMax(), fly);
        const Vec2 ahead = HeadingVector(camHead + controls.orbit.yaw);
        const Vec3d pivot(Vec2d(target->ExactPosition()), (1 - ShipScale::Rel()) * SeaLevelZ);
        // Up is negative z. At pitch 18 and distance 100, the eye stands 95 units behind the pivot
        // and 31 above it.
        const Vec3 offset = -dist * Vec3(ahead * std::cos(pitch), std::sin(pitch));
        Object().SetExactPosition(pivot + Vec3d(offset));
        Object().SetRotation(
            LookRotation(Vec3(ahead * LookAhead * dist, 0) - offset, SkyDirection));
    }

    void ShowDeck(float heading) {
        ShaderGlobals().Set("_SeaFog", HazeOn ? 1.0f : 0.0f);
        SteerOrbit();
        // The share of the gap that closes does not hang on the frame rate: after 0.4 s, in one
        // step or many, about 63% is gone.
        camHead =
            LerpAngle(camHead, heading, 1 - std::exp(-HeadingFollowRate * Time::UnscaledDelta()));
        PlaceOnOrbit();
        // Riders may move the camera, so the curve is published after them, from the eye's final
        // place.
        for (const RiderHooks& rider : riders)
            rider.CamHook(*camera, *target);
        CurveApply(camera);
        for (const RiderHooks& rider : riders)
            rider.AfterCurve(*camera);
    }

    void ShowMap() {
        const float pinch = GameUI::AnyUiTouch() ? 1 : PinchZoom();
        SetMapSize(controls.baseSize * pinch / WheelZoom());
        // At the cut the map is closer than zooming allows. baseSize is left alone, so the fade
        // ends at the player's own size.
        const float closest = FlyMapSizeK * ShipScale::MapMinSize0 * ShipScale::Rel();
        camera->orthoHalfHeight =
            SizeFactor() * Lerp(controls.baseSize, closest, controls.fade.Closeness());
        Object().SetExactPosition({Vec2d(target->ExactPosition()), MapEyeZ});
    }

    Handle<Camera> camera;
    GuiLayer overlay{FadeDepth, [] { controls.fade.Draw(controls.fadeToDeck); }};
    std::optional<bool> wasCine;
    float camHead = 0;    // the fleet's heading, smoothed
    float lastPinch = 0;  // pixels between two fingers; 0 when there are not two
};

}  // namespace

void ToggleCine() {
    if (!CurveKey) {
        Cine = !Cine;
    } else if (!controls.fade.Running()) {
        controls.fade.Begin();
        controls.fadeToDeck = !Cine;
    }
}

void CineZoom(float factor) {
    // Keeps the orbit in proportion to the ships: if their scale has gone from 1 to 0.5 since the
    // last call, a distance of 200 becomes 100 before the factor and the limits apply. A factor of
    // 1 is therefore not idle.
    const float rescale = ShipScale::Rel() / std::exchange(controls.camRel, ShipScale::Rel());
    controls.orbit.dist =
        Clamp(controls.orbit.dist * rescale * factor, DeckDistMin(), DeckDistMax());
}

void CineReset() {
    controls.orbit = {.dist = controls.orbit.dist};
    controls.lastDrag = 0;
}

void Turn(float yaw, float pitch) {
    TurnWithin(yaw, pitch, LowestPitch, HighestPitch);
}

const Orbit& LastOrbit() {
    return controls.orbit;
}

void SetOrbit(const Orbit& orbit) {
    controls.orbit = orbit;
    // The distance given counts as set for the present scale, or CineZoom would rescale it. The
    // two calls that follow apply the limits, and Turn also restarts the wait before the drift
    // astern.
    controls.camRel = ShipScale::Rel();
    Turn(0, 0);
    CineZoom(1);
}

void SetMapSize(float halfHeight) {
    controls.baseSize = Clamp(halfHeight, ShipScale::MapMinSize0 * ShipScale::Rel(), MaxSizeTop);
}

float SizeFactor() {
    // A screen 1080 wide and 1920 high gives 1.78, so its shorter side spans as much of the map as
    // a landscape screen's does. Below 2 pixels the answer is 1, which also avoids dividing by
    // zero.
    const int shorter = Min(Screen::Width(), Screen::Height());
    return shorter < 2 ? 1 : static_cast<float>(Screen::Height()) / shorter;
}

Vec2 Nearest(Vec2 point) {
    return target ? CopyNear(Vec2(target->Position()), point) : point;
}

std::optional<Vec2> ToGui(Vec3 point) {
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    // The copy is chosen before bending, since the drop depends on the distance from the eye.
    return camera->GuiPointOf(Bent({Nearest(point), point.z}));
}

RiderHooks& HooksOf(Rider rider) {
    return riders.at(static_cast<int>(rider));
}

void Install(SceneObject& fleet) {
    target = fleet;
    controls = {};
    SceneObject::Create("Main Camera").Add<Rig>();
}

}  // namespace Korvane::FleetCamera
