// God mode's free camera over the map, its pointer, and its way from port to port.
#include "core/format.h"
#include "core/maths.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "map/camera/earth_curve.h"
#include "map/camera/fleet_camera.h"
#include "map/harbour/piers.h"
#include "map/map_plane.h"
#include "map/player_seat.h"
#include "navigation/chart.h"
#include "navigation/ports.h"
#include "navigation/seat.h"
#include "online/remote.h"
#include "protocol/developer_lines.h"
#include "simulation/core/world_sim.h"
#include "tools/god_mode.h"
#include "ui/kit/metrics.h"

namespace Korvane::GodMode {
namespace {

constexpr float StartDist = 90;
constexpr float Nearest = 4;
constexpr float Farthest = 2600;
constexpr float Fov = 55;
// The tangent of half of Fov, 27.5 degrees; the two must change together, or dragging no longer
// keeps pace with the finger.
constexpr float TanHalfFov = 0.52056706f;
constexpr float Cos30 = 0.8660254f;
constexpr float PortRange = 400;

// One press from touch to release. Whether it began over the interface is settled at the start and
// holds until the end, so sliding off a panel does not move the map.
struct Press {
    bool on = false;
    bool overUi = false;
    bool dragging = false;
    bool pinching = false;
    Vec2 down{0};
    float moved = 0;
    float pinchD = 0;
};

Press press;
// Set while the clip planes are this mode's own, so that they are put back once on leaving.
bool nearSet = false;

// Null until the world and its chart exist; callers check for this and for an empty registry.
const PortRegistry* PortsRef() {
    const WorldSim* sim = WorldSim::I;
    return sim && sim->chart ? &sim->chart->ports : nullptr;
}

bool Contains(const Rect& r, Vec2 p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

float ScreenH() {
    return static_cast<float>(Screen::Height());
}

void CamHook(Camera& camera, SceneObject& /*fleet*/) {
    if (!Active) {
        // Forgetting the view makes the next entry start again from the player's fleet.
        camInit = false;
        return;
    }
    if (!std::exchange(camInit, true)) {
        const Seat* seat = PlayerSeat();
        camLook = PortsRef() && seat ? seat->fleet.Position() : Vec2(camera.Object().Position());
        camDist = camDistT = StartDist;
    }
    // Easing by elapsed time, so that the zoom feels alike at different frame rates: a frame of
    // 1/60 s covers about 15% of the remaining way, and one of 0.1 s or longer about 63%.
    const float a = Clamp(1 - std::exp(-10 * Min(Time::UnscaledDelta(), 0.1f)), 0, 1);
    camDist += (camDistT - camDist) * a;
    const float d = camDist;
    // Up is -z here. At distance 90 the camera stands 45 units south of the point looked at and
    // about 78 above the sea, which puts that point in the middle of the picture.
    camera.Object().SetPosition(Vec3(camLook.x, camLook.y - 0.5f * d, SeaLevelZ - Cos30 * d));
    camera.Object().SetRotation(LookRotation(Vec3(0, 0.5f, Cos30), Vec3(0, 0, -1)));
    camera.fieldOfView = Fov;
}

void AfterCurve(Camera& camera) {
    if (Active && camInit) {
        // The planes follow the distance: 90 gives 0.9 and 4000, while 2600 gives 20 and 6500.
        camera.nearPlane = Clamp(camDist * 0.01f, 0.1f, 20);
        camera.farPlane = Max(camDist * 2.5f, 4000.0f);
        nearSet = true;
        if (FleetCamera::CurveLive()) {
            // Culling gets a far wider angle than the picture's 55 degrees while the curve is
            // live. It uses the planes set above and so has to follow them.
            camera.cullingProjection =
                PerspectiveProjection(120, camera.Aspect(), camera.nearPlane, camera.farPlane);
        }
    } else if (std::exchange(nearSet, false)) {
        camera.nearPlane = FleetCamera::CurveLive() ? 1.0f : 0.5f;
        camera.farPlane = 4000;
    }
}

// Changes only the distance aimed for; CamHook moves the camera there. A factor below 1 brings it
// closer.
void Zoom(float factor) {
    camDistT = Clamp(camDistT * factor, Nearest, Farthest);
}

// Two fingers zoom; true while they are down.
bool Pinch() {
    std::vector<Vec2> fingers;
    for (const Pointer& touch : Input::Touches()) {
        if (!touch.ended) fingers.push_back(touch.position);
    }
    // The pinching mark stays after one finger lifts, so the finger that remains neither drags the
    // map nor counts as a tap until a new press begins.
    if (fingers.size() < 2) return false;
    const float g = glm::distance(fingers[0], fingers[1]);
    if (press.pinching) {
        if (g > 1 && press.pinchD > 1) {
            // Fingers spreading from 100 to 200 pixels give 0.5, half the distance. The check
            // above keeps the division away from gaps of a pixel or less.
            Zoom(press.pinchD / g);
            press.pinchD = g;
        }
    } else {
        press.pinching = true;
        press.pinchD = g;
    }
    press.dragging = false;
    return true;
}

}  // namespace

float Dp() {
    return LoginScene3D::Dp();
}

void EndPress() {
    press = {};
}

void Tick() {
    if (!Active) return;
    HarborEdit = category == Category::Harbour;
    if (baseSrc == 0) BuildBaseFromLanes();
    // Two fingers take the whole frame, so no drag, tap or wheel is handled beside them.
    if (Pinch()) return;

    const float h = ScreenH();
    const std::span<const Pointer> pointers = Input::Pointers();
    if (!pointers.empty()) {
        const Pointer& pointer = pointers.front();
        const Vec2 at = pointer.position;
        if (pointer.began) {
            // Pointers count y from the bottom and the interface from the top, hence h - y here
            // and in the calls below.
            press = {.on = true, .overUi = Over({at.x, h - at.y}), .down = at};
        } else if (press.on && !press.overUi && !press.pinching) {
            // Adds up the path travelled, not the distance from the start, so a finger that
            // wanders and comes back still counts as dragging.
            press.moved += glm::length(pointer.delta);
            if (press.moved > 10 * Dp()) press.dragging = true;
            if (press.dragging && pointer.delta != Vec2(0) && camInit) {
                // Map units per pixel at the middle of the view: distance 90 on a screen 1000 high
                // gives about 0.094. Vertical movement is divided by Cos30 as well, because the
                // tilted view shortens the sea in that direction.
                const float k = camDist * 2 * TanHalfFov / Max(h, 200.0f);
                camLook.x -= k * pointer.delta.x;
                camLook.y -= k * pointer.delta.y / Cos30;
            }
        }
        if (pointer.ended && press.on) {
            // A tap is a press that began off the interface, was neither a drag nor a pinch, and
            // ended near where it started.
            if (!press.overUi && !press.dragging && !press.pinching &&
                glm::distance(at, press.down) < 12 * Dp()) {
                WorldTap({at.x, h - at.y});
            }
            press.on = press.dragging = false;
            if (Input::Touches().empty()) press.pinching = false;
        }
    }
    const float wheel = Input::MousePresent() ? Input::Wheel() : 0;
    if (wheel != 0 && !Over({Input::MousePosition().x, h - Input::MousePosition().y})) {
        // Even a slight turn counts as a full notch, and a fast one as four at most. One notch
        // takes a distance of 90 to 76.5 inwards or to about 106 outwards.
        const float notches = Clamp(std::abs(wheel) / Input::WheelPerNotch, 1, 4);
        Zoom(std::pow(0.85f, wheel > 0 ? notches : -notches));
    }
}

// What counts as interface depends on the mode: the panel while it is active, the enter button
// otherwise.
bool Over(Vec2 gui) {
    if (!Authorized || !Enabled) return false;
    return Contains(Active ? panelR : enterR, gui);
}

// Only tells whether the tap falls on the enter button; it does not switch the mode itself.
bool ConsumeTap(Vec2 gui) {
    if (!Enabled || !Authorized || Active) return false;
    return Contains(enterR, gui);
}

std::optional<Vec2> WorldPoint(Vec2 gui) {
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    const Ray ray = camera->ScreenRay({gui.x, ScreenH() - gui.y});
    // A ray almost level with the sea would meet it nowhere useful and make the division below
    // blow up.
    if (std::abs(ray.direction.z) < 0.00001f) return std::nullopt;
    const float t = (SeaLevelZ - ray.origin.z) / ray.direction.z;
    // Hits behind the camera or beyond 20,000 units count as none, so callers have to expect an
    // empty result.
    if (t <= 0 || t > 20'000) return std::nullopt;
    const Vec3 hit = ray.At(t);
    return Vec2(hit.x, hit.y);
}

void WorldTap(Vec2 gui) {
    // The harbour category comes before the network tool, which therefore matters only in the
    // remaining categories.
    if (category == Category::Harbour) return HarborTap(gui);
    if (category == Category::Geometry || netTool == NetTool::Select) return Select(gui);
    NetworkTap(gui);
}

// Measures from the free camera if it is running, else from the player's fleet, else from the main
// camera. A port 400 units away or more is not returned.
std::optional<std::string> NearestPortId() {
    const PortRegistry* ports = PortsRef();
    if (!ports || ports->Count() == 0) return std::nullopt;
    Vec2 from{0};
    if (Active && camInit) {
        from = camLook;
    } else if (const Seat* seat = PlayerSeat()) {
        from = seat->fleet.Position();
    } else if (const Camera* camera = Camera::Main()) {
        from = Vec2(camera->Object().Position());
    }
    const PortData* best = nullptr;
    float bestDist = 0;
    for (const PortData& port : ports->All()) {
        const float d = PortReach::DistUnits(from, {port.x, port.y});
        if (!best || d < bestDist) {
            best = &port;
            bestDist = d;
        }
    }
    // The registry is not empty here, so best is set.
    return bestDist < PortRange ? std::optional(best->id) : std::nullopt;
}

// Keeps an index that is still valid. Otherwise it takes the port the player is in, then the
// nearest one, then 0; -1 stands for no ports at all.
void SyncIdx() {
    const PortRegistry* ports = PortsRef();
    if (!ports || ports->Count() == 0) {
        portIdx = -1;
        return;
    }
    if (portIdx >= 0 && portIdx < ports->Count()) return;
    const Seat* seat = PlayerSeat();
    const std::optional<std::string> id =
        seat && seat->Current ? std::optional(seat->Current->id) : NearestPortId();
    const PortData* port = id ? ports->Find(*id) : nullptr;
    portIdx = port ? port->index : 0;
}

const PortData* EditPort() {
    const PortRegistry* ports = PortsRef();
    if (!ports || ports->Count() == 0) return nullptr;
    SyncIdx();
    return &ports->At(Clamp(portIdx, 0, ports->Count() - 1));
}

void Teleport(int step) {
    const PortRegistry* ports = PortsRef();
    Seat* seat = PlayerSeat();
    if (!ports || ports->Count() == 0) return;
    SyncIdx();
    const int n = ports->Count();
    // The double remainder wraps backwards too: with five ports, -1 from index 0 gives 4.
    portIdx = ((portIdx + step) % n + n) % n;
    const PortData& target = ports->At(portIdx);
    const Vec2 dock = HarborPilot::DockOf(target);
    const bool inPort = seat && seat->Current;
    // Online, the move is only requested and the local fleet is left alone; offline it is made
    // here. In both cases a captain in port changes ports, and one at sea is set down at the
    // dock's position.
    if (Remote::On) {
        if (inPort) {
            Remote::Send(Wire::DeveloperDock{target.id});
        } else {
            Remote::Send(Wire::DeveloperTeleport{dock.x, dock.y});
        }
    } else if (seat) {
        if (inPort) {
            Ports::Enter(*seat, target);
        } else {
            seat->fleet.ResetTrail(dock);
        }
    }
    // Marked in the local view at once, online as well.
    if (seat) seat->View(target).known = true;
    camLook = dock;
    // Comes closer if the view was far out, but never backs away from a nearer one.
    camDistT = Min(camDistT, StartDist);
    status = (inPort ? "Dock at " : "Teleport to ") + target.name +
             (Remote::On ? " (asked the server)" : "");
    LoadDraft(&target);
}

void AutoReturn() {
    const PortRegistry* ports = PortsRef();
    Seat* seat = PlayerSeat();
    if (!ports || ports->Count() == 0 || !seat) return;
    if (seat->Current) {
        status = "In port: the ship stays at the pier.";
        return;
    }
    const PortData* best = nullptr;
    float bestDist = 0;
    for (const PortData& port : ports->All()) {
        // Closed ports are passed over however near; of two equally distant ones the earlier in
        // the list wins.
        if (!seat->View(port).open) continue;
        const float d = Ports::Dist(*seat, port);
        if (!best || d < bestDist) {
            best = &port;
            bestDist = d;
        }
    }
    if (!best) {
        status = "No open port to return to.";
        return;
    }
    Ports::Sail(*seat, *best);
    status = "The ship sails to " + best->name + ".";
}

// Both camera hooks have work to do after the mode is switched off: CamHook clears the view and
// AfterCurve restores the clip planes.
void InstallEditor() {
    FleetCamera::RiderHooks& hooks = FleetCamera::HooksOf(FleetCamera::Rider::GodMode);
    hooks.CamHook.Connect(CamHook);
    hooks.AfterCurve.Connect(AfterCurve);
    EditorTick.Connect(Tick);
    DrawEditor.Connect(DrawGUI);
    TakesTap.Connect(ConsumeTap);
}

}  // namespace Korvane::GodMode
