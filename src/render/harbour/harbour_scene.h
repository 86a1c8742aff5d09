// The harbour scene's own state and the builders that share it. One scene stands at a time.
//
// The scene's frame: x runs along the quay (0 at its middle), y inland from the quay's face (the
// sea lies at y < 0), heights h are metres above the sea. Under the root a point at height h lies
// at z = SeaZ - h. The mesh builders work in z = -h, so every mesh object sits at z = SeaZ under
// the root.
#pragma once

#include "core/color.h"
#include "core/random.h"
#include "engine/assets/mesh_data.h"
#include "engine/render/fwd.h"
#include "engine/render/mesh_levels.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "render/harbour/harbour.h"
#include "render/sky/lamp.h"
#include "render/towns/brush.h"
#include "render/towns/city_style.h"
#include "stage/port_elem.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

class Camera;
class MeshRenderer;
class ShipVisual;
struct Captain;
struct PortData;

namespace WaterRefl {
class Set;
}

namespace PortHarbor {

inline constexpr float SeaZ = 10;
// The town and the quay's props are near or far by squares of this side, the trees by wider ones.
inline constexpr float DetailCellM = 64;
inline constexpr float TreeCellM = 320;
inline constexpr Vec3d Origin{20000, -9000, 0};
inline constexpr float StreetHalf = 6;

// The sizes of a harbour, from the town's kind and the fleet's lengths.
struct Layout {
    int kind = 0;   // 0 village, 1 city, 2 capital of its region, 3 capital
    float qh = 55;  // half the quay's length
    float quayH = 1.1f;
    float apron = 9;      // flat behind the quay's edge
    float slope = 0.06f;  // rise of the ground inland, per metre
    float townHalfX = 49.5f;
    int tRows = 2;
    float tRow0 = 15;
    float tPitch = 24;
    float townDepth = 63;
    float hazeCentreY = 60;
    float mainHw = 2.4f;
    float mainLen = 34;
    bool twoSide = false;
    float sideHw = 2.6f;
    float sideLen = 29.04f;
    float sideX = 45;
    bool hasSlip = false;
    float slipX = 73, slipY0 = 0, slipYb = 0, slipY1 = 0;
};

// `longestOther` is the longest of the second to the sixth ship, 0 without them.
Layout LayoutFor(int kind, float flagshipLen, float longestOther, bool hasSlip);

// One moored ship, as it was placed, and the springs that move it on the waves.
struct HShip {
    Handle<SceneObject> t;
    Vec3 pos{0};
    Quat rot{1, 0, 0, 0};
    float phase = 0;
    float len = 24;
    float halfB = 3;
    int idx = 0;
    Handle<ShipVisual> sv;
    int stamp = -1;
    bool rsp = false;  // the springs have started
    float hX = 0, hV = 0;
    float pX = 0, pV = 0;  // degrees
    float rX = 0, rV = 0;
};

// Where a ship of the fleet lies: beside a pier, or at anchor with no pier edge.
struct Berth {
    Vec2 at{0};
    Vec2 bow{0, -1};            // unit, in the scene's frame
    std::optional<float> edge;  // x of the pier's edge she lies against
    float pierLen = 0;
};

// `windFrom` is the unit direction the wind comes from, in the scene's frame.
Berth BerthOf(const Layout& layout, int index, float len, float halfB, Vec2 windFrom);

// A square of the town or the quay's props, drawn in full near the camera and coarser far from
// it or behind a window.
struct DetailCell {
    Bounds box;  // under the root
    Handle<MeshRenderer> near, far;
    // What each draws in full, and coarser for where that would stray by less than a pixel.
    MeshPtr nearFull, farFull;
    std::vector<MeshLevel> nearLevels, farLevels;
};

// The near water in blocks: one mesh, whose indices are those of the blocks that may show in the
// harbour camera's picture.
struct WaterBlocks {
    MeshData whole;             // every block's triangles, a block after another
    std::vector<SubMesh> runs;  // each block's run of `whole`'s indices
    std::vector<Bounds> boxes;  // in the root's frame, as far up and down as the waves reach
    std::vector<bool> shown;
    MeshPtr mesh;
};

struct SceneState {
    Layout L;
    int grade = 1;
    std::string cultureId;
    bool muslim = false;
    CityStyle style;
    Color flagCol;
    Vec2 seaDir{0, -1};
    Vec2 site{0};  // the map point under the quay's middle
    float rotDeg = 0;

    Handle<SceneObject> root;
    std::vector<MeshPtr> meshes;
    std::vector<HShip> ships;
    std::vector<Handle<SceneObject>> shipGos;
    std::vector<NightLights::Lamp> lamps;
    std::vector<Vec3> waterLamps;      // scene points of lamps that the water mirrors
    std::vector<Vec3> busy;            // discs (x, y, radius) of the quay already taken
    std::map<PortElem, Vec4> elemPos;  // (x, y, z, size) that the camera looks at
    std::vector<DetailCell> detailCells;
    WaterBlocks water;
    Handle<MeshRenderer> glowR;
    Handle<SceneObject> glowGo;
    int staticLamps = 0;
    int tris = 0;
    std::optional<std::string> builtPort;
    std::optional<std::string> builtFleet;
    float relayerT = 0;
};

inline SceneState scene;

// The wind at the dock: the compass degrees it blows from, and its strength 0..1.
inline float windFrom = 200;
inline float windStr = 0.3f;
inline double windT = -9;

// ---- The scene (harbour_scene.cpp) ----

// A mesh object under the root; null for an empty builder or no material.
SceneObject* Make(const std::string& name, const MB& mb, const MaterialPtr& material);
// The same for a large mesh, cut into pieces by where their triangles lie, so that the camera
// leaves out what it does not see. The objects stand at `z` under the root.
void MakePieces(const std::string& name, const MeshData& whole, const MaterialPtr& material,
                float z);
// A mesh drawn in full near the camera, and as `far` beyond `DetailM` or behind a window that
// covers the screen, by squares of side `cell`; each of those with coarser copies for `aims`.
void MakeNearAndFar(const std::string& name, const MeshData& near, const MeshData& far,
                    const MaterialPtr& material, float cell, std::span<const LevelAim> aims = {});
// What `build` makes, again for a view from afar, leaving the scene as the first build left it.
MB FromAfar(const std::function<void(MB&)>& build, bool forCulling = false);
// Each frame, with the eye under the root: near squares in full, and the material of each. A metre
// a metre away spans `pixelsAtOneMetre` in the picture.
void ChooseDetail(Vec3 eye, float pixelsAtOneMetre);
// Whether an eye under the root sees only the outsides of what the town, its props and its trees
// have in `box`: their shapes are open behind (towards +y, away from the sea) and below, and
// their faces are built for culling. Where it does, a material that culls back faces draws them.
bool SeesOnlyOutsides(const Bounds& box, Vec3 eye);
// The triangles of `whole` by the square of side `size` that holds their middles.
std::map<std::pair<int, int>, MeshData> ByCell(const MeshData& whole, float size);
// These triangles of `whole`, with only the points they use.
MeshData Gather(const MeshData& whole, std::span<const uint32_t> triangles);
// The triangles of `whole`, at most `mostTriangles` to a piece, each piece as compact on the
// ground as the halving of the longer side can make it. Sub-meshes are not kept.
std::vector<MeshData> Pieces(const MeshData& whole, int mostTriangles);
// A map direction in the scene's frame.
Vec2 WorldToLocalDir(Vec2 world);
// 0 up to a wind strength of 0.45, 1 from 0.9.
float Storm();
// How far one sees, 0.12 to 1.
float Vis();
// A brush that shades where it meets the ground and the water, while the scene is built.
Br Brush(MB& mb, float ox, float oy, float baseH, float s);
float PhaseSeconds();
Camera* HarbourCamera();
// The globals that the harbour camera sets while it draws, and gives back after.
void BeginCam(Camera& camera);
void EndCam(Camera& camera);
void SyncCam(const Camera* main);
// The hidden driver's calls, each guarded: a failure turns the harbour off in this port.
void DriverUpdate();
void DriverLateUpdate();
void DriverOff();
void ConnectHooks();

// ---- The ground (harbour_terrain.cpp) ----

struct GeoState {
    bool on = false;
    bool terraced = false;
    std::string note;
    std::vector<float> base, amp, dry, cold, forest;  // 1000 m lattice
    int nx = 0, ny = 0;
    float x0 = 0, y0 = 0;
    std::vector<float> coast;  // 250 m lattice, metres inland
    int cNx = 0, cNy = 0;
    float cX0 = 0, cY0 = 0;
    float r0 = 0, r1 = 1;  // the blend into the geography
};

inline GeoState geo;
inline constexpr float GeoStep = 1000;
inline constexpr float CoastStep = 250;

// `site` is the map point under the quay's middle; none leaves the land as designed.
void GeoPrepare(const std::optional<Vec2>& site, float rotDeg);
float NearGround(float x, float y);
float GeoGround(float x, float y);
float GeoW(float x, float y);
float RidgeM(float x, float y);
bool InTown(float x, float y);
int TerraceBand(float y);
float TerraceRise(int band);
float TerraceWallY(int band);
Color GroundCol(float x, float y, float h, float slope);
// Sorts and drops each line less than 0.3 above the one before.
void SortUnique(std::vector<float>& lines);
// The lines of the ground's grid: dense by the quay, wider outward.
void TerrainLines(std::vector<float>& kx, std::vector<float>& ky);
// The ground's grid is dense by the quay and wide far off: each ring round the one inside it
// keeps only lines of x at least `xM` apart, and of y at least `yM`. A finer ring's points on the
// edge it shares with the wider one lie on the wider one's edges, so that no gap opens between
// them.
struct GroundRing {
    float halfX = 0, y0 = 0, y1 = 0;
    float xM = 0, yM = 0;
    bool Holds(float x, float y) const { return std::abs(x) < halfX && y0 < y && y < y1; }
};
// From the quay outward; the last holds everything.
std::vector<GroundRing> GroundRings();
// `lines` sorted; each of `keep` that is among them stays.
std::vector<float> ThinLines(const std::vector<float>& lines, float spacing,
                             const std::vector<float>& keep);
void BuildTerrain(MB& mb);

// ---- The water (harbour_water.cpp) ----

// The triangles of `grid` in blocks, by the square of side `side` that holds each one's middle:
// each block's triangles ordered for the vertex cache, its box widened up and down by `rise`, and
// all of them shown.
WaterBlocks InBlocks(const MeshData& grid, float side, float rise);
// Leaves out of the near water's indices the blocks whose boxes, placed by the root, lie wholly
// beyond one edge of the camera's picture. Only the harbour's camera draws the water.
void KeepWaterInSight(const Camera& camera);
float ShoreY(float x);
float RampH(float y);
// The ground of the scene, the geography blended in.
float Ground(float x, float y);
float WaterDamp(float x, float y);
float DispersionK(float omega, float depth);

struct WaveSample {
    float height = 0;
    Vec2 slope{0};
};

WaveSample WavePCpu(Vec2 point, int components);
float SampleH(Vec2 point);
WaveSample WaveHCpu(Vec2 point, float time, float windSea, Vec2 direction);
void Spring(float& x, float& v, float target, float omega, float zeta, float dt);
void PhysWaveTick(Vec2 windTo, float strength);
bool WavesOn();  // the physical waves have run since they were last off
// The wind as the water has it: direction it blows towards in the scene, and its strength.
Vec2 WaterWindDir();
float WaterWindStr();
void BuildWater();
void SetWaterGlobals();
// The lamps and hulls that the harbour's water mirrors, gathered in SetWaterGlobals.
const WaterRefl::Set& Reflections();

// ---- The quay, the town and the trees (harbour_town.cpp) ----

void BuildQuay(MB& mb);
void BuildPiers(MB& mb);
void BuildTerraceWalls(MB& mb);
void BuildTown(MB& mb, const PortData& port);
void BuildTrees(MB& mb, const PortData& port);

// ---- The dressing (dock_dressing.cpp) ----

std::int32_t StableSeed(std::string_view text);
// A seed moved on by `k`, wrapping at 32 bits as the text hash does.
constexpr int SeedPlus(int seed, int k) {
    return static_cast<int>(static_cast<std::uint32_t>(seed) + static_cast<std::uint32_t>(k));
}
bool Free(float x, float y, float r);
bool Spot(Random& random, float r, float y0, float y1, float& x, float& y);
void DockProps(Br& b, float stairW, float stairE);
void GoodsPile(Br& b, float cx, float cy, float h0, Random& random, float hx, float hy);
void Pier(Br& b, float px, float hw, float len, int seed);
void Slipway(Br& b);
void LanternPost(Br& b, float x, float y, float h0, bool overWater, int seed);
struct Reserved {
    float x, y, w, d;
};
void PlaceMain(MB& mb, PortElem e, float x, float y, float s, int seed,
               std::vector<Reserved>& reserved);
void PlaceLook(MB& mb, std::string_view look, float x, float y, float s, int seed,
               std::vector<Reserved>& reserved, PortElem e);
void Landmark(MB& mb, std::string_view kind, float x, float y, float s,
              std::vector<Reserved>& reserved);
void HouseCell(Br& b, int seed, bool detail, bool lights);
// A rope from a to c, points (x, y, height) of the brush, sagging in the middle.
void MooringLine(Br& b, Vec3 a, Vec3 c);

// ---- The ships (harbour_ships.cpp) ----

std::string FleetSig(const Captain* captain);
struct ShipSize {
    float len = 24;
    float halfB = 3;
};
ShipSize ShipDims(const std::string& cls);
void RebuildShips(const Captain* player);

// ---- The glow (harbour_glow.cpp) ----

void BuildGlow();
void DropGlow();

// ---- The camera (harbour_camera.cpp) ----

void ResetOrbit();  // a new scene's camera starts from the view's own angles
void CamTick();
void MoveShips(float time, float step);

}  // namespace PortHarbor
}  // namespace Korvane
