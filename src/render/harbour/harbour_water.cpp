// The harbour's water: its meshes, the globals that its shader reads in every frame, and four
// waves made from the open sea's swell, the wind and the depth of the basin, which the moored ships
// ride on.
#include "core/log.h"
#include "core/maths.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/shader_values.h"
#include "engine/render/vertex_order.h"
#include "engine/scene/time.h"
#include "model/geo_math.h"
#include "render/harbour/harbour_scene.h"
#include "render/ships/ship_visual.h"
#include "render/sky/night_lights.h"
#include "render/sky/water_reflections.h"
#include "render/sky/weather_view.h"
#include "render/towns/towns.h"

#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace Korvane::PortHarbor {
namespace {

// Builds the water's meshes, culls them by blocks and keeps the wave state that the shader and the
// CPU share. BuildWater makes the material and the near grid, whose blocks KeepWaterInSight later
// picks from. SetWaterGlobals is the per-frame entry: it publishes lamps, reflections and weather,
// then FollowWind smooths the wind and PhysWaveTick turns sea, wind and depth into the four waves.
// WavePCpu and SampleH read those same waves, so they give the state of the last tick. The waves,
// the wind, the material and the reflections are held once for the whole program.
constexpr float G = 9.81f;
constexpr int Components = 4;
// Shares of energy within each pair: the first two belong to the swell, the last two to the wind
// sea. Each pair must sum to 1, or the pair no longer carries the height that Split gives it.
constexpr std::array<float, Components> PwE{0.7f, 0.3f, 0.65f, 0.35f};
constexpr int MaxWaterLamps = 6;
constexpr Color LampOnWater{1, 0.62f, 0.28f, 1};

// The four waves: direction, wave number and phase; amplitude, second harmonic and frequency.
struct Waves {
    bool on = false;
    std::array<Vec4, Components> d{};
    std::array<Vec4, Components> a{};
    std::array<float, Components> phase{0, 1.7f, 3.4f, 5.1f};
    float seaHs = 0.5f;  // the open sea's height at the port
    // Far enough in the past for the first call of SampleOpenSea to read the sea at once.
    double seaHsT = -9;
};

// The smoothed wind. While on is false, the next FollowWind takes the target directly instead of
// easing from old values.
struct Wind {
    bool on = false;
    Vec2 dir{0, 1};
    float str = 0;
};

Waves waves;
Wind wind;
MaterialPtr waterMat;
// Set at the first attempt, whether it succeeds or not, so a missing shader is looked up and
// reported once.
bool waterTried = false;
WaterRefl::Set reflections;

Vec2 Turned(Vec2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Guards the division: a vector shorter than 0.00001 gives the fallback, which is returned as it
// stands and may be zero.
Vec2 UnitOr(Vec2 v, Vec2 otherwise) {
    return LengthSquared(v) < 1e-10f ? otherwise : v / Length(v);
}

// The water is shaded dearly, so it is drawn after the land, the town and the ships, and only
// where they leave it in sight.
constexpr int AfterTheLand = 1;
// The waves lift and drop the grid by far less than this.
constexpr float WaveReachM = 3;
// The near water is sent by squares of this side. Half of it spared the town view under 0.7 % of
// its vertices for two and a half times the blocks; twice it cost up to 1.1 % more.
constexpr float WaterBlockM = 24;

SceneObject& WaterObject(const std::string& name, MeshData data) {
    OrderForVertexCache(data);
    MeshPtr mesh = Mesh::Create(std::move(data), name);
    scene.meshes.push_back(mesh);
    SceneObject& object = SceneObject::Create(name, scene.root);
    object.layer = Layer;
    object.Add<MeshRenderer>(mesh, waterMat).sortingOrder = AfterTheLand;
    return object;
}

// The chop grid has a step of 3 from -240 to 240 in x and from -240 to 60 in y, and a few widening
// rows and columns out to the edges. WaterDamp fades to 0 at 240 on those sides, so the coarse
// cells there need no detail.
void BuildNearWater() {
    MeshData data;
    if (WaterChop) {
        std::vector<float> xs{-3200, -1600, -800, -400};
        for (int i = 0; i <= 160; ++i)
            xs.push_back(-240.0f + 3.0f * i);
        xs.insert(xs.end(), {400, 800, 1600, 3200});
        std::vector<float> ys{-3600, -1800, -900, -450};
        for (int i = 0; i <= 100; ++i)
            ys.push_back(-240.0f + 3.0f * i);
        ys.push_back(400);
        const auto columns = static_cast<std::uint32_t>(xs.size());
        std::vector<float> ground;
        for (const float y : ys) {
            for (const float x : xs) {
                data.positions.push_back({x, y, SeaZ});
                // The vertex carries the damping that SampleH applies on the CPU. If the two
                // differ, floating things and the drawn surface part.
                data.uv0.push_back({WaterDamp(x, y), 0, 0, 0});
                ground.push_back(Ground(x, y));
            }
        }
        // Where the land stands clear of the water, nothing of it shows.
        constexpr float DryM = 0.6f;
        for (std::uint32_t row = 0; row + 1 < ys.size(); ++row) {
            for (std::uint32_t column = 0; column + 1 < columns; ++column) {
                const std::uint32_t f = row * columns + column;
                // A cell is dropped only if its four corners and its centre are all dry. The
                // centre matters in the wide outer cells, where water can lie between dry corners.
                if (Min(Min(ground[f], ground[f + 1]),
                        Min(ground[f + columns], ground[f + columns + 1])) >= DryM &&
                    Ground((xs[column] + xs[column + 1]) / 2, (ys[row] + ys[row + 1]) / 2) >=
                        DryM) {
                    continue;
                }
                data.AddTriangle(f, f + 1, f + columns + 1);
                data.AddTriangle(f, f + columns + 1, f + columns);
            }
        }
    } else {
        data.positions = {
            {-3200, -3600, SeaZ}, {3200, -3600, SeaZ}, {3200, 400, SeaZ}, {-3200, 400, SeaZ}};
        data.AddTriangle(0, 1, 2);
        data.AddTriangle(0, 2, 3);
    }
    WaterBlocks& water = scene.water;
    water = InBlocks(data, WaterBlockM, WaveReachM);
    // The mesh starts with the full index list, while water.whole stays behind as the source from
    // which KeepWaterInSight copies.
    water.mesh = Mesh::Create(water.whole, "HarborWater");
    Bounds all = Bounds::Of(water.whole.positions);
    all.min.z -= WaveReachM;
    all.max.z += WaveReachM;
    water.mesh->SetBounds(all);
    scene.meshes.push_back(water.mesh);
    SceneObject& object = SceneObject::Create("HarborWater", scene.root);
    object.layer = Layer;
    object.Add<MeshRenderer>(water.mesh, waterMat).sortingOrder = AfterTheLand;
}

// Out to the geography's reach, round the near water; the land covers what is not sea.
void BuildFarWater() {
    // Four rectangles frame the near water and meet its edges at x -3200 and 3200 and y -3600 and
    // 400 without overlapping it.
    MeshData data;
    const auto quad = [&data](float ax, float ay, float bx, float by) {
        const auto s = static_cast<std::uint32_t>(data.positions.size());
        data.positions.insert(data.positions.end(),
                              {{ax, ay, SeaZ}, {bx, ay, SeaZ}, {bx, by, SeaZ}, {ax, by, SeaZ}});
        // Damping 0 is also what the near grid carries at its west, east and seaward edges, so the
        // value does not jump there.
        data.uv0.insert(data.uv0.end(), 4, Vec4(0));
        data.AddTriangle(s, s + 1, s + 2);
        data.AddTriangle(s, s + 2, s + 3);
    };
    quad(-24000, -24000, 24000, -3600);
    quad(-24000, 400, 24000, GeoReachM + 3000);
    quad(-24000, -3600, -3200, 400);
    quad(3200, -3600, 24000, 400);
    WaterObject("HarborWaterFar", std::move(data));
}

// The rest of the open sea's swell, the wind sea raised in the basin, both limited by the depth.
struct SeaSplit {
    std::array<Vec2, Components> dir;
    std::array<float, Components> period;
    std::array<float, Components> height;
};

// Entries 0 and 1 of the result are the swell, 2 and 3 the wind sea. Within a pair the second wave
// is shorter and turned aside, by 20 degrees for the swell and -30 for the wind sea, so that the
// crests do not line up in one regular pattern.
SeaSplit Split(Vec2 windTo, float strength, float depth) {
    const float swellT = Max(5 * std::sqrt(waves.seaHs), 3.0f);
    float swellH = waves.seaHs * ShelterK;
    // The lower bounds on wind and fetch keep the division by u * u defined in a calm and the wind
    // sea from vanishing wholly.
    const float u = Max(WindMs * strength, 0.5f);
    const float fetch = Max(FetchM, 20.0f);
    const float windT = Max(0.286f * u / G * std::cbrt(G * fetch / (u * u)), 0.6f);
    float windH = 0.0016f * u * std::sqrt(fetch / G);
    // Heights combine by their squares, as energies add. Above the breaking limit both shrink by
    // one factor, which keeps their ratio: 0.6 and 0.8 make 1.0, and a limit of 0.5 leaves 0.3 and
    // 0.4.
    const float total = std::sqrt(swellH * swellH + windH * windH);
    if (total > BreakK * depth && total > 0.0001f) {
        swellH *= BreakK * depth / total;
        windH *= BreakK * depth / total;
    }

    const Vec2 w = LengthSquared(windTo) <= 1e-6f ? Vec2(0, 1) : Normalized(windTo);
    // Bends the swell from the wind's direction towards +y, the way to the quay: RefractK 0
    // follows the wind, 1 runs straight in. The bound on y below then keeps the main swell from
    // running out to sea.
    Vec2 swell = w + (Vec2(0, 1) - w) * Clamp01(RefractK);
    swell = UnitOr(swell, {0, 1});
    if (swell.y < 0.2f) swell = Normalized(Vec2(swell.x, 0.2f));
    return {{swell, Turned(swell, 20 * DegToRad), w, Turned(w, -30 * DegToRad)},
            {swellT, 0.8f * swellT, windT, 0.75f * windT},
            {swellH, swellH, windH, windH}};
}

void SampleOpenSea() {
    const double now = Time::UnscaledNow();
    if (now - waves.seaHsT <= 1) return;
    // Stored before the dock and the height are checked, so a failed reading also waits a second.
    // Until a finite height arrives, the last one stays in use.
    waves.seaHsT = now;
    if (const std::optional<Vec2> dock = SkyAnchor.Connected() ? SkyAnchor() : std::nullopt) {
        const float height = WeatherView::SeaAt(*dock).height;
        if (std::isfinite(height)) waves.seaHs = Max(height, 0.0f);
    }
}

float NightNow() {
    return NightLights::On ? NightLights::Night : 0;
}

bool WeatherCounts() {
    return LiveWeather && WeatherView::On && WeatherView::Have;
}

void PublishLamps() {
    // The array goes out at full size: a used slot has 1 in its fourth number, an empty one 0.
    // Lamps after the sixth are left out here, though GatherReflections still passes them on.
    std::array<Vec4, MaxWaterLamps> lamps{};
    for (int i = 0; i < MaxWaterLamps && scene.root && i < Count(scene.waterLamps); ++i)
        lamps[i] = Vec4(scene.root->PointToWorld(scene.waterLamps[i]), 1);
    ShaderGlobals().Set("_HarborLamp", std::span<const Vec4>(lamps));
}

void GatherReflections(float night) {
    if (!scene.root) return reflections.Clear();
    const Camera* camera = Cam.Connected() ? Cam() : nullptr;
    const Vec3 eye = camera ? camera->Object().Position() : scene.root->Position();
    reflections.Begin({eye.x, eye.y}, night);
    if (night > 0.001f && WaterRefl::LightRefl) {
        for (int i = 0; i < Count(scene.waterLamps); ++i) {
            reflections.AddLamp(scene.root->PointToWorld(scene.waterLamps[i]), LampOnWater,
                                WaterRefl::LightReachM, 0.1f, i * 0.37f);
        }
    }
    if (!WaterRefl::HullRefl) return;
    for (const HShip& ship : scene.ships) {
        if (!ship.t || !ship.t->ActiveInScene() || ship.len <= 0) continue;
        const SceneObject* model = ship.sv ? ship.sv->ModelRoot() : nullptr;
        const Vec3 up = (model ? *model : *ship.t).Up();
        // The heading is the level part of the Up axis. When that part is almost nothing there is
        // no heading to normalise, so the ship is skipped.
        if (Length(Vec2(up.x, up.y)) < 0.001f) continue;
        const Vec3 at = ship.t->Position();
        // The breadth given is at least 0.11 of the length: a ship 30 long gets no less than 3.3.
        reflections.AddHull({{at.x, at.y},
                             Normalized(Vec2(up.x, up.y)),
                             ship.len * 0.5f,
                             Max(ship.halfB, ship.len * 0.11f),
                             ship.len * 0.17f},
                            1);
    }
}

void FollowWind() {
    const Vec2 local = WorldToLocalDir(GeoMath::Compass(windFrom));
    // The compass direction says where the wind comes from, so it is negated to say where it blows
    // to.
    const Vec2 target = UnitOr(LengthSquared(local) < 1e-6f ? Vec2(0, 1) : -local, {0, 0});
    // Exponential easing gives the same course at different frame rates. The cap of 0.1 limits one
    // slow frame to about 14 % of the way.
    const float s = Clamp01(1 - std::exp(-1.5f * Min(Time::UnscaledDelta(), 0.1f)));
    if (!wind.on) {
        wind = {true, target, windStr};
    } else {
        wind.dir += (target - wind.dir) * s;
        // When the wind turns right round, the mix can pass through zero; the target then stands
        // in, so the direction keeps unit length.
        wind.dir = UnitOr(LengthSquared(wind.dir) < 1e-6f ? target : wind.dir, {0, 0});
        wind.str += (windStr - wind.str) * s;
    }
    if (PhysWaves) {
        PhysWaveTick(wind.dir, wind.str);
    } else {
        // Makes a later PhysWaveTick start from fresh values instead of easing from the waves left
        // here.
        waves.on = false;
    }
    const Layout& L = scene.L;
    ShaderGlobals().Set("_HarborWind", Vec4(wind.dir, wind.str, PhysWaves ? 2.0f : 1.0f));
    if (waterMat) waterMat->SetKeyword("WIND_WAVES", !PhysWaves);
    ShaderGlobals().Set("_HarborQuay", Vec4(L.qh, L.mainHw, L.mainLen, 1));
    ShaderGlobals().Set("_HarborQuay2", Vec4(L.sideX, L.sideHw, L.sideLen, L.twoSide ? 1 : 0));
}

}  // namespace

// Sorts the triangles by the square that holds their centroid, so each complete triangle lands in
// exactly one block. Afterwards runs[i], boxes[i] and shown[i] describe the same block, and its
// indices lie together in whole.
WaterBlocks InBlocks(const MeshData& grid, float side, float rise) {
    std::map<std::pair<int, int>, std::vector<uint32_t>> byBlock;
    for (size_t t = 0; t + 2 < grid.indices.size(); t += 3) {
        const Vec3 sum = grid.positions[grid.indices[t]] + grid.positions[grid.indices[t + 1]] +
                         grid.positions[grid.indices[t + 2]];
        // The sum of three corners over 3 * side is the centroid in units of blocks. With side 24
        // a centroid of (50, -10) falls in block (2, -1); rounding down, not towards zero, keeps
        // the squares beside the axes the same size as the rest.
        const Vec2 middle = Vec2(sum) / (3 * side);
        byBlock[{FloorToInt(middle.x), FloorToInt(middle.y)}].push_back(static_cast<uint32_t>(t));
    }
    WaterBlocks blocks;
    MeshData& whole = blocks.whole;
    whole = grid;
    whole.indices.clear();
    whole.subMeshes.clear();
    std::vector<Vec3> corners;
    for (const auto& [key, firsts] : byBlock) {
        const auto start = static_cast<uint32_t>(whole.indices.size());
        corners.clear();
        for (const uint32_t first : firsts) {
            for (uint32_t k = first; k < first + 3; ++k) {
                whole.indices.push_back(grid.indices[k]);
                corners.push_back(grid.positions[grid.indices[k]]);
            }
        }
        blocks.runs.push_back({start, static_cast<uint32_t>(whole.indices.size()) - start});
        // The box is made from the corners and not from the square, because triangles of the
        // coarse cells reach far beyond it.
        Bounds& box = blocks.boxes.emplace_back(Bounds::Of(corners));
        box.min.z -= rise;
        box.max.z += rise;
    }
    // The squares of a column follow each other, so that the corners they share are often still
    // in the cache.
    whole.subMeshes = blocks.runs;
    // The runs stand in as submeshes during the reordering and are removed after it. They must
    // still mark each block's indices, as KeepWaterInSight copies by them.
    OrderForVertexCache(whole);
    whole.subMeshes.clear();
    blocks.shown.assign(blocks.runs.size(), true);
    return blocks;
}

// Rebuilds the index list from the blocks in sight. When the same blocks are shown as last time it
// returns before touching the mesh, so a still camera costs only the tests.
void KeepWaterInSight(const Camera& camera) {
    WaterBlocks& water = scene.water;
    if (!water.mesh || !scene.root) return;
    const Mat4d& toWorld = scene.root->ToWorld();
    const Vec3d eye = camera.Object().ExactPosition();
    std::vector<bool> shown(water.boxes.size());
    std::array<Vec3, 8> fromEye;
    for (size_t block = 0; block < water.boxes.size(); ++block) {
        const Bounds& box = water.boxes[block];
        for (int i = 0; i < 8; ++i) {
            const Vec3d corner(i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y,
                               i & 4 ? box.max.z : box.min.z);
            // The eye is subtracted in double precision before narrowing to float, as large world
            // coordinates would lose the small differences.
            fromEye[i] = Vec3(Vec3d(toWorld * glm::dvec4(corner, 1)) - eye);
        }
        shown[block] = !BeyondOneEdge(camera, fromEye);
    }
    if (shown == water.shown) return;
    water.shown = std::move(shown);
    std::vector<uint32_t>& indices = water.mesh->Edit().indices;
    indices.clear();
    for (size_t block = 0; block < water.runs.size(); ++block) {
        if (!water.shown[block]) continue;
        const auto first = water.whole.indices.begin() + water.runs[block].firstIndex;
        indices.insert(indices.end(), first, first + water.runs[block].indexCount);
    }
}

// The shore is 0 along the quay and runs out to sea beyond both ends, making a bay: 100 past the
// end it lies at about -78. It starts from 0 there, so there is no step.
float ShoreY(float x) {
    const float a = std::abs(x);
    return a <= scene.L.qh ? 0 : -0.45f * std::pow(a - scene.L.qh, 1.12f);
}

float RampH(float y) {
    const Layout& L = scene.L;
    if (y > L.slipYb) return L.quayH + 0.15f;
    // Rises evenly from -1.5 at slipY0 to 0.15 above the quay at slipYb, where it meets the flat
    // part. With quayH 2 the halfway height is 0.325. The lower bound of 1 keeps a ramp without
    // length from dividing by zero.
    return -1.5f + (L.quayH + 0.15f + 1.5f) * Clamp01((y - L.slipY0) / Max(L.slipYb - L.slipY0, 1));
}

// Blends from the harbour's own ground to the geography's by the weight GeoW; at 0 or less the
// geography is not asked at all.
float Ground(float x, float y) {
    const float near = NearGround(x, y);
    if (!geo.on) return near;
    const float w = GeoW(x, y);
    return w <= 0 ? near : near + (GeoGround(x, y) - near) * Clamp01(w);
}

float WaterDamp(float x, float y) {
    float damp = Clamp01(Ground(x, y) / -1.6f);
    if (std::abs(x) <= scene.L.qh) damp *= Smooth01((-1 - y) / 12);
    damp *= (1 - Smooth01((std::abs(x) - 170) / 70)) * (1 - Smooth01((-170 - y) / 70));
    return damp;
}

// Solves omega² = G k tanh(k d) for k by Newton's method. The first guess is already close in deep
// and shallow water, so four steps do. For a period of 5 and a depth of 4, k grows from 0.161 in
// deep water to about 0.225, which shortens the wave from 39 to 28.
float DispersionK(float omega, float depth) {
    const float d = Max(depth, 0.3f);
    const float deep = omega * omega / G;
    float k = deep / std::sqrt(std::tanh(deep * d));
    if (!std::isfinite(k) || k <= 0) k = deep;
    for (int step = 0; step < 4; ++step) {
        const float t = std::tanh(k * d);
        const float f = G * k * t - omega * omega;
        const float slope = G * t + G * d * k * (1 - t * t);
        if (slope <= 1e-6f) break;
        k = Max(k - f / slope, 0.0001f);
    }
    return k;
}

// Sums up to four waves without damping. The second harmonic sharpens crests and flattens troughs:
// with a.y = 0.6 a crest stands at 1.3 a.x and a trough at -0.7 a.x. The 0.5 keeps the mean at
// zero, and slope is the exact derivative of height, so both must change together.
WaveSample WavePCpu(Vec2 point, int components) {
    WaveSample sample;
    for (int i = 0; i < Min(components, Components); ++i) {
        const Vec4& d = waves.d[i];
        const Vec4& a = waves.a[i];
        const Vec2 dir(d.x, d.y);
        const float theta = d.z * Dot(point, dir) - d.w;
        const float sine = std::sin(theta);
        sample.height += a.x * (sine + a.y * (sine * sine - 0.5f));
        sample.slope += dir * (d.z * a.x * std::cos(theta) * (1 + 2 * a.y * sine));
    }
    return sample;
}

float SampleH(Vec2 point) {
    // Takes just the two swell waves; the shorter wind sea is left out.
    return WavePCpu(point, 2).height * WaterDamp(point.x, point.y);
}

// Two waves of fixed length, independent of the stored state and without damping. The caller
// passes time and a direction of unit length.
WaveSample WaveHCpu(Vec2 point, float time, float windSea, Vec2 direction) {
    constexpr std::array<float, 2> Length{6, 4.2f};
    constexpr std::array<float, 2> Speed{2.24f, 2.68f};
    constexpr std::array<float, 2> Share{1, 0.8f};
    constexpr std::array<Vec2, 2> Turn{{{1, 0}, {0.883f, 0.469f}}};
    const float a0 = 0.14f * windSea + 0.04f;
    const float sharp = 0.35f * windSea + 0.25f;
    WaveSample sample;
    for (int i = 0; i < 2; ++i) {
        const Vec2 di(direction.x * Turn[i].x - direction.y * Turn[i].y,
                      direction.y * Turn[i].x + direction.x * Turn[i].y);
        const float k = TwoPi / Length[i];
        const float theta = Dot(point, di) * k - Speed[i] * time + 1.7f * i;
        // 0.15915 is 1 / TwoPi, so a0 is a steepness, amplitude times wave number. With windSea 1,
        // a0 is 0.18 and the first wave's amplitude about 0.17.
        const float a = a0 * Length[i] * 0.15915f * Share[i];
        const float sine = std::sin(theta);
        sample.height += a * (sine + sharp * (sine * sine - 0.5f));
        sample.slope += di * (k * a * std::cos(theta) * (1 + 2 * sharp * sine));
    }
    return sample;
}

// Splits dt so that omega * h stays near 0.2 at most, up to 8 steps: omega 3 and dt 0.1 take 2.
// The speed is updated before the position, which keeps the swing from growing at such steps. If a
// value is no longer finite, the spring rests at the target.
void Spring(float& x, float& v, float target, float omega, float zeta, float dt) {
    const int n = Clamp(CeilToInt(omega * dt / 0.2f), 1, 8);
    const float h = dt / n;
    for (int i = 0; i < n; ++i) {
        v += h * (omega * omega * (target - x) - 2 * zeta * omega * v);
        x += h * v;
    }
    if (!std::isfinite(x) || !std::isfinite(v)) {
        x = target;
        v = 0;
    }
}

// The first tick takes the computed waves directly, later ones ease towards them. Easing uses
// unscaled time and the phase scaled time, so with time stopped the crests stand still while the
// shape still settles.
void PhysWaveTick(Vec2 windTo, float strength) {
    SampleOpenSea();
    const float depth = Max(HarborDepthM, 0.5f);
    const float blend = waves.on ? 1 - std::exp(-1.5f * Min(Time::UnscaledDelta(), 0.1f)) : 1;
    const SeaSplit split = Split(windTo, strength, depth);
    const float step = Min(Time::Delta(), 0.1f);
    for (int i = 0; i < Components; ++i) {
        const float omega = TwoPi / split.period[i];
        const float k = DispersionK(omega, depth);
        // A quarter of the height times the root of twice the energy share: height 1 and share 0.7
        // give 0.296. The cap by SteepMax / k keeps short waves from growing too steep.
        const float a = Min(split.height[i] * 0.25f * std::sqrt(2 * PwE[i]), SteepMax / k);
        const float tau = std::tanh(k * depth);
        // The second-order Stokes term, written for the form in WavePCpu. In deep water tau is 1
        // and q equals k * a; in shallow water it grows fast, hence the floor under the divisor
        // and the cap of 0.6.
        const float q =
            Clamp(k * 0.5f * a * (3 - tau * tau) / Max(tau * tau * tau, 0.05f), 0, 0.6f);
        Vec2 dir = split.dir[i];
        Vec4 shape(k, a, q, omega);
        if (waves.on) {
            const Vec2 was(waves.d[i].x, waves.d[i].y);
            const Vec2 mixed = was + (dir - was) * blend;
            dir = LengthSquared(mixed) < 1e-6f ? dir : mixed;
            const Vec4 before(waves.d[i].z, waves.a[i].x, waves.a[i].y, waves.a[i].z);
            shape = before + (shape - before) * blend;
        }
        dir = UnitOr(dir, {0, 0});
        // The phase is added up frame by frame rather than computed as omega times time, since a
        // changing omega would then make the waves jump. Wrapping to one turn keeps its precision.
        waves.phase[i] = std::fmod(waves.phase[i] + step * shape.w, TwoPi);
        if (waves.phase[i] < 0) waves.phase[i] += TwoPi;
        waves.d[i] = {dir.x, dir.y, shape.x, waves.phase[i]};
        waves.a[i] = {shape.y, shape.z, shape.w, 0};
    }
    waves.on = true;
    ShaderGlobals().Set("_HarborWaveD", std::span<const Vec4>(waves.d));
    ShaderGlobals().Set("_HarborWaveA", std::span<const Vec4>(waves.a));
}

bool WavesOn() {
    // When this is false, waves may still hold its last shape, and WavePCpu would go on returning
    // it.
    return waves.on;
}

Vec2 WaterWindDir() {
    return wind.dir;
}

float WaterWindStr() {
    return wind.str;
}

void BuildWater() {
    if (!std::exchange(waterTried, true)) {
        if (Shader::Find("Game/HarborWater")) {
            waterMat = Material::Create("Game/HarborWater");
        } else {
            Log::Warn("[PortHarbor] shader Game/HarborWater not found: flat water");
        }
    }
    // Without the material a plain coloured quad takes the near water's place, and neither blocks
    // nor far water are built.
    if (!waterMat) {
        MB flat;
        flat.Quad(MB::P({-3200, -3600}, 0), MB::P({3200, -3600}, 0), MB::P({3200, 400}, 0),
                  MB::P({-3200, 400}, 0), MB::Col(0.1f, 0.28f, 0.32f));
        Make("HarborWaterFlat", flat, Towns::MatKnown());
        return;
    }
    BuildNearWater();
    if (geo.on) BuildFarWater();
}

void SetWaterGlobals() {
    const float night = NightNow();
    PublishLamps();
    GatherReflections(night);

    // Visibility is held at 0.12 or more, so the two distances sent below do not shrink to
    // nothing: the nearer is at least 31.2.
    const float v = WeatherCounts() ? Clamp(WeatherView::VisNow, 0.12f, 1) : 1;
    const float far = geo.on ? HazeFullM : 2600;
    ShaderGlobals().Set("_HarborWx", Vec4(night, Clamp01(windStr / 0.8f), v * 260, v * far));
    const bool weather = WeatherCounts();
    ShaderGlobals().Set("_HarborWx2",
                        Vec4(weather ? Clamp01(WeatherView::RainNow) : 0, LiveWeather ? Storm() : 0,
                             weather ? Clamp01(WeatherView::CloudNow) : 0, 0));
    const bool lit = night > 0.001f;
    // Switched only when the state differs, so the renderer is not touched in every frame.
    if (scene.glowR && scene.glowR->Enabled() != lit) scene.glowR->SetEnabled(lit);
    if (waterMat) waterMat->SetKeyword("NIGHT", lit);
    if (LiveWaterV2 && scene.root) return FollowWind();
    // With both flags off, the next FollowWind starts afresh, and the zero sent below replaces the
    // 1 or 2 that it puts in the fourth number.
    wind.on = false;
    waves.on = false;
    ShaderGlobals().Set("_HarborWind", Vec4(0));
}

const WaterRefl::Set& Reflections() {
    return reflections;
}

}  // namespace Korvane::PortHarbor
