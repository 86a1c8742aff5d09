// The harbour's life after it is built: the hidden driver that runs it in every frame, the black
// fade over the screen, the camera that orbits the ship, the town or a building and answers drags,
// pinches and the wheel, and the moored ships rocking on the water.
#include "core/maths.h"
#include "engine/gui/gui.h"
#include "engine/gui/paint.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/time.h"
#include "map/player_seat.h"
#include "model/geo_math.h"
#include "model/port_data.h"
#include "navigation/seat.h"
#include "render/harbour/harbour_orbit.h"
#include "render/harbour/harbour_scene.h"
#include "render/harbour/port_buildings.h"
#include "render/harbour/port_in_world.h"
#include "render/ships/ship_visual.h"
#include "render/sky/weather_view.h"
#include "stage/game_ui.h"
#include "stage/hub.h"
#include "ui/kit/metrics.h"
#include "ui/kit/settings.h"

#include <cmath>

namespace Korvane::PortHarbor {
namespace {

constexpr int FadeDepth = -32000;  // over every other layer but the question whether to quit
// The turn towards a new view lasts at most this long, so at TurnRate it covers up to 1.6 * 70 =
// 112 degrees. With YawMax at 80 the longest turn, from -80 to the ship's 28, is 108 and still
// fits.
constexpr float TurnSeconds = 1.6f;
constexpr float TurnRate = 70;  // degrees a second
constexpr float RelayerSeconds = 0.5f;

// A view to orbit, in the scene's own coordinates, with angles in degrees. The key names the view:
// PlaceCamera starts a turn when it changes, while point and distance may shift under the same key
// and are simply eased towards.
struct Target {
    Vec3 point{0};
    float distance = 60;
    float pitch = 16;
    float yaw = 0;
    std::string key;
};

// What OrbitInput remembers between frames. armed is decided once, when the press begins, and
// dragOn follows after enough movement. A pinch0 of 0 means that no pinch is under way.
struct Pointing {
    bool wasDown = false;
    bool armed = false;
    bool dragOn = false;
    Vec2 dragLast{0};
    Vec2 dragStart{0};
    float pinch0 = 0;
};

// The camera's state between frames. The orbit holds what the player steers, while curTgt and
// curDist trail the current Target. yawGoalT is the time left for the automatic turn, and glideT
// the time already spent on the glide in.
struct View {
    Orbit orbit;
    float glideT = 0;
    float yawGoal = 0;
    float yawGoalT = 0;
    bool first = true;
    std::string viewKey;
    Vec3 curTgt{0};
    float curDist = 60;
    Pointing input;
};

View view;
bool hooked = false;
Handle<SceneObject> driver;

// A building without an entry in elemPos falls through to the view of the whole town. With no
// ships moored, the ship view looks at a fixed spot off the quay instead.
Target ViewTarget() {
    const Layout& L = scene.L;
    const PortElem focus = PortInWorld::Focus();
    const auto place = scene.elemPos.find(focus);
    if (PortInWorld::Mode() == PortInWorld::View::Building && place != scene.elemPos.end()) {
        const Vec4 at = place->second;
        return {{at.x, at.y, at.z}, 2.4f * at.w + 18, 16, 12, "b" + std::string(ElemWord(focus))};
    }
    if (PortInWorld::Mode() == PortInWorld::View::Ship) {
        if (scene.ships.empty()) return {{0, -L.mainLen / 2, 7}, 60, 14, 28, "s"};
        const HShip& ship = scene.ships.front();
        // A ship 30 long is viewed from 1.7 * 30 = 51; the limits take over below about 22 and
        // above about 56.
        return {{ship.pos.x, ship.pos.y, 6}, Clamp(1.7f * ship.len, 38, 95), 14, 28, "s"};
    }
    // The town's view aims 45% of the way from the apron to the back of the town, 6 above the
    // ground there. Scene z grows downwards, so heights are subtracted from SeaZ.
    const float y = L.apron + 0.45f * (L.townDepth - L.apron);
    return {{0, y, SeaZ - (Ground(0, y) + 6)}, Clamp(1.55f * L.townHalfX, 120, 430), 22, 0, "c"};
}

// The inner call needs its namespace: the bare name would find this function again and recurse
// without end.
bool InputFree() {
    if (!PortHarbor::InputFree() || Hub::Open) return false;
    return !GameUI::AnyUiTouch();
}

// Turning starts only from a press well inside the screen, clear of the HUD along its edges.
bool InCentre(Vec2 pointUp) {
    const float u = LoginScene3D::Dp();
    const Rect safe = Screen::SafeArea();
    // Pointer positions count up from the bottom edge and the safe area down from the top, so y is
    // flipped first: on a screen 1000 high, 900 becomes 100.
    const Vec2 point(pointUp.x, static_cast<float>(Screen::Height()) - pointUp.y);
    return point.x > safe.x + 110 * u && point.x < safe.x + safe.width - 110 * u &&
           point.y > safe.y + 70 * u && point.y < safe.y + safe.height - 90 * u;
}

// Two touches pinch; one touch or the left mouse button drags. Blocked input still updates the
// remembered positions, so the camera doesn't jump when input is free again.
void OrbitInput() {
    const bool free = InputFree();
    Pointing& in = view.input;
    std::optional<Vec2> pointer;
    bool pressed = false;
    int touches = 0;
    Vec2 first{0}, second{0};
    for (const Pointer& touch : Input::Touches()) {
        if (touch.ended) continue;
        (touches == 0 ? first : second) = touch.position;
        if (++touches == 2) break;
    }
    if (touches >= 2) {
        const float spread = Distance(first, second);
        // The first frame with two touches finds pinch0 at 0 and merely records the spread. Later
        // frames zoom by the change since the frame before.
        if (free && spread > 1 && in.pinch0 > 0) PinchOrbit(view.orbit, in.pinch0, spread);
        in.pinch0 = spread;
        in.dragOn = in.armed = false;
        // When one finger of a pinch lifts, the other counts as already down but not armed, so it
        // can't start turning the view until it is lifted and pressed again.
        in.wasDown = true;
        return;
    }
    in.pinch0 = 0;
    if (touches == 1) {
        pointer = first;
        pressed = true;
    } else if (Input::MousePresent()) {
        pointer = Input::MousePosition();
        pressed = Input::Held(MouseButton::Left);
        if (free && Input::Wheel() != 0) WheelOrbit(view.orbit, Input::Wheel());
    } else {
        in = {};
        return;
    }
    if (!pressed) {
        in.wasDown = in.armed = in.dragOn = false;
        return;
    }
    if (!in.wasDown) {
        in.wasDown = true;
        // Decided once for the whole press: one that begins near the edge or over open UI never
        // turns the camera, even if it later slides into the centre.
        in.armed = free && InCentre(*pointer);
        in.dragStart = in.dragLast = *pointer;
        in.dragOn = false;
        return;
    }
    if (!free || !in.armed) {
        in.dragLast = *pointer;
        return;
    }
    // The small movement before this threshold is dropped, because dragLast follows the pointer in
    // each frame. The drag thus starts without a jump.
    if (!in.dragOn && Distance(*pointer, in.dragStart) > 10 * LoginScene3D::Dp()) in.dragOn = true;
    if (in.dragOn) {
        DragOrbit(view.orbit, *pointer - in.dragLast);
        // A drag takes over from the automatic turn for good; otherwise the view would swing back
        // once the pointer is released.
        view.yawGoalT = 0;
    }
    in.dragLast = *pointer;
}

void Relayer(SceneObject& object) {
    object.Walk([](SceneObject& each) {
        if (each.layer != Layer) each.layer = Layer;
    });
}

// Physical waves: the ship sits on the water under her middle, her ends and her sides.
void RideWaves(HShip& ship, float& roll, float& pitch, float& heave, float step) {
    // In the ship's own axes y runs along her length and x across her beam.
    const Vec3 along = ship.rot * Vec3(0, 1, 0), across = ship.rot * Vec3(1, 0, 0);
    const Vec2 at(ship.pos.x, ship.pos.y), fore2(along.x, along.y), beam2(across.x, across.y);
    const float centre = SampleH(at);
    const float fore = SampleH(at + fore2 * (0.42f * ship.len));
    const float aft = SampleH(at - fore2 * (0.42f * ship.len));
    const float star = SampleH(at + beam2 * (0.85f * ship.halfB));
    const float port = SampleH(at - beam2 * (0.85f * ship.halfB));
    // A bow standing 0.5 above the stern on a ship 50 long gives atan(0.5 / 42), a pitch of about
    // -0.68 degrees.
    const float pitchGoal = -std::atan2(fore - aft, 0.84f * ship.len) * RadToDeg;
    // The floor keeps the width at 0.6 or more, so a very narrow hull doesn't turn small height
    // differences into a steep roll.
    const float rollGoal = std::atan2(star - port, 2 * Max(0.85f * ship.halfB, 0.3f)) * RadToDeg;
    const float heaveGoal = (2 * centre + fore + aft + star + port) / 6;
    // The springs start at rest on their goals, so she doesn't lurch when the waves take over.
    // RideWind clears rsp, which makes a later return start afresh.
    if (!ship.rsp) {
        ship.rsp = true;
        ship.hX = heaveGoal;
        ship.pX = pitchGoal;
        ship.rX = rollGoal;
        ship.hV = ship.pV = ship.rV = 0;
    }
    // Longer ships answer more slowly. At 40 long this is about 1.25 radians a second, a period
    // near 5 seconds; a beam of 10 gives a roll period of about 8.9 seconds.
    const float omega = 1 / (1.25f * std::sqrt(Max(0.1f * ship.len, 0.8f) / 9.81f));
    const float rollOmega = TwoPi / (2.83f * std::sqrt(Max(2 * ship.halfB, 1.0f)));
    Spring(ship.hX, ship.hV, heaveGoal, omega, HeaveZeta, step);
    Spring(ship.pX, ship.pV, pitchGoal, 0.9f * omega, PitchZeta, step);
    Spring(ship.rX, ship.rV, rollGoal, rollOmega, RollZeta, step);
    // These replace the idle sway that MoveShips passed in, whereas RideWind adds to it. Heave
    // changes sign because wave heights point up and z points down.
    roll = ship.rX;
    pitch = ship.pX;
    heave = -ship.hX;
}

void RideWind(HShip& ship, float time, float windSea, float& roll, float& pitch, float& heave) {
    ship.rsp = false;
    const Vec3 along = ship.rot * Vec3(0, 1, 0), across = ship.rot * Vec3(1, 0, 0);
    // Off the quay's front the waves fade in from y = -1 to y = -13, so a ship at -7 enters the
    // curve at 0.5. Ships beyond qh to either side feel them in full.
    const float fade = std::abs(ship.pos.x) <= scene.L.qh ? Smooth01((-1 - ship.pos.y) / 12) : 1;
    const WaveSample wave = WaveHCpu({ship.pos.x, ship.pos.y}, time, windSea, WaterWindDir());
    const Vec2 slope = wave.slope * fade;
    // She takes 0.35 of the water's slope and half its height: a slope of 0.1 across her adds
    // about 2 degrees of roll.
    roll += std::atan(0.35f * Dot(slope, Vec2(across.x, across.y))) * RadToDeg;
    pitch -= std::atan(0.35f * Dot(slope, Vec2(along.x, along.y))) * RadToDeg;
    heave += -0.5f * fade * wave.height;
}

// The order matters: a new view sets its turn before OrbitInput, so a drag in the same frame can
// cancel it, and both come before the eye is placed.
void PlaceCamera(float dt) {
    Camera& camera = *HarbourCamera();
    const Target target = ViewTarget();
    if (target.key != view.viewKey) {
        view.viewKey = target.key;
        view.yawGoal = target.yaw;
        view.yawGoalT = TurnSeconds;
        if (view.first) {
            view.orbit.yaw = target.yaw;
            view.orbit.pitch = target.pitch;
        } else {
            // A change of view keeps part of the player's own pitch: from 50 towards 16 it goes to
            // 29.6.
            view.orbit.pitch =
                Clamp(Lerp(view.orbit.pitch, target.pitch, 0.6f), PitchMin, PitchMax);
        }
    }
    OrbitInput();
    if (view.yawGoalT > 0 && !view.input.dragOn) {
        view.yawGoalT -= dt;
        view.orbit.yaw = MoveTowardsAngle(view.orbit.yaw, view.yawGoal, TurnRate * dt);
    }
    // The first frame after ResetOrbit jumps straight to the target. The flag is cleared here
    // because the change of view above still reads it.
    if (std::exchange(view.first, false)) {
        view.curTgt = target.point;
        view.curDist = target.distance;
    } else {
        // The exponential makes the easing independent of the frame rate: about 95% of the way is
        // covered in one second.
        const float k = 1 - std::exp(-3 * dt);
        view.curTgt += (target.point - view.curTgt) * k;
        view.curDist += (target.distance - view.curDist) * k;
    }
    const float factor = DistanceFactor(CurrentPhase(), PhaseSeconds(), view.glideT, dt);
    const float distance = OrbitDistance(factor, view.curDist, view.orbit.zoomK);
    const Vec3 eye = OrbitEye(view.curTgt, distance, view.orbit, Ground);
    const Vec3d eyeWorld = Vec3d(scene.root->ToWorld() * glm::dvec4(Vec3d(eye), 1));
    const Vec3d lookWorld = Vec3d(scene.root->ToWorld() * glm::dvec4(Vec3d(view.curTgt), 1));
    // Subtracted in doubles and narrowed afterwards, since the scene lies so far out that float
    // positions would lose the fine differences.
    const Vec3 forward(lookWorld - eyeWorld);
    camera.Object().SetExactPosition(eyeWorld);
    // With eye and target almost together there is no direction to normalise, so the last rotation
    // stays.
    if (Length(forward) >= 0.01f) {
        camera.Object().SetRotation(LookRotation(Normalized(forward), SkyDirection));
    }
    camera.fieldOfView = camera.Aspect() < 1 ? 64 : 50;
    // The second argument is the pixels that one metre fills at a distance of one metre: about
    // 1072 for a picture 1000 high at 50 degrees.
    ChooseDetail(eye, camera.PixelSize().y / (2 * std::tan(camera.fieldOfView / 2 * DegToRad)));
}

class PortHarborDriver final : public Component {
    void Update() override { DriverUpdate(); }
    void LateUpdate() override { DriverLateUpdate(); }
    void OnDisable() override { DriverOff(); }
};

void DrawFade() {
    const float black = Black();
    if (black <= 0.001f || !Gui::Repainting()) return;
    Gui::Fill(Screen::Bounds(), Colors::Black.WithAlpha(Clamp01(black)));
}

// Overwrites the starting values in harbour.h, so a value changed there for one of these settings
// lasts only until a profile arrives.
void FollowProfile(const VisualProfile& profile) {
    const VsHarbor& harbor = profile.harbor;
    LiveWaterV2 = harbor.liveWater;
    PhysWaves = harbor.physWaves;
    WaterlinePivot = harbor.waterlinePivot;
    HarborDepthM = harbor.depthM;
    ShelterK = harbor.shelterK;
    BreakK = harbor.breakK;
    FetchM = harbor.fetchM;
    WindMs = harbor.windMs;
}

}  // namespace

void DragOrbit(Orbit& orbit, Vec2 pixels) {
    // Yaw is wrapped into -180 to 180 before it is clamped, so 370 counts as 10 and not as past
    // the limit. A drag of 100 pixels to the right turns it by -22 degrees.
    orbit.yaw = Clamp(Repeat(orbit.yaw - 0.22f * pixels.x + 180, 360.0f) - 180, -YawMax, YawMax);
    orbit.pitch = Clamp(orbit.pitch + 0.15f * pixels.y, PitchMin, PitchMax);
}

// Spreading the fingers from 100 to 200 halves the distance. spreadNow must not be zero;
// OrbitInput calls this only with more than 1.
void PinchOrbit(Orbit& orbit, float spreadBefore, float spreadNow) {
    orbit.zoomK = Clamp(orbit.zoomK * spreadBefore / spreadNow, ZoomMin, ZoomMax);
}

void WheelOrbit(Orbit& orbit, float notches) {
    if (notches == 0) return;
    // One step per call, whatever the size of notches. A step in and a step out cancel exactly
    // unless a limit cuts one short.
    orbit.zoomK = Clamp(orbit.zoomK * (notches > 0 ? 0.88f : 1 / 0.88f), ZoomMin, ZoomMax);
}

float DistanceFactor(Phase phase, float phaseT, float& glideT, float seconds) {
    if (phase == Phase::ToWorld) {
        const float q = Clamp01(phaseT / Max(FadeS, 0.05f));
        return 1 + (LeaveTo - 1) * q * q;
    }
    if (phase == Phase::Harbor && glideT < GlideS) {
        glideT += seconds;
        const float rest = 1 - Clamp01(glideT / GlideS);
        return GlideFrom + (1 - GlideFrom) * (1 - rest * rest * rest);
    }
    return 1;
}

float OrbitDistance(float factor, float base, float zoomK) {
    return Clamp(factor * base * zoomK, 12, 1200);
}

// Yaw 0 puts the eye straight out to sea, on the side of negative y. At distance 100 and pitch 30
// it stands 86.6 out and 50 up.
Vec3 OrbitEye(Vec3 target, float distance, const Orbit& orbit,
              const std::function<float(float x, float y)>& ground) {
    const float yaw = orbit.yaw * DegToRad, pitch = orbit.pitch * DegToRad;
    const float x = target.x + distance * std::sin(yaw) * std::cos(pitch);
    const float y = target.y - distance * std::cos(yaw) * std::cos(pitch);
    const float z = target.z - distance * std::sin(pitch);
    // Upwards is smaller z, so Min keeps the eye at least 2 above the sea or the ground below it,
    // whichever is higher.
    return {x, y, Min(z, SeaZ - 2 - Max(0.0f, ground(x, y)))};
}

// Clearing the key makes the next PlaceCamera see a new view, and first makes it take that view's
// yaw and pitch at once. The zoom is kept.
void ResetOrbit() {
    view.glideT = 0;
    view.first = true;
    view.viewKey.clear();
    view.yawGoalT = 0;
}

// Each ship starts from a gentle sway, shifted by her phase so that ships don't rock in step; live
// water then replaces it or adds to it.
void MoveShips(float time, float step) {
    const bool liveWater = LiveWaterV2 && scene.root;
    float k = LiveWeather ? 1 + 1.3f * Storm() : 1;
    const float windSea = Smooth01(WaterWindStr() / 0.8f);
    if (liveWater) k = 0.6f;
    for (HShip& ship : scene.ships) {
        if (!ship.t) continue;
        const float g = ship.phase;
        float roll = 0.9f * k * std::sin(0.48f * time + 1.6f * g);
        float pitch = 0.35f * k * std::sin(0.37f * time + g);
        float heave =
            k * (0.07f * std::sin(0.55f * time + g) + 0.03f * std::sin(0.91f * time + 2.1f * g));
        if (liveWater && PhysWaves && WavesOn()) {
            RideWaves(ship, roll, pitch, heave, step);
        } else if (liveWater) {
            RideWind(ship, time, windSea, roll, pitch, heave);
        }
        const Quat rotation = ship.rot * Euler(pitch, roll, 0);
        Vec3 position = ship.pos + Vec3(0, 0, heave);
        // Moves her so that the point of her axis at sea level stays put while she tilts. Without
        // this she would swing about her own origin.
        if (WaterlinePivot) position += Vec3(0, 0, SeaZ) - rotation * Vec3(0, 0, SeaZ);
        ship.t->SetLocalRotation(rotation);
        ship.t->SetLocalPosition(position);
        // A changed stamp puts her parts back on the harbour's layer at once, without waiting for
        // the sweep in CamTick; on another layer the harbour camera wouldn't show them.
        if (ship.sv && ship.sv->BuildStamp() != ship.stamp) {
            ship.stamp = ship.sv->BuildStamp();
            Relayer(*ship.t);
        }
    }
}

void CamTick() {
    // Unscaled time lets the camera move while the game's clock is slowed or stopped; the ships
    // below follow the game's clock. The cap keeps a long frame from throwing either far.
    const float dt = Min(Time::UnscaledDelta(), 0.05f);
    SyncCam(Camera::Main());
    const double now = Time::UnscaledNow();
    const Seat* seat = PlayerSeat();
    // Wind is read at most about once a second, and without a current port the last reading stays
    // in use.
    if (now - windT > 1 && seat && seat->Current) {
        const WindSample wind = WeatherView::WindAt(seat->Current->Dock());
        windFrom = wind.from;
        windStr = wind.strength;
        windT = now;
    }
    MoveShips(static_cast<float>(Time::Now()), Min(Time::Delta(), 0.05f));
    scene.relayerT -= dt;
    if (scene.relayerT <= 0) {
        scene.relayerT = RelayerSeconds;
        for (const Handle<SceneObject>& object : scene.shipGos) {
            if (object) Relayer(*object);
        }
    }
    PlaceCamera(dt);
}

// Can be called again: the driver and its fade layer are made only while the handle is empty.
void Install() {
    ConnectHooks();
    if (!driver) {
        SceneObject& object = SceneObject::Create("PortHarbor");
        object.persistent = true;
        object.Add<PortHarborDriver>();
        driver = object;
        Gui::AddLayer(FadeDepth, DrawFade);
    }
    // The camera events are connected once, since a second connection would run BeginCam and
    // EndCam twice per render.
    if (!std::exchange(hooked, true)) {
        Camera::BeforeRender.Connect(BeginCam);
        Camera::AfterRender.Connect(EndCam);
    }
    GameSettings::FollowVisual(FollowProfile);
}

}  // namespace Korvane::PortHarbor
