// The harbour scene's life: when it is wanted, the fades, the build in the black, the teardown,
// and the camera that shows it in place of the world's, with the globals it sets while it draws.
#include "render/harbour/harbour_scene.h"

#include "core/format.h"
#include "core/log.h"
#include "core/maths.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader_values.h"
#include "engine/scene/time.h"
#include "map/camera/fleet_camera.h"
#include "map/geo/relief_height.h"
#include "map/harbour/harbor_pilot.h"
#include "map/harbour/piers.h"
#include "map/player_seat.h"
#include "model/access.h"
#include "model/captain.h"
#include "model/geo_math.h"
#include "model/port_data.h"
#include "model/ship.h"
#include "navigation/chart.h"
#include "navigation/seat.h"
#include "render/harbour/city_template.h"
#include "render/harbour/harbour_fade.h"
#include "render/harbour/port_development.h"
#include "render/harbour/port_tier.h"
#include "render/sky/day_night.h"
#include "render/sky/sky_bodies.h"
#include "render/sky/water_reflections.h"
#include "render/sky/weather_view.h"
#include "render/towns/towns.h"
#include "simulation/core/port_state.h"
#include "simulation/core/shipyard_stock.h"
#include "simulation/core/world_sim.h"
#include "stage/directors.h"
#include "stage/port_in_world.h"
#include "stage/start_views.h"

#include <algorithm>
#include <cmath>

namespace Korvane::PortHarbor {
namespace {

constexpr int MostShips = 6;
constexpr std::array<float, 4> QuayHalf{55, 110, 150, 180};
constexpr std::array<int, 4> TownRows{2, 4, 5, 6};

struct Saved {
    float curve = 0, seaFog = 0, fogOfWar = 0;
    Vec4 wx{0};
};

struct Harbour {
    Fade fade;
    std::optional<std::string> failedPort;
    Handle<Camera> maskedCam;
    uint32_t savedMask = AllLayers;
    Handle<Camera> hcam;
    bool ovOn = false;
    Saved saved;
    bool building = false;  // the brushes shade their contacts
};

Harbour harbour;

const PortData* CurrentPort() {
    const Seat* seat = PlayerSeat();
    return seat ? seat->Current : nullptr;
}

// Whether the harbour should be shown now, and for which port.
const PortData* Wanted() {
    if (!Enabled || !PortInWorld::Active) return nullptr;
    if (GodMode::Active || LetsPlayDirector::Playing || CharacterCreate3D::On()) return nullptr;
    Seat* seat = PlayerSeat();
    if (!WorldSim::I || !seat || !seat->captain || seat->captain->ships.empty()) return nullptr;
    if (seat->Dest) return nullptr;
    if (HarborPilot::Driving() && (HarborPilot::Outbound() || !InstantEntry)) return nullptr;
    const PortData* port = seat->Current;
    if (!port || port->id == harbour.failedPort) return nullptr;
    return port;
}

void Unmask() {
    if (harbour.maskedCam) harbour.maskedCam->layerMask = harbour.savedMask;
    harbour.maskedCam = {};
}

void Mask(Camera* camera) {
    if (camera != harbour.maskedCam.Get()) {
        Unmask();
        if (!camera) return;
        harbour.maskedCam = *camera;
        harbour.savedMask = camera->layerMask;
    }
    if (camera) camera->layerMask = 0;
}

void EnsureCam() {
    if (harbour.hcam) return;
    SceneObject& object = SceneObject::Create("PortHarborCam");
    object.persistent = true;
    Camera& camera = object.Add<Camera>();
    camera.SetEnabled(false);
    camera.layerMask = LayerBit(Layer);
    camera.background = DayNight::Sky;
    camera.nearPlane = 0.5f;
    camera.farPlane = 4500;
    camera.fieldOfView = 50;
    harbour.hcam = camera;
}

void DestroyScene() {
    scene.ships.clear();
    scene.shipGos.clear();
    scene.lamps.clear();
    scene.waterLamps.clear();
    scene.busy.clear();
    scene.elemPos.clear();
    scene.glowR = {};
    scene.glowGo = {};
    scene.staticLamps = 0;
    if (scene.root) scene.root->Destroy();
    scene.root = {};
    scene.meshes.clear();
    scene.builtPort.reset();
    scene.builtFleet.reset();
}

void Hide() {
    Unmask();
    if (harbour.hcam) harbour.hcam->SetEnabled(false);
    DestroyScene();
}

// The longest of the second to the sixth ship.
float LongestOther(const Captain& player) {
    float longest = 0;
    for (int i = 1; i < Min(Count(player.ships), MostShips); ++i)
        longest = Max(longest, ShipDims(player.ships[i]->cls).len);
    return longest;
}

bool HasSlipway(const PortData& port) {
    const std::span<const PortElem> set =
        PortDevelopment::SetFor(port.type, PortDevelopment::LevelOf(port));
    if (std::ranges::find(set, PortElem::Yard) != set.end()) return true;
    try {
        if (!WorldSim::I) return false;
        PortState& state = State(*WorldSim::I, port);
        EnsureYard(*WorldSim::I, state);
        return !state.yard.empty();
    } catch (const std::exception&) {
        return false;
    }
}

void StyleOf(const PortData& port) {
    scene.grade = PortTier::Grade(port);
    scene.cultureId = port.culture;
    scene.muslim = Access::IsMuslim(scene.cultureId);
    scene.style = CityStyle::For(&CityTemplate::For(scene.cultureId));
    scene.style.Prosper(PortTier::Prosperity(port), scene.grade);
    scene.flagCol = PortTier::Flag(port);
}

float ExitHeading(const PortData& port) {
    return WorldSim::I ? WorldSim::I->chart->reach.ExitHeading(port) : Max(port.exitHeading, 0.0f);
}

// The port's dock is an anchorage well out at sea, so the harbour stands where its ships berth,
// with the sea where the coast falls away. The exit heading serves where the coast is flat.
Vec2 SeaDirAt(Vec2 site, const PortData& port) {
    constexpr float Step = 1;  // map units
    const Vec2 rise(Geo::CoastKm(site + Vec2(Step, 0)) - Geo::CoastKm(site - Vec2(Step, 0)),
                    Geo::CoastKm(site + Vec2(0, Step)) - Geo::CoastKm(site - Vec2(0, Step)));
    if (LengthSquared(rise) > 1e-6f) return -Normalized(rise);
    return GeoMath::Compass(ExitHeading(port));
}

void MakeRoot(const PortData& port) {
    scene.site = HarborPilot::PierOf(port);
    scene.seaDir = SeaDirAt(scene.site, port);
    if (LengthSquared(scene.seaDir) < 0.0001f) scene.seaDir = {0, -1};
    scene.rotDeg = std::atan2(scene.seaDir.x, -scene.seaDir.y) * RadToDeg;
    SceneObject& root = SceneObject::Create("PortHarborRoot");
    root.layer = Layer;
    root.SetActive(false);
    root.SetExactPosition(Origin);
    root.SetRotation(AngleAxis(scene.rotDeg, {0, 0, 1}));
    scene.root = root;
}

void BuildStatics(const PortData& port) {
    MB terrain, town, props;
    harbour.building = true;
    try {
        BuildTerrain(terrain);
        BuildQuay(props);
        BuildPiers(props);
        BuildTerraceWalls(props);
        BuildTown(town, port);
        BuildTrees(terrain, port);
    } catch (...) {
        harbour.building = false;
        throw;
    }
    harbour.building = false;
    const MaterialPtr& material = Towns::MatKnown();
    Make("HarborTerrain", terrain, material);
    Make("HarborTown", town, material);
    Make("HarborProps", props, material);
    scene.tris = static_cast<int>(
        (terrain.Data().indices.size() + town.Data().indices.size() + props.Data().indices.size()) /
        3);
}

void Build(const PortData& port, const Captain& player) {
    DestroyScene();
    StyleOf(port);
    const WindSample wind = WeatherView::WindAt(port.Dock());
    windFrom = wind.from;
    windStr = wind.strength;
    windT = Time::UnscaledNow();

    const float flagship = ShipDims(player.ships.front()->cls).len;
    scene.L =
        LayoutFor(Clamp(Towns::Kind(port), 0, 3), flagship, LongestOther(player), HasSlipway(port));
    MakeRoot(port);
    GeoPrepare(scene.site, scene.rotDeg);
    BuildStatics(port);
    BuildWater();
    scene.staticLamps = Count(scene.lamps);
    RebuildShips(&player);
    BuildGlow();
    scene.builtPort = port.id;
}

bool Show(const PortData& port) {
    try {
        Build(port, *PlayerSeat()->captain);
        EnsureCam();
        harbour.hcam->nearPlane = geo.on ? 1 : 0.5f;
        harbour.hcam->farPlane = geo.on ? 30000 : 4500;
        Mask(Camera::Main());
        scene.root->SetActive(true);
        harbour.hcam->SetEnabled(true);
        ResetOrbit();
        Status =
            Format("ok {0} ships {1} tris {2}", port.id, Count(scene.ships), scene.tris) + geo.note;
        Log::Info("[PortHarbor] {0}", Status);
        return true;
    } catch (const std::exception& failure) {
        Log::Warn("[PortHarbor] off for {0}: {1}", port.id, failure.what());
        Status = std::string("err ") + failure.what();
        Hide();
        return false;
    }
}

void PublishFlags() {
    Active = harbour.fade.phase != Phase::Off;
    Busy = Active || harbour.fade.black > 0.001f;
    Covering = harbour.fade.phase == Phase::Harbor || harbour.fade.phase == Phase::ToWorld;
}

void Tick() {
    const PortData* wanted = Wanted();
    const PortData* current = CurrentPort();
    if (harbour.failedPort && (!current || current->id != *harbour.failedPort))
        harbour.failedPort.reset();

    const bool samePort = wanted && scene.builtPort == wanted->id;
    switch (harbour.fade.Advance(Time::UnscaledDelta(), wanted, samePort, FadeS)) {
        case Fade::Step::Build: {
            const bool ok = Show(*wanted);
            harbour.fade.Built(ok);
            if (!ok) {
                harbour.failedPort = wanted->id;
            } else if (InstantEntry && WorldSim::I) {
                HarborPilot::SkipToPier(PlayerSeat()->fleet);
            }
            break;
        }
        case Fade::Step::TearDown: Hide(); break;
        case Fade::Step::None: break;
    }
    if (harbour.fade.phase == Phase::Harbor) {
        const Captain* player = PlayerSeat() ? PlayerSeat()->captain.get() : nullptr;
        if (FleetSig(player) != scene.builtFleet) RebuildShips(player);
        Mask(Camera::Main());
    } else if (harbour.fade.phase == Phase::ToWorld) {
        Mask(Camera::Main());
    }
    PublishFlags();
    if (Covering) SetWaterGlobals();
}

void ForceOff() {
    if (harbour.ovOn && harbour.hcam) EndCam(*harbour.hcam);
    Hide();
    harbour.fade = {};
    if (const PortData* port = CurrentPort()) harbour.failedPort = port->id;
    PublishFlags();
}

}  // namespace

Layout LayoutFor(int kind, float flagshipLen, float longestOther, bool hasSlip) {
    Layout L;
    L.kind = Clamp(kind, 0, 3);
    const bool village = L.kind == 0;
    L.qh = QuayHalf[L.kind];
    L.quayH = village ? 1.1f : 1.8f;
    L.apron = village ? 9 : 16;
    L.slope = village ? 0.06f : 0.085f;
    L.townHalfX = L.qh * (village ? 0.9f : 1.05f);
    L.tRows = TownRows[L.kind];
    L.townDepth = L.tRows * 24 + L.apron + 6;
    L.hazeCentreY = L.townDepth / 2;
    L.tRow0 = L.apron + 6;
    L.tPitch = 24;
    L.mainHw = village ? 2.4f : 3.2f;
    L.mainLen = Clamp(flagshipLen * 1.2f, 34, 110);
    L.twoSide = !village;
    L.sideHw = 2.6f;
    L.sideLen = Clamp((longestOther > 0 ? longestOther : 24) * 1.1f, 26, 80);
    L.sideX = Clamp(L.qh * 0.5f, 45, 95);
    L.hasSlip = hasSlip;
    L.slipX = L.qh + 18;
    // The shore bends seaward beyond the quay's end.
    const float shore = -0.45f * std::pow(L.slipX - L.qh, 1.12f);
    L.slipY0 = shore - 10;
    L.slipYb = shore + 8;
    L.slipY1 = shore + 18;
    return L;
}

SceneObject* Make(const std::string& name, const MB& mb, const MaterialPtr& material) {
    if (mb.Empty() || !material || !scene.root) return nullptr;
    SceneObject& object = SceneObject::Create(name, scene.root);
    object.layer = Layer;
    object.SetLocalPosition({0, 0, SeaZ});
    MeshPtr mesh = mb.ToMesh(name);
    scene.meshes.push_back(mesh);
    object.Add<MeshRenderer>(mesh, material);
    return &object;
}

Vec2 WorldToLocalDir(Vec2 world) {
    if (!scene.root) return world;
    const Vec3 local = glm::inverse(scene.root->Rotation()) * Vec3(world, 0);
    return {local.x, local.y};
}

float Storm() {
    const float t = Clamp01((windStr - 0.45f) / 0.45f);
    return t * t * (3 - 2 * t);
}

float Vis() {
    if (!LiveWeather || !WeatherView::On || !WeatherView::Have) return 1;
    return Clamp(WeatherView::VisNow, 0.12f, 1);
}

Br Brush(MB& mb, float ox, float oy, float baseH, float s) {
    Br brush(mb, ox, oy, baseH, s);
    if (harbour.building) {
        brush.rich = GeoBackdrop;
        if (DetailV2) {
            brush.contactGround = Ground;
            brush.contactWater = true;
        }
    }
    return brush;
}

Phase CurrentPhase() {
    return harbour.fade.phase;
}

float Black() {
    return harbour.fade.black;
}

float PhaseSeconds() {
    return harbour.fade.phaseT;
}

Camera* HarbourCamera() {
    return harbour.hcam.Get();
}

void BeginCam(Camera& camera) {
    if (&camera != harbour.hcam.Get() || harbour.ovOn || !scene.root) return;
    harbour.ovOn = true;
    ShaderValues& globals = ShaderGlobals();
    Saved& saved = harbour.saved;
    // The harbour stands off the map, where the fog of war would hide everything, and the weather's
    // texture of cloud shadows does not reach.
    saved.fogOfWar = globals.GetFloat("_FogOn");
    globals.Set("_FogOn", 0.0f);
    saved.curve = globals.GetFloat("_Curve");
    globals.Set("_Curve", 0.0f);
    saved.seaFog = globals.GetFloat("_SeaFog");
    globals.Set("_SeaFog", 1.0f);
    saved.wx = globals.GetVector("_WxSh");
    globals.Set("_WxSh", Vec4(0, saved.wx.y, saved.wx.z, saved.wx.w));
    globals.Set(
        "_HarborHaze",
        geo.on ? Vec4(HazeStartM, Max(HazeStartM + 100, HazeFullM * Vis()), 1, HazeMaxK) : Vec4(0));
    WaterRefl::Apply(Reflections());
}

void EndCam(Camera& camera) {
    if (&camera != harbour.hcam.Get() || !harbour.ovOn) return;
    harbour.ovOn = false;
    ShaderValues& globals = ShaderGlobals();
    const Saved& saved = harbour.saved;
    globals.Set("_FogOn", saved.fogOfWar);
    globals.Set("_Curve", saved.curve);
    globals.Set("_SeaFog", saved.seaFog);
    globals.Set("_WxSh", saved.wx);
    globals.Set("_HarborHaze", Vec4(0));
    // The world's water takes its own set again in the next frame's update.
}

void SyncCam(const Camera* main) {
    Camera* camera = harbour.hcam.Get();
    if (!camera) return;
    if (main) camera->depth = main->depth + 1;
    const bool sky = LiveSky && DayNight::Atmo && SkyBodies::DomeCam() == camera;
    camera->background = sky ? Colors::Black : DayNight::Sky;
}

// While the world fades to black, its camera moves in.
void PushIn(Camera& camera) {
    if (harbour.fade.phase != Phase::ToHarbor || FadeS <= 0) return;
    const float b = Clamp01(harbour.fade.phaseT / FadeS);
    const float height =
        Clamp(SeaZ - static_cast<float>(camera.Object().ExactPosition().z), 0.5f, 60);
    camera.Object().SetExactPosition(
        camera.Object().ExactPosition() +
        Vec3d(camera.Object().Forward() * (Smooth01(b) * height * PushInK)));
}

void DriverUpdate() {
    try {
        Tick();
    } catch (const std::exception& failure) {
        Log::Warn("[PortHarbor] {0}", failure.what());
        ForceOff();
    }
}

void DriverLateUpdate() {
    try {
        if (Covering && harbour.hcam && scene.root) CamTick();
    } catch (const std::exception& failure) {
        Log::Warn("[PortHarbor] cam {0}", failure.what());
        ForceOff();
    }
}

void DriverOff() {
    ForceOff();
}

std::optional<Vec2> Anchor() {
    const PortData* port = WorldSim::I ? CurrentPort() : nullptr;
    if (!port) return std::nullopt;
    return port->Dock();
}

// Over the building's roof, where its badge goes.
static std::optional<Vec2> ElemOnScreenNow(PortElem place) {
    const Camera* camera = Cam();
    const auto at = scene.elemPos.find(place);
    if (!camera || !scene.root || at == scene.elemPos.end()) return std::nullopt;
    const Vec4 p = at->second;
    const glm::dvec4 local(p.x, p.y, p.z - 1.1f * p.w, 1);
    const Vec3 projected = camera->WorldToScreen(Vec3(Vec3d(scene.root->ToWorld() * local)));
    if (projected.z <= 0) return std::nullopt;
    return Vec2(projected.x, Screen::Height() - projected.y);
}

void ConnectHooks() {
    Cam.Connect([]() -> Camera* {
        Camera* camera = harbour.hcam.Get();
        return Covering && camera && camera->Enabled() ? camera : nullptr;
    });
    LightsWorld.Connect([](const Camera& camera) {
        return LiveSky && DayNight::Active && scene.root && &camera == harbour.hcam.Get();
    });
    SkyAnchor.Connect(Anchor);
    ElemOnScreen.Connect(ElemOnScreenNow);
    FleetCamera::HooksOf(FleetCamera::Rider::Harbor)
        .CamHook.Connect([](Camera& camera, SceneObject&) { PushIn(camera); });
}

}  // namespace Korvane::PortHarbor
