#include "render/harbour/port_in_world.h"

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "map/camera/earth_curve.h"
#include "map/camera/fleet_camera.h"
#include "map/player_seat.h"
#include "navigation/chart.h"
#include "navigation/seat.h"
#include "render/harbour/port_buildings.h"
#include "render/harbour/port_poses.h"
#include "render/sky/night_lights.h"
#include "render/towns/towns.h"
#include "simulation/core/world_sim.h"
#include "stage/battle_screen.h"
#include "stage/directors.h"
#include "stage/start_views.h"

#include <string>
#include <vector>

namespace Korvane::PortInWorld {
namespace {

constexpr float FlightSeconds = 1.25f;
constexpr float LongestFlightStep = 0.1f;
constexpr float FlightLift = 0.18f;  // of the distance flown
constexpr float NearPlane = 0.1f;
constexpr float CurvedCullFov = 120;
// The deck camera's own view, given back on leaving port: the horizon's curve brings the near
// plane out to a metre.
constexpr float SeaFov = 55;
constexpr float SeaNear = 0.5f;
constexpr float CurvedSeaNear = 1;

struct Flight {
    float flyT = FlightSeconds;
    Vec3d from{0.0};
    Quat flyFromRot{1, 0, 0, 0};
};

struct {
    const PortData* port = nullptr;
    View mode = View::Ship;
    PortElem focus = PortElem::None;
    bool openAfter = false;
    bool haveCam = false;  // the camera has been posed in this port
    Flight flight;
    bool nearSet = false;  // the near plane is ours
    // The clutter before the building in view, or before every building, and what it is for.
    std::vector<Towns::Props> props;
    std::string propsKey;
} view;

Flight FlightFrom(const Camera& camera) {
    return {0, camera.Object().ExactPosition(), camera.Object().Rotation()};
}

void Start(View mode, PortElem focus, bool open) {
    // Asked again on the way, as by a second tap on the same building, the flight goes on: begun
    // anew at every tap, it would never land on a slow device, and the window never open.
    if (Flying() && mode == view.mode && focus == view.focus) {
        view.openAfter = view.openAfter || open;
        return;
    }
    const Camera* camera = view.haveCam ? Camera::Main() : nullptr;
    view.mode = mode;
    view.focus = focus;
    view.flight = camera ? FlightFrom(*camera) : Flight{};
    view.openAfter = open && camera;
    PendingOpen = open && !camera ? focus : PortElem::None;
}

CameraPose TargetPose(const Camera& camera, const SceneObject& fleet) {
    switch (view.mode) {
        case View::City: return CityPose(*view.port, camera.Aspect());
        case View::Building: return BuildingPose(*view.port, view.focus, camera.Aspect());
        default: return ShipPose(*view.port, fleet);
    }
}

CameraPose FlyToward(const CameraPose& target) {
    Flight& flight = view.flight;
    flight.flyT += Min(Time::UnscaledDelta(), LongestFlightStep);
    const float share = Smooth01(flight.flyT / FlightSeconds);
    const Vec3 way(target.eye - flight.from);
    const Vec3 lift = SkyDirection * (FlightLift * std::sin(share * Pi) * Length(way));
    return {flight.from + Vec3d(way * share + lift),
            Slerp(flight.flyFromRot, target.rotation, share)};
}

void CamHook(Camera& camera, SceneObject& fleet) {
    if (!Active) {
        view.haveCam = false;
        return;
    }
    if (!std::exchange(view.haveCam, true)) view.flight = FlightFrom(camera);

    const CameraPose target = TargetPose(camera, fleet);
    const CameraPose pose = Flying() ? FlyToward(target) : target;
    if (!Flying() && std::exchange(view.openAfter, false)) PendingOpen = view.focus;
    camera.Object().SetExactPosition(pose.eye);
    camera.Object().SetRotation(pose.rotation);
    camera.fieldOfView = Fov;
}

void AfterCurve(Camera& camera) {
    if (Active && view.haveCam) {
        camera.nearPlane = NearPlane;
        view.nearSet = true;
        // What the curve bends into view close up is drawn too.
        if (FleetCamera::CurveLive()) {
            camera.cullingProjection =
                PerspectiveProjection(CurvedCullFov, camera.Aspect(), NearPlane, camera.farPlane);
        }
    } else if (std::exchange(view.nearSet, false)) {
        // Whatever the harbour's camera or another view left in them while in port.
        camera.fieldOfView = SeaFov;
        camera.nearPlane = FleetCamera::CurveLive() ? CurvedSeaNear : SeaNear;
    }
}

const PortData* PortToShow() {
    const Seat* seat = PlayerSeat();
    const bool covered = BattleScreen::Active() || LoginScene3D::On() || TrailerDirector::playOn;
    return Enabled && seat && !covered ? seat->Current : nullptr;
}

// The town that stands in full: the docked port's, or else the capital that captain creation
// shows. The developer's override may drop it, or force the one that god mode finds nearest.
std::string TownToShow(const PortData* docked) {
    const PortData* town = docked;
    if (!town && CharacterCreate3D::On() && CharacterCreate3D::CapitalId && WorldSim::I)
        town = WorldSim::I->chart->ports.Find(*CharacterCreate3D::CapitalId);
    if (LodOverride == 0) return "";
    if (LodOverride > 0 && !town && WorldSim::I) {
        if (const std::optional<std::string> nearest = NearestPortId()) {
            town = WorldSim::I->chart->ports.Find(*nearest);
        }
    }
    return town ? town->id : "";
}

// "" for none, the town's id and "|all" for every building's, or "|" and the building in view.
std::string PropsKey(const std::string& town) {
    if (town.empty() || !Towns::Lod1Built(town)) return "";
    if (LodOverride == 2) return town + "|all";
    if (Active && view.mode == View::Building && view.focus != PortElem::None && !Flying())
        return town + "|" + std::string(ElemWord(view.focus));
    return "";
}

void ShowProps(const std::string& town) {
    const std::string key = PropsKey(town);
    if (key != view.propsKey) {
        view.props.clear();
        view.propsKey = key;
        const auto build = [&](PortElem place) {
            if (std::optional<Towns::Props> made = Towns::BuildProps(town, place))
                view.props.push_back(std::move(*made));
        };
        if (key.ends_with("|all")) {
            if (const std::vector<Towns::SlotRec>* slots = Towns::SlotsOf(town)) {
                for (const Towns::SlotRec& slot : *slots)
                    build(slot.e);
            }
        } else if (!key.empty()) {
            build(view.focus);
        }
    }
    for (const Towns::Props& props : view.props)
        Towns::DrawProps(props);
}

}  // namespace

View Mode() {
    return view.mode;
}

PortElem Focus() {
    return view.focus;
}

bool Flying() {
    return view.flight.flyT < FlightSeconds;
}

void GoShip() {
    Start(View::Ship, PortElem::None, false);
}

void GoCity() {
    Start(View::City, PortElem::None, false);
}

void GoBuilding(PortElem building, bool open) {
    Start(View::Building, building, open);
}

void Install() {
    view = {};
    FleetCamera::RiderHooks& hooks = FleetCamera::HooksOf(FleetCamera::Rider::PortInWorld);
    hooks.CamHook.Connect(CamHook);
    hooks.AfterCurve.Connect(AfterCurve);
    BuiltTown.Connect(Towns::PlanOf);
    NightLights::TownShown.Connect(Towns::Shown);
}

void Tick() {
    const PortData* port = PortToShow();
    Active = port != nullptr;
    if (port != std::exchange(view.port, port)) {
        // A new port starts at the ship, with nothing of the last one under way: its flight,
        // and a window it was to open, are dropped.
        view.mode = View::Ship;
        view.focus = PortElem::None;
        view.openAfter = false;
        view.haveCam = false;
        view.flight = {};
        PendingOpen = PortElem::None;
    }
    // The town in view is built close up, and the building in view gets its clutter.
    const std::string town = TownToShow(port);
    Towns::Lod1Port = town;
    ShowProps(town);
}

}  // namespace Korvane::PortInWorld
