// The harbour scene's life: when it is wanted, the fades, the build in the black, the teardown,
// and the camera that shows it in place of the world's, with the globals it sets while it draws.
#include "render/harbour/harbour_scene.h"

#include "core/format.h"
#include "core/log.h"
#include "core/maths.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/rendering.h"
#include "engine/render/shader_values.h"
#include "engine/render/vertex_order.h"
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
#include "render/harbour/port_buildings.h"
#include "render/harbour/port_development.h"
#include "render/harbour/port_tier.h"
#include "render/ships/ship_visual.h"
#include "render/sky/day_night.h"
#include "render/sky/sky_bodies.h"
#include "render/sky/water_reflections.h"
#include "render/sky/weather_view.h"
#include "render/towns/towns.h"
#include "simulation/core/world_sim.h"
#include "stage/directors.h"
#include "stage/port_in_world.h"
#include "stage/start_views.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <span>
#include <unordered_map>

namespace Korvane::PortHarbor {
namespace {

// Caps how much of the fleet LongestOther measures: of eight ships, it looks at indices 1 to 5.
constexpr int MostShips = 6;
// Pieces of about this many triangles are left out when out of view, at a few draws' cost.
constexpr int TrianglesPerPiece = 3000;
// The quay's props lose triangles where they stray by less than a pixel: by these many metres, a
// pixel at about 120 and 400 metres in the harbour camera's picture.
constexpr std::array<LevelAim, 2> PropLevels{{{0.5f, 0.15f}, {0.25f, 0.5f}}};
// Indexed, like TownRows, by the layout's kind from 0 to 3, which LayoutFor clamps before it looks
// either up.
constexpr std::array<float, 4> QuayHalf{55, 110, 150, 180};
constexpr std::array<int, 4> TownRows{2, 4, 5, 6};

// The shader globals that BeginCam overwrites and EndCam puts back. The values count only while
// ovOn is true.
struct Saved {
    float curve = 0, seaFog = 0, fogOfWar = 0, townTile = 0;
    Vec4 wx{0};
};

// What outlives a single build: DestroyScene empties the scene but leaves this alone, so the fade,
// the camera and the failed port carry over from one harbour to the next.
struct Harbour {
    Fade fade;
    // The port that Wanted refuses, so that a failed build is not tried again on the next frame.
    // Tick clears it once the player's current port is another one or none.
    std::optional<std::string> failedPort;
    Handle<Camera> maskedCam;
    uint32_t savedMask = AllLayers;
    Handle<Camera> hcam;
    // True from BeginCam to EndCam, while the globals hold the harbour's values.
    bool ovOn = false;
    Saved saved;
    bool building = false;  // the brushes shade their contacts
    bool coarse = false;    // and build for a view from afar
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
    // While the pilot drives, an outbound trip rules the harbour out, and an inbound one does so
    // unless InstantEntry is set.
    if (HarborPilot::Driving() && (HarborPilot::Outbound() || !InstantEntry)) return nullptr;
    const PortData* port = seat->Current;
    // An empty failedPort equals no id, so without a failure this tests the port alone.
    if (!port || port->id == harbour.failedPort) return nullptr;
    return port;
}

// Clearing the handle makes a second call do nothing, so a mask that other code sets later is not
// overwritten with the old one.
void Unmask() {
    if (harbour.maskedCam) harbour.maskedCam->layerMask = harbour.savedMask;
    harbour.maskedCam = {};
}

// Blanks the given camera and gives the one blanked before it its layers back. With null it just
// unmasks.
void Mask(Camera* camera) {
    if (camera != harbour.maskedCam.Get()) {
        Unmask();
        if (!camera) return;
        harbour.maskedCam = *camera;
        // The mask is saved only when the camera changes. Tick calls this on frame after frame,
        // and a second save would store the 0 written below and leave the world's camera blank for
        // good.
        harbour.savedMask = camera->layerMask;
    }
    if (camera) camera->layerMask = 0;
}

// Makes the camera once and keeps it through later builds. It starts disabled, and Show enables it
// when the scene is complete; Show also sets the near and far planes anew.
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

// Empties the scene down to its root, and works as well when nothing was built. Build calls it
// first so that lamps, places and meshes do not pile up from one port to the next.
void DestroyScene() {
    scene.ships.clear();
    scene.shipGos.clear();
    scene.lamps.clear();
    scene.waterLamps.clear();
    scene.busy.clear();
    scene.elemPos.clear();
    scene.glowR = {};
    scene.glowGo = {};
    scene.detailCells.clear();
    scene.water = {};
    scene.staticLamps = 0;
    if (scene.root) scene.root->Destroy();
    scene.root = {};
    scene.meshes.clear();
    // With no built port, Tick finds samePort false whichever port is wanted.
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
    // Starts at 1 because Build measures the flagship by itself. A fleet of one gives 0, for which
    // LayoutFor puts in a length of 24.
    for (int i = 1; i < Min(Count(player.ships), MostShips); ++i)
        longest = Max(longest, ShipDims(player.ships[i]->cls).len);
    return longest;
}

bool HasSlipway(const PortData& port) {
    const std::span<const PortElem> set =
        PortDevelopment::SetFor(port.type, PortDevelopment::LevelOf(port));
    return std::ranges::find(set, PortElem::Yard) != set.end() || YardHasShips(port);
}

// The order matters: the grade feeds Prosper, the culture feeds both the lookup and the style, and
// the style must be chosen before Prosper adjusts it.
void StyleOf(const PortData& port) {
    scene.grade = PortTier::Grade(port);
    scene.cultureId = port.culture;
    scene.muslim = Access::IsMuslim(scene.cultureId);
    scene.style = CityStyle::For(&CityTemplate::For(scene.cultureId));
    scene.style.Prosper(PortTier::Prosperity(port), scene.grade);
    scene.flagCol = PortTier::Flag(port);
}

// Without a running simulation the port's own heading serves, with a negative one taken as 0.
float ExitHeading(const PortData& port) {
    return WorldSim::I ? WorldSim::I->chart->reach.ExitHeading(port) : Max(port.exitHeading, 0.0f);
}

// The port's dock is an anchorage well out at sea, so the harbour stands where its ships berth,
// with the sea where the coast falls away. The exit heading serves where the coast is flat.
Vec2 SeaDirAt(Vec2 site, const PortData& port) {
    constexpr float Step = 1;  // map units
    // The slope of the coast distance, from samples one map unit to either side along both axes.
    // It points to where CoastKm grows.
    const Vec2 rise(Geo::CoastKm(site + Vec2(Step, 0)) - Geo::CoastKm(site - Vec2(Step, 0)),
                    Geo::CoastKm(site + Vec2(0, Step)) - Geo::CoastKm(site - Vec2(0, Step)));
    // The sea lies down the slope, hence the minus: a rise of (3, 0) gives (-1, 0). A rise no
    // longer than 0.001 is too flat to give a direction, and normalising zero would fail.
    if (LengthSquared(rise) > 1e-6f) return -Normalized(rise);
    return GeoMath::Compass(ExitHeading(port));
}

void MakeRoot(const PortData& port) {
    scene.site = HarborPilot::PierOf(port);
    scene.seaDir = SeaDirAt(scene.site, port);
    if (LengthSquared(scene.seaDir) < 0.0001f) scene.seaDir = {0, -1};
    // The angle that turns the scene's -y towards the sea: a sea direction of (0, -1) gives 0
    // degrees and (1, 0) gives 90.
    scene.rotDeg = std::atan2(scene.seaDir.x, -scene.seaDir.y) * RadToDeg;
    SceneObject& root = SceneObject::Create("PortHarborRoot");
    root.layer = Layer;
    // The root stays inactive through the build, and Show turns it on once everything under it
    // exists.
    root.SetActive(false);
    root.SetExactPosition(Origin);
    root.SetRotation(AngleAxis(scene.rotDeg, {0, 0, 1}));
    scene.root = root;
}

}  // namespace

// Runs a builder a second time with the coarse flag set, which Brush hands to the brushes. The
// lamps, busy points and building places were already recorded by the full build, so their lists
// are copied first and put back afterwards; otherwise the second run could enter them twice.
MB FromAfar(const std::function<void(MB&)>& build, bool forCulling) {
    const std::vector<NightLights::Lamp> lamps = scene.lamps;
    const std::vector<Vec3> waterLamps = scene.waterLamps, busy = scene.busy;
    const std::map<PortElem, Vec4> elemPos = scene.elemPos;
    MB far;
    far.ForCulling(forCulling);
    harbour.coarse = true;
    try {
        build(far);
    } catch (...) {
        // The flag is shared state, so it has to be cleared on this way out too, or later brushes
        // would build coarsely.
        harbour.coarse = false;
        throw;
    }
    harbour.coarse = false;
    scene.lamps = lamps;
    scene.waterLamps = waterLamps;
    scene.busy = busy;
    scene.elemPos = elemPos;
    return far;
}

namespace {

// The towns' material, drawing only the faces turned to the eye: for the harbour's own meshes,
// which are built for it.
const MaterialPtr& CullingMat() {
    // Copied once, when the towns' material is first known. Until then this returns null and the
    // next call tries again.
    static MaterialPtr culling;
    if (!culling && Towns::MatKnown()) {
        culling = Towns::MatKnown()->Copy();
        culling->name = "HarborTown";
        culling->state.cull = Cull::Back;
    }
    return culling;
}

// Runs the builders for full detail first and then, for props, town and trees, again through
// FromAfar. The meshes become objects only after both rounds. The terrain has no coarse version
// and is cut into pieces instead.
void BuildStatics(const PortData& port) {
    MB terrain, town, props, trees, farTown, farProps, farTrees;
    for (MB* mb : {&terrain, &town, &props, &trees})
        mb->ForCulling(true);
    const auto buildProps = [](MB& mb) {
        BuildQuay(mb);
        BuildPiers(mb);
        BuildTerraceWalls(mb);
    };
    const auto buildTown = [&port](MB& mb) { BuildTown(mb, port); };
    const auto buildTrees = [&port](MB& mb) { BuildTrees(mb, port); };
    // Brush reads this flag to turn on the richer shading and the contacts, so it must span the
    // coarse builds as well, and be cleared when a builder throws.
    harbour.building = true;
    try {
        BuildTerrain(terrain);
        buildProps(props);
        buildTown(town);
        buildTrees(trees);
        farProps = FromAfar(buildProps, true);
        farTown = FromAfar(buildTown, true);
        farTrees = FromAfar(buildTrees, true);
    } catch (...) {
        harbour.building = false;
        throw;
    }
    harbour.building = false;
    const MaterialPtr& material = CullingMat();
    MakePieces("HarborTerrain", terrain.Data(), material, SeaZ);
    MakeNearAndFar("HarborTown", town.Data(), farTown.Data(), Towns::MatKnown(), DetailCellM);
    MakeNearAndFar("HarborProps", props.Data(), farProps.Data(), Towns::MatKnown(), DetailCellM,
                   PropLevels);
    MakeNearAndFar("HarborTrees", trees.Data(), farTrees.Data(), Towns::MatKnown(), TreeCellM);
    // Counts the full meshes alone, three indices to a triangle; the coarse copies are left out.
    scene.tris = static_cast<int>((terrain.Data().indices.size() + town.Data().indices.size() +
                                   props.Data().indices.size() + trees.Data().indices.size()) /
                                  3);
}

// The steps lean on one another: the layout needs the style's scene cleared and set, GeoPrepare
// needs the site and angle from MakeRoot, and the static meshes follow both. The fleet must not be
// empty, which Wanted has checked before the fade can ask for a build.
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
    // Taken before RebuildShips, so the count covers the lamps of the port itself and none that
    // come with the ships.
    scene.staticLamps = Count(scene.lamps);
    RebuildShips(&player);
    // Comes after the ships because the glow mesh is made from the lamps listed at this moment.
    BuildGlow();
    // Set last, so a build that throws on the way does not pass for a finished one.
    scene.builtPort = port.id;
}

// Builds while the screen is black and swaps the cameras only on success. A standard exception is
// logged, written to Status and undone by Hide, and the false result makes Tick mark the port as
// failed.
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

// Busy outlasts Active: in phase Off with the black still at 0.3, Active is false and Busy true
// until the black has drained to 0.001. Covering leaves out ToHarbor, when the world is still in
// the picture.
void PublishFlags() {
    Active = harbour.fade.phase != Phase::Off;
    Busy = Active || harbour.fade.black > 0.001f;
    Covering = harbour.fade.phase == Phase::Harbor || harbour.fade.phase == Phase::ToWorld;
}

// Works out what is wanted, steps the fade, carries out what the step asks for, and then publishes
// the flags. The flags come after the phase changes, so that readers see the state this frame
// ended in.
void Tick() {
    const PortData* wanted = Wanted();
    const PortData* current = CurrentPort();
    if (harbour.failedPort && (!current || current->id != *harbour.failedPort))
        harbour.failedPort.reset();

    const bool samePort = wanted && scene.builtPort == wanted->id;
    switch (harbour.fade.Advance(Time::UnscaledDelta(), wanted, samePort, FadeS)) {
        case Fade::Step::Build: {
            // The pointer is not null here: Advance returns Build only in a call where the harbour
            // is wanted.
            const bool ok = Show(*wanted);
            harbour.fade.Built(ok);
            if (!ok) {
                // From the next frame Wanted turns this port down, so the fade does not start over
                // again and again.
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
        // A change in the fleet's signature rebuilds the ships alone; the port's static meshes
        // stay as they are.
        if (FleetSig(player) != scene.builtFleet) RebuildShips(player);
        // Repeated on each frame in this phase, because the main camera may have changed, and the
        // new one must be blanked and the old one restored.
        Mask(Camera::Main());
    } else if (harbour.fade.phase == Phase::ToWorld) {
        Mask(Camera::Main());
    }
    PublishFlags();
    if (Covering) SetWaterGlobals();
}

// Cuts straight back to the world with no fade. The globals are restored first, in case the camera
// was in the middle of drawing. The current port is marked as failed, so the harbour stays away
// until the player's port changes.
void ForceOff() {
    if (harbour.ovOn && harbour.hcam) EndCam(*harbour.hcam);
    Hide();
    harbour.fade = {};
    if (const PortData* port = CurrentPort()) harbour.failedPort = port->id;
    PublishFlags();
}

}  // namespace

// Derives the measures from the port's kind and the ships' lengths. Kind 0 is the village, with
// its own low quay, narrow apron and gentle slope; the other kinds differ from one another through
// QuayHalf and TownRows.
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
    // Rows are 24 deep behind the apron and a gap of 6: a village gets 2 * 24 + 9 + 6 = 63, and
    // kind 1 gets 4 * 24 + 16 + 6 = 118.
    L.townDepth = L.tRows * 24 + L.apron + 6;
    L.hazeCentreY = L.townDepth / 2;
    L.tRow0 = L.apron + 6;
    L.tPitch = 24;
    L.mainHw = village ? 2.4f : 3.2f;
    // A flagship of 40 gets a pier of 48, one of 20 the least length of 34, and one of 100 the
    // greatest of 110.
    L.mainLen = Clamp(flagshipLen * 1.2f, 34, 110);
    L.twoSide = !village;
    L.sideHw = 2.6f;
    // With no second ship the length 24 stands in, which gives 26.4.
    L.sideLen = Clamp((longestOther > 0 ? longestOther : 24) * 1.1f, 26, 80);
    // Half of the quay's half-length: 110 gives 55, while the village's 55 would give 27.5 and is
    // raised to 45.
    L.sideX = Clamp(L.qh * 0.5f, 45, 95);
    L.hasSlip = hasSlip;
    L.slipX = L.qh + 18;
    // The shore bends seaward beyond the quay's end.
    const float shore = -0.45f * std::pow(L.slipX - L.qh, 1.12f);
    // The slip's centre is 18 beyond the quay's end for every kind, so the shore there lies at
    // about -11.5, and the slip runs from about -21.5 through -3.5 to 6.5.
    L.slipY0 = shore - 10;
    L.slipYb = shore + 8;
    L.slipY1 = shore + 18;
    return L;
}

// Makes one object from a whole mesh, or returns null when there is nothing to draw, no material
// or no root. Callers have to allow for null.
SceneObject* Make(const std::string& name, const MB& mb, const MaterialPtr& material) {
    if (mb.Empty() || !material || !scene.root) return nullptr;
    SceneObject& object = SceneObject::Create(name, scene.root);
    object.layer = Layer;
    object.SetLocalPosition({0, 0, SeaZ});
    // Lists every triangle in its own order, so that Gather keeps the whole mesh and just merges
    // the corners that are alike.
    std::vector<uint32_t> triangles(mb.Data().indices.size() / 3);
    std::iota(triangles.begin(), triangles.end(), 0u);
    MeshData data = Gather(mb.Data(), triangles);
    OrderForVertexCache(data);
    MeshPtr mesh = Mesh::Create(std::move(data), name);
    scene.meshes.push_back(mesh);
    object.Add<MeshRenderer>(mesh, material);
    return &object;
}

namespace {

// Takes the mesh data over, so a caller that needs its bounds must work them out before the call.
// The mesh is also entered in scene.meshes, which DestroyScene clears after the root.
MeshRenderer& PieceObject(const std::string& name, MeshData data, const Bounds& bounds,
                          const MaterialPtr& material, float z) {
    SceneObject& object = SceneObject::Create(name, scene.root);
    object.layer = Layer;
    object.SetLocalPosition({0, 0, z});
    OrderForVertexCache(data);
    MeshPtr mesh = Mesh::Create(std::move(data), name);
    mesh->SetBounds(bounds);
    scene.meshes.push_back(mesh);
    return object.Add<MeshRenderer>(mesh, material);
}

// The mean of the three corners seen from above, with the height dropped: corners at x 0, 3 and 6
// give 3.
Vec2 Middle(const MeshData& mesh, uint32_t triangle) {
    const Vec3 sum = mesh.positions[mesh.indices[3 * triangle]] +
                     mesh.positions[mesh.indices[3 * triangle + 1]] +
                     mesh.positions[mesh.indices[3 * triangle + 2]];
    return Vec2(sum) / 3.0f;
}

// A point's every stream, bit for bit.
using Corner = std::array<uint32_t, 18>;

// Unequal corners may share a hash; the map then tells them apart by comparing all eighteen words.
struct CornerHash {
    size_t operator()(const Corner& corner) const {
        size_t hash = 14695981039346656037ull;
        for (const uint32_t word : corner)
            hash = (hash ^ word) * 1099511628211ull;
        return hash;
    }
};

// Packs 3 + 3 + 4 + 4 + 4 = 18 floats when every stream is there. A missing stream is skipped and
// leaves zeros at the end, so corners compare properly only within one mesh. Bits are compared,
// not values, which keeps 0.0 and -0.0 apart.
Corner CornerOf(const MeshData& mesh, uint32_t v) {
    Corner corner{};
    size_t at = 0;
    const auto put = [&](std::span<const float> values) {
        for (const float value : values)
            corner[at++] = std::bit_cast<uint32_t>(value);
    };
    const Vec3& p = mesh.positions[v];
    put(std::array{p.x, p.y, p.z});
    if (!mesh.normals.empty()) {
        const Vec3& n = mesh.normals[v];
        put(std::array{n.x, n.y, n.z});
    }
    if (!mesh.colors.empty()) {
        const Color& c = mesh.colors[v];
        put(std::array{c.r, c.g, c.b, c.a});
    }
    if (!mesh.uv0.empty()) put(std::span<const float>(&mesh.uv0[v].x, 4));
    if (!mesh.uv1.empty()) put(std::span<const float>(&mesh.uv1[v].x, 4));
    return corner;
}

}  // namespace

void MakePieces(const std::string& name, const MeshData& whole, const MaterialPtr& material,
                float z) {
    if (whole.indices.empty() || !material || !scene.root) return;
    for (MeshData& piece : Pieces(whole, TrianglesPerPiece)) {
        // Must come before the piece is moved away in the next call.
        const Bounds bounds = Bounds::Of(piece.positions);
        PieceObject(name, std::move(piece), bounds, material, z);
    }
}

// Sorts both meshes into the same grid and makes one DetailCell for each square that holds either.
// ChooseDetail later shows one of the two versions by distance. An empty full mesh makes nothing,
// even if the coarse one has triangles.
void MakeNearAndFar(const std::string& name, const MeshData& near, const MeshData& far,
                    const MaterialPtr& material, float cell, std::span<const LevelAim> aims) {
    if (near.indices.empty() || !material || !scene.root) return;
    std::map<std::pair<int, int>, MeshData> nearCells = ByCell(near, cell);
    std::map<std::pair<int, int>, MeshData> farCells = ByCell(far, cell);
    // A coarse part whose middle falls in a square where the full one has none still shows.
    for (const auto& [key, data] : farCells)
        nearCells.try_emplace(key);
    for (auto& [key, data] : nearCells) {
        DetailCell square;
        const auto other = farCells.find(key);
        // A square without full triangles was added from the coarse cells, so the search above has
        // found its entry.
        square.box = Bounds::Of(data.positions.empty() ? other->second.positions : data.positions);
        if (!data.positions.empty()) {
            // The coarser levels are made from the data before it is moved into the renderer's
            // mesh.
            square.nearLevels = CoarserLevels(data, aims, name);
            square.near = PieceObject(name, std::move(data), square.box, material, SeaZ);
            // Kept apart because ChooseDetail puts coarser meshes into the renderer and needs the
            // full one to return to.
            square.nearFull = square.near->mesh;
        }
        if (other != farCells.end()) {
            const Bounds box = Bounds::Of(other->second.positions);
            square.farLevels = CoarserLevels(other->second, aims, name);
            square.far = PieceObject(name, std::move(other->second), box, material, SeaZ);
            square.farFull = square.far->mesh;
            square.far->SetEnabled(false);
            square.box.Include(box);
        }
        // The bounds were taken from the mesh's own points, but the objects hang at SeaZ, so the
        // box is shifted to where they are drawn.
        square.box.min.z += SeaZ;
        square.box.max.z += SeaZ;
        scene.detailCells.push_back(square);
    }
}

// Picks for each square the near or the far version, its material and its mesh level. The eye must
// be in the scene's frame, as the boxes are.
void ChooseDetail(Vec3 eye, float pixelsAtOneMetre) {
    // Behind a window over the whole screen the picture is drawn small and dimmed.
    const bool veiled = Rendering::ComingScale() < Rendering::RenderScale();
    const MaterialPtr& twoSided = Towns::MatKnown();
    const MaterialPtr& culling = CullingMat() ? CullingMat() : twoSided;
    for (DetailCell& cell : scene.detailCells) {
        // The box's point closest to the eye. For an eye inside the box it is the eye itself, at
        // distance 0.
        const Vec3 nearest = glm::clamp(eye, cell.box.min, cell.box.max);
        // A square with no coarse version shows its full one at any distance.
        const bool close = !cell.far || (!veiled && Length(eye - nearest) < DetailM);
        const MaterialPtr& material = SeesOnlyOutsides(cell.box, eye) ? culling : twoSided;
        // With 800 pixels to the metre at one metre, a box 40 m off gets 20. The floor keeps an
        // eye inside the box from dividing by zero.
        const float pixelsPerMetre = pixelsAtOneMetre / Max(Length(eye - nearest), 1e-3f);
        for (const auto& [renderer, shown, full, levels] :
             {std::tuple{cell.near, close, &cell.nearFull, &cell.nearLevels},
              {cell.far, !close, &cell.farFull, &cell.farLevels}}) {
            if (!renderer) continue;
            renderer->SetEnabled(shown);
            if (!shown) continue;
            if (renderer->material != material) renderer->material = material;
            renderer->mesh = WithinAPixel(*full, *levels, pixelsPerMetre);
        }
    }
    // The ships judge their size in the picture by the screen's pixels, of which a veiled
    // picture has fewer.
    const float shown = veiled ? Rendering::ComingScale() / Rendering::RenderScale() : 1;
    // If the coming scale is half of the render scale, the ships' factor is halved too.
    for (HShip& ship : scene.ships)
        if (ship.sv) ship.sv->DetailPixelsK = ShipPixelsK * shown;
}

// With z down and the sea towards -y, this holds for an eye that is both seaward of the box and
// above its top. Elsewhere the two-sided material is used.
bool SeesOnlyOutsides(const Bounds& box, Vec3 eye) {
    return eye.y < box.min.y && eye.z < box.min.z;
}

// A triangle goes whole into the square of its middle, so it may hang over the edge and nothing is
// cut.
std::map<std::pair<int, int>, MeshData> ByCell(const MeshData& whole, float size) {
    std::map<std::pair<int, int>, std::vector<uint32_t>> runs;
    for (uint32_t t = 0; t < whole.indices.size() / 3; ++t) {
        const Vec2 middle = Middle(whole, t) / size;
        // Rounds down rather than towards zero: with squares of 25, a middle at x -10 gives -0.4
        // and so square -1. Otherwise the squares on both sides of zero would run together.
        runs[{FloorToInt(middle.x), FloorToInt(middle.y)}].push_back(t);
    }
    std::map<std::pair<int, int>, MeshData> cells;
    for (const auto& [key, run] : runs)
        cells[key] = Gather(whole, run);
    return cells;
}

// Copies the chosen triangles into a mesh of their own with new indices. Two triangles that share
// two equal corners come out as 6 indices on 4 points.
MeshData Gather(const MeshData& whole, std::span<const uint32_t> triangles) {
    MeshData piece;
    // Points alike in every stream become one, which the renderer then transforms once: the
    // brushes give each triangle corners of its own, though its neighbours of the same colour
    // share them.
    std::unordered_map<Corner, uint32_t, CornerHash> newIndex;
    newIndex.reserve(3 * triangles.size());
    for (const uint32_t t : triangles) {
        for (int corner = 0; corner < 3; ++corner) {
            const uint32_t old = whole.indices[3 * t + corner];
            // Offers the next free index. If the corner is already known, the map keeps its
            // earlier index and nothing is added to the streams.
            const auto [at, added] = newIndex.try_emplace(
                CornerOf(whole, old), static_cast<uint32_t>(piece.positions.size()));
            if (added) {
                piece.positions.push_back(whole.positions[old]);
                if (!whole.normals.empty()) piece.normals.push_back(whole.normals[old]);
                if (!whole.colors.empty()) piece.colors.push_back(whole.colors[old]);
                if (!whole.uv0.empty()) piece.uv0.push_back(whole.uv0[old]);
                if (!whole.uv1.empty()) piece.uv1.push_back(whole.uv1[old]);
            }
            piece.indices.push_back(at->second);
        }
    }
    return piece;
}

// Cuts the mesh into runs of near neighbours. With a limit of 3000, 10000 triangles are halved to
// 5000 and then to 2500, which makes four pieces.
std::vector<MeshData> Pieces(const MeshData& whole, int mostTriangles) {
    const auto triangles = static_cast<uint32_t>(whole.indices.size() / 3);
    std::vector<Vec2> middles(triangles);
    for (uint32_t t = 0; t < triangles; ++t)
        middles[t] = Middle(whole, t);
    std::vector<uint32_t> order(triangles);
    std::iota(order.begin(), order.end(), 0u);

    std::vector<MeshData> pieces;
    // Halves the longer side of the middles' box at its median, until each run is small enough.
    const auto split = [&](auto& self, std::span<uint32_t> run) -> void {
        // The limit is held to at least 1, since a run of one triangle could not be halved and the
        // recursion would not end.
        if (Count(run) <= Max(mostTriangles, 1)) return pieces.push_back(Gather(whole, run));
        Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
        for (const uint32_t t : run) {
            low = glm::min(low, middles[t]);
            high = glm::max(high, middles[t]);
        }
        const int axis = high.x - low.x >= high.y - low.y ? 0 : 1;
        const auto half = run.begin() + static_cast<long>(run.size() / 2);
        // Puts the lower half before the median and the rest after it without a full sort. It
        // reorders the run in place, which is why the two halves can be passed on as spans.
        std::ranges::nth_element(
            run, half, [&](uint32_t a, uint32_t b) { return middles[a][axis] < middles[b][axis]; });
        self(self, run.first(run.size() / 2));
        self(self, run.subspan(run.size() / 2));
    };
    split(split, order);
    return pieces;
}

// Undoes the root's turn but not its position, since a direction has no place. Without a root the
// direction comes back unchanged.
Vec2 WorldToLocalDir(Vec2 world) {
    if (!scene.root) return world;
    const Vec3 local = glm::inverse(scene.root->Rotation()) * Vec3(world, 0);
    return {local.x, local.y};
}

// The value passed on is 0 at a wind strength of 0.45 and 1 at 0.9.
float Storm() {
    return Smooth01((windStr - 0.45f) / 0.45f);
}

// Full visibility unless live weather is on and known; even then it does not fall below 0.12.
float Vis() {
    if (!LiveWeather || !WeatherView::On || !WeatherView::Have) return 1;
    return Clamp(WeatherView::VisNow, 0.12f, 1);
}

// The coarse flag is passed on whenever it is set, but rich shading and contacts are given only
// while BuildStatics runs.
Br Brush(MB& mb, float ox, float oy, float baseH, float s) {
    Br brush(mb, ox, oy, baseH, s);
    brush.coarse = harbour.coarse;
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

// Saves each global just before overwriting it. A second call before EndCam is refused, or it
// would save the harbour's values as if they were the world's.
void BeginCam(Camera& camera) {
    if (&camera != harbour.hcam.Get() || harbour.ovOn || !scene.root) return;
    harbour.ovOn = true;
    KeepWaterInSight(camera);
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
    saved.townTile = globals.GetFloat("_TownTile");
    globals.Set("_TownTile", TownTile);
    saved.wx = globals.GetVector("_WxSh");
    // Only the first component is zeroed; the other three keep the world's values.
    globals.Set("_WxSh", Vec4(0, saved.wx.y, saved.wx.z, saved.wx.w));
    // So the shaders that can leave both out do not work them out for every vertex.
    globals.SetKeyword(UniformId::Of("NO_FOG_OF_WAR"), true);
    globals.SetKeyword(UniformId::Of("NO_CLOUD_SHADOW"), true);
    // Poor visibility draws the full haze nearer, but it stays at least 100 beyond the start, so
    // the two distances cannot meet or cross.
    globals.Set(
        "_HarborHaze",
        geo.on ? Vec4(HazeStartM, Max(HazeStartM + 100, HazeFullM * Vis()), 1, HazeMaxK) : Vec4(0));
    WaterRefl::Apply(Reflections());
}

// Does nothing without a matching BeginCam, so ForceOff cannot write back values that were not
// saved. The two keywords and the haze are switched off rather than restored.
void EndCam(Camera& camera) {
    if (&camera != harbour.hcam.Get() || !harbour.ovOn) return;
    harbour.ovOn = false;
    ShaderValues& globals = ShaderGlobals();
    const Saved& saved = harbour.saved;
    globals.Set("_FogOn", saved.fogOfWar);
    globals.Set("_Curve", saved.curve);
    globals.Set("_SeaFog", saved.seaFog);
    globals.Set("_TownTile", saved.townTile);
    globals.Set("_WxSh", saved.wx);
    globals.SetKeyword(UniformId::Of("NO_FOG_OF_WAR"), false);
    globals.SetKeyword(UniformId::Of("NO_CLOUD_SHADOW"), false);
    globals.Set("_HarborHaze", Vec4(0));
    // The world's water takes its own set again in the next frame's update.
}

void SyncCam(const Camera* main) {
    Camera* camera = harbour.hcam.Get();
    if (!camera) return;
    if (main) camera->depth = main->depth + 1;
    // Black lies behind the sky dome when the dome is drawn for this camera; otherwise the plain
    // sky colour fills the background.
    const bool sky = LiveSky && DayNight::Atmo && SkyBodies::DomeCam() == camera;
    camera->background = sky ? Colors::Black : DayNight::Sky;
}

// While the world fades to black, its camera moves in.
void PushIn(Camera& camera) {
    // The test of FadeS also guards the division below.
    if (harbour.fade.phase != Phase::ToHarbor || FadeS <= 0) return;
    const float b = Clamp01(harbour.fade.phaseT / FadeS);
    // With z down, SeaZ minus the camera's z is its height above the sea. The push grows with that
    // height, held between 0.5 and 60, so a camera 100 up moves as if it were 60 up.
    const float height =
        Clamp(SeaZ - static_cast<float>(camera.Object().ExactPosition().z), 0.5f, 60);
    camera.Object().SetExactPosition(
        camera.Object().ExactPosition() +
        Vec3d(camera.Object().Forward() * (Smooth01(b) * height * PushInK)));
}

// A failure in the tick ends in ForceOff, which restores the world's camera and stops the same
// port from failing again on each frame.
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
        // Between a teardown and the next build there is no root, and the camera has nothing to
        // follow.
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
    // With z down, taking away 1.1 times w lifts the point: z 0 and w 10 give -11.
    const glm::dvec4 local(p.x, p.y, p.z - 1.1f * p.w, 1);
    return camera->GuiPointOf(Vec3(Vec3d(scene.root->ToWorld() * local)));
}

void ConnectHooks() {
    // Gives null until the harbour covers the world and its camera is enabled, so ElemOnScreenNow
    // has no answer during the fade out of the world.
    Cam.Connect([]() -> Camera* {
        Camera* camera = harbour.hcam.Get();
        return Covering && camera && camera->Enabled() ? camera : nullptr;
    });
    LightsWorld.Connect([](const Camera& camera) {
        return LiveLight && DayNight::Active && scene.root && &camera == harbour.hcam.Get();
    });
    SkyAnchor.Connect(Anchor);
    ElemOnScreen.Connect(ElemOnScreenNow);
    FleetCamera::HooksOf(FleetCamera::Rider::Harbor)
        .CamHook.Connect([](Camera& camera, SceneObject&) { PushIn(camera); });
}

}  // namespace Korvane::PortHarbor
