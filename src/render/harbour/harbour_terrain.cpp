// The harbour's ground. By the quay it is a designed shape: the quay's edge, the sea bed that falls
// away before it, the apron, a slope up to the town, terraces, the slipway's ramp and soft hills to
// the sides. Farther out it follows the map's own relief and climate round the port, blended in
// over a ring round the town.
#include "core/format.h"
#include "core/log.h"
#include "core/maths.h"
#include "core/noise.h"
#include "map/geo/geo_grids.h"
#include "map/geo/geo_settings.h"
#include "map/geo/relief_height.h"
#include "model/geo_math.h"
#include "model/port_data.h"
#include "render/harbour/harbour_scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Korvane::PortHarbor {
namespace {

// Gives the ground its height and colour at any point and builds the mesh that shows it.
// GeoPrepare comes first, once the layout is set: it samples the map into the lattices of `geo`
// and may change the layout's slope, which the heights and terraces read. NearGround holds the
// designed shape, GeoGround the map's relief, and GeoW the weight of the second against the first.
// BuildTerrain gathers the grid lines, thins them ring by ring, and takes a height for each corner
// and a colour for each cell. While `geo.on` is false the designed land stands alone.
float LatticeAt(const std::vector<float>& grid, int nx, int ny, int i, int j) {
    return grid[Clamp(i, 0, nx - 1) + Clamp(j, 0, ny - 1) * nx];
}

// A Catmull-Rom curve: it passes through p1 at t = 0 and p2 at t = 1, with its slopes there taken
// from the neighbours on both sides. It can overshoot: 100, 0, 0, 0 gives -6.25 at t = 0.5, so
// GeoGround holds its results at 0 or above.
float CR(float p0, float p1, float p2, float p3, float t) {
    return p1 +
           t / 2 * (p2 - p0 + t * (2 * p0 - 5 * p1 + 4 * p2 - p3 + t * (3 * (p1 - p2) + p3 - p0)));
}

// Runs the curve along x in four rows, from one below the cell to two above its lower edge, then
// once across them. The slope stays continuous over the cell borders, so the kilometre lattice
// leaves no creases in the hills. Beyond the lattice the border values repeat.
float Cubic(const std::vector<float>& grid, float x, float y) {
    const float u = (x - geo.x0) / GeoStep, v = (y - geo.y0) / GeoStep;
    const int i = FloorToInt(u), j = FloorToInt(v);
    std::array<float, 4> rows{};
    for (int r = 0; r < 4; ++r) {
        const auto at = [&](int c) {
            return LatticeAt(grid, geo.nx, geo.ny, i - 1 + c, j - 1 + r);
        };
        rows[r] = CR(at(0), at(1), at(2), at(3), u - i);
    }
    return CR(rows[0], rows[1], rows[2], rows[3], v - j);
}

// Blends the four nodes round the point in straight lines, and repeats the border values outside
// the lattice. The grid must already be filled, for an empty one has no node to read.
float Bilin(const std::vector<float>& grid, int nx, int ny, float x0, float y0, float step, float x,
            float y) {
    const float u = (x - x0) / step, v = (y - y0) / step;
    const int i = FloorToInt(u), j = FloorToInt(v);
    const float fu = u - i, fv = v - j;
    const float low = Lerp(LatticeAt(grid, nx, ny, i, j), LatticeAt(grid, nx, ny, i + 1, j), fu);
    const float high =
        Lerp(LatticeAt(grid, nx, ny, i, j + 1), LatticeAt(grid, nx, ny, i + 1, j + 1), fu);
    return Lerp(low, high, fv);
}

// Weights 1, 2, 1 along x, then along y. The first pass writes to a second buffer, so that no node
// reads a neighbour already blurred. A lone 16 ends as 4 in its own place, 2 beside it and 1 at
// the corners.
void Blur(std::vector<float>& grid, int nx, int ny) {
    std::vector<float> along(grid.size());
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            along[i + j * nx] = (LatticeAt(grid, nx, ny, i - 1, j) + 2 * grid[i + j * nx] +
                                 LatticeAt(grid, nx, ny, i + 1, j)) /
                                4;
        }
    }
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            grid[i + j * nx] = (LatticeAt(along, nx, ny, i, j - 1) + 2 * along[i + j * nx] +
                                LatticeAt(along, nx, ny, i, j + 1)) /
                               4;
        }
    }
}

float KindSlope() {
    return scene.L.kind == 0 ? 0.06f : 0.085f;
}

Color Mix(Color from, Color to, float t) {
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t),
            Lerp(from.a, to.a, t)};
}

Color Rgb(float r, float g, float b) {
    return {r, g, b, 1};
}

// The shape of the land, read from the map once per visit.
void SampleGeography(Vec2 dock, float rotDeg) {
    // The latitude of the dock serves every sample, so the scene's metres keep one scale over the
    // whole lattice.
    const float lat = GeoMath::LatOfY(dock.y);
    const float c = std::cos(rotDeg * DegToRad), s = std::sin(rotDeg * DegToRad);
    // Turns a scene point by the quay's rotation, then carries it from metres to map units about
    // the dock.
    const auto toMap = [&](float lx, float ly) {
        return dock + GeoMath::KmToUnits((lx * c - ly * s) / 1000, (lx * s + ly * c) / 1000, lat);
    };

    // The lattice reaches 3 km past the land's sides and far end, and 3 km past the -6000 at which
    // TerrainLines stops to seaward, so the four-node curve still has real neighbours at the edge.
    geo.x0 = -(GeoSideM + 3000);
    geo.y0 = -9000;
    geo.nx = CeilToInt(-2 * geo.x0 / GeoStep) + 1;
    geo.ny = CeilToInt((GeoReachM + 3000 - geo.y0) / GeoStep) + 1;
    const size_t nodes = static_cast<size_t>(geo.nx) * geo.ny;
    // Nodes for which the map has no relief keep a height of 0.
    for (auto* grid : {&geo.base, &geo.amp, &geo.dry, &geo.cold, &geo.forest})
        grid->assign(nodes, 0);
    bool relief = false;
    for (int j = 0; j < geo.ny; ++j) {
        for (int i = 0; i < geo.nx; ++i) {
            const Vec2 q = toMap(geo.x0 + i * GeoStep, geo.y0 + j * GeoStep);
            const size_t at = i + static_cast<size_t>(j) * geo.nx;
            if (const std::optional<Geo::Relief> r = Geo::RawReliefM(q)) {
                geo.base[at] = r->base;
                // A peak below the base counts as no amplitude.
                geo.amp[at] = Max(r->peak - r->base, 0.0f);
                relief = true;
            }
            const Geo::Climate climate = Geo::ClimateAt(q);
            geo.dry[at] = climate.dry;
            geo.cold[at] = climate.cold;
            geo.forest[at] = climate.forest;
        }
    }
    // Without relief at any node `geo.on` stays false, and the designed ground and slope remain.
    if (!relief) return;
    Blur(geo.base, geo.nx, geo.ny);
    // The amplitude is blurred twice and the base once, so the hills' strength changes more gently
    // than the land under them.
    Blur(geo.amp, geo.nx, geo.ny);
    Blur(geo.amp, geo.nx, geo.ny);

    // The coast has a finer lattice of its own, for its line must be placed more closely than the
    // relief.
    geo.cX0 = -(GeoSideM + 600);
    geo.cY0 = -9000;
    geo.cNx = CeilToInt(-2 * geo.cX0 / CoastStep) + 1;
    geo.cNy = CeilToInt((GeoReachM + 600 - geo.cY0) / CoastStep) + 1;
    geo.coast.assign(static_cast<size_t>(geo.cNx) * geo.cNy, 0);
    for (int j = 0; j < geo.cNy; ++j) {
        for (int i = 0; i < geo.cNx; ++i) {
            const Vec2 q = toMap(geo.cX0 + i * CoastStep, geo.cY0 + j * CoastStep);
            // Kilometres become metres, positive inland. The limit of 40 km bounds the values that
            // the blending mixes.
            geo.coast[i + static_cast<size_t>(j) * geo.cNx] =
                Clamp(Geo::CoastKm(q), -40, 40) * 1000;
        }
    }
    const Layout& L = scene.L;
    // The geography begins well clear of the town and the quay: with a town depth of 63 and a half
    // quay of 55 the blend runs from 315 to 1515 m.
    geo.r0 = Max(L.townDepth + 140, L.qh + 260);
    geo.r1 = geo.r0 + 1200;
    geo.on = true;

    // GeoGround reads the coast, base and amplitude, so this must follow their filling. The mean
    // of three points 900 m inland sets the town's slope, with sea counted as 0: a mean of 90 m
    // gives 0.1, or 0.085 for a village.
    const float behind = (Max(GeoGround(-250, 900), 0.0f) + Max(GeoGround(0, 900), 0.0f) +
                          Max(GeoGround(250, 900), 0.0f)) /
                         3;
    scene.L.slope = Clamp(behind / 900, 0.02f, 0.2f) * (L.kind == 0 ? 0.85f : 1);
    // Terraces need more than one row and enough rise from one row to the next to be worth a wall.
    geo.terraced = Terraces && scene.L.slope * L.tPitch >= TerraceMinStep && L.tRows > 1;
    geo.note = Format(" geo h900 {0:0}m slope {1:0.000}", behind, scene.L.slope) +
               (geo.terraced ? " terraced" : "");
}

// Beside the main street, the town steps up in flat bands.
float Rise(float x, float y, float a, float b) {
    const Layout& L = scene.L;
    // The land stays level until 5 m behind the apron, and climbs from there.
    float e = Max(y - L.apron - 5, 0.0f);
    // This block's limits are repeated by the wall lines in TerraceLines, so both must change
    // together. The main street is left out and keeps an even slope between the terraces.
    if (geo.terraced && StreetHalf <= a && a < L.townHalfX + 8 && y < L.townDepth + 8) {
        const int band = TerraceBand(y);
        e = band < 1 ? e * L.slope : TerraceRise(band);
    } else {
        // With terraces the soft waves of the ground are held off the street and fade in over 40 m
        // beside the terraced block, where they would otherwise show as a jump against the flat
        // bands.
        const float g = geo.terraced ? Clamp01((a - L.townHalfX - 8) / 40) : 1;
        e = e * L.slope + 2.5f * std::sin(0.011f * x + 1.3f) * Min(e / 90, 1.0f) * g;
    }
    // The sides begin to climb 20 m beyond the town, at 7 in 100, eased in over the first 40 m
    // from the shore so that the beach stays low.
    return e + Max(a - L.townHalfX - 20, 0.0f) * 0.07f * Clamp01(b / 40);
}

// The order of the tests decides: sea bed, town, beach, bare heights, and then the colour of the
// culture. Cultures named in no list take the last one.
Color NearCol(float x, float y, float h) {
    const float n = Clamp01(PerlinNoise(0.021f * x + 3.1f, 0.021f * y + 7.7f));
    const std::string& culture = scene.cultureId;
    const auto is = [&culture](std::initializer_list<std::string_view> names) {
        return std::ranges::find(names, culture) != names.end();
    };
    if (h < 0) return MB::Col(0.55f, 0.5f, 0.38f);
    if (InTown(x, y)) {
        return MB::Col(0.58f + 0.08f * n, 0.53f + 0.07f * n, 0.45f + 0.05f * n).WithAlpha(0.25f);
    }
    // The beach is low ground near the water: with a quay of 1.1 it lies below 1.7 and less than
    // 14 m from the shore.
    if (h < scene.L.quayH + 0.6f && y - ShoreY(x) < 14) {
        return MB::Col(0.72f - 0.2f * n, 0.66f - 0.16f * n, 0.5f - 0.04f * n);
    }
    if (h > 70) return MB::Col(0.48f - 0.08f * n, 0.46f - 0.04f * n, 0.42f - 0.1f * n);
    if (is({"arab", "ottoman", "indian"})) {
        return MB::Col(0.7f - 0.12f * n, 0.6f - 0.08f * n, 0.4f - 0.06f * n);
    }
    if (is({"southeast_asian", "japanese"})) {
        return MB::Col(0.22f + 0.08f * n, 0.42f + 0.08f * n, 0.18f + 0.04f * n);
    }
    if (is({"english", "dutch", "swedish", "french"})) {
        return MB::Col(Lerp(0.3f, 0.4f, n), Lerp(0.46f, 0.52f, n), Lerp(0.24f, 0.28f, n));
    }
    return MB::Col(Lerp(0.48f, 0.56f, n), Lerp(0.5f, 0.52f, n), Lerp(0.3f, 0.34f, n));
}

// Each climate value becomes a weight, and the colours are laid one over another, so later ones
// cover earlier ones: grass, cold, dry, lush, woods, rock, then snow.
Color GeoCol(float x, float y, float h, float sl) {
    const auto at = [&](const std::vector<float>& grid) {
        return Bilin(grid, geo.nx, geo.ny, geo.x0, geo.y0, GeoStep, x, y);
    };
    const float dry = at(geo.dry), cold = at(geo.cold), forest = at(geo.forest);
    const float pRaw = PerlinNoise(0.0021f * x + 3.1f, 0.0021f * y + 7.7f);
    const float p = Clamp01(pRaw);
    const float q = Clamp01(PerlinNoise(0.013f * x + 1.7f, 0.013f * y + 4.2f));

    // Cold begins to count at 0.3 and is full at 0.55; dryness on the next line runs from 0.5 to
    // 0.85.
    const float kc = Smooth01((cold - 0.3f) * 4);
    const float kd = Smooth01((dry - 0.5f) / 0.35f);
    const float warm = Clamp01(1 - cold / 0.22f);
    const float kl = Clamp01((1 - kd) * warm);
    const float kg = Clamp01((0.4f * pRaw + 0.6f) * Clamp01(1.3f * dry));
    // Height above a line that falls from 2600 m in warmth to 700 m in full cold. Woods thin out
    // over the 300 m above it, and bare rock comes in from 150 m above.
    const float e = h - (2600 - 1900 * Clamp01(cold));
    const float kf = Clamp01((1 - kd) * Clamp01(1.4f * forest - 0.15f) * Smooth01((q - 0.35f) * 3) *
                             (1 - Smooth01(e / 300)) * 0.85f);
    const float kr = Clamp01(0.9f * Max(Smooth01((sl - 0.42f) / 0.35f), Smooth01((e - 150) / 400)));
    const float snowLine = 4300 - 2800 * Clamp01(cold);
    // Snow fades in over the 250 m above its line, which drops from 4300 to 1500 m with cold.
    // Slopes from 0.9 to 1.4 shed it by degrees.
    const float ks = Clamp01(Smooth01((h - snowLine) / 250) * (1 - Clamp01((sl - 0.9f) * 2)));

    Color col = Rgb(0.5f + 0.16f * kg, 0.5f + 0.06f * kg, 0.31f + 0.06f * kg);
    col = Mix(col, Rgb(0.31f + 0.09f * p, 0.45f + 0.06f * p, 0.23f + 0.05f * p), kc);
    col = Mix(col, Rgb(0.76f - 0.06f * p, 0.64f - 0.07f * p, 0.45f - 0.05f * p), kd);
    col = Mix(col, Rgb(0.18f + 0.06f * p, 0.38f + 0.06f * p, 0.15f + 0.03f * p), kl);
    const Color woods = Mix(Rgb(0.3f - 0.12f * kc, 0.35f - 0.05f * kc, 0.19f - 0.04f * kc),
                            Rgb(0.11f, 0.29f, 0.1f), kl);
    col = Mix(col, woods, kf);
    Color rock = Rgb(0.66f - 0.19f * kc, 0.63f - 0.16f * kc, 0.56f - 0.11f * kc);
    rock = Mix(rock, Rgb(0.62f, 0.48f, 0.36f), kd);
    rock = Mix(rock, Rgb(0.36f, 0.34f, 0.3f), Clamp01(0.7f * kl));
    col = Mix(col, Mix(rock, rock.Shaded(0.85f).WithAlpha(1), q), kr);
    col = Mix(col, Rgb(0.92f, 0.93f, 0.95f), ks);
    // Varies the brightness by up to 6 in 100 either way, so that wide areas of one climate do not
    // look flat.
    const float k = 0.94f + 0.12f * q;
    return MB::Col(col.r * k, col.g * k, col.b * k);
}

// Stops short of `below`, so the next run can begin on that value without doubling it.
void AddRun(std::vector<float>& lines, float from, float below, float step) {
    for (float v = from; v < below; v += step)
        lines.push_back(v);
}

// Each wall becomes a near-vertical step between two close lines.
void TerraceLines(std::vector<float>& kx, std::vector<float>& ky) {
    const Layout& L = scene.L;
    std::vector<float> rows;
    for (int j = 1; j <= L.tRows; ++j) {
        // Walls come in rising order, so the first one beyond the terraced block ends the search.
        const float w = TerraceWallY(j);
        if (w > L.townDepth + 8) break;
        // The wall's own line lies between the two: the near one is still on the lower band, the
        // far one on the upper, and the whole step falls within 0.38 m.
        rows.insert(rows.end(), {w - 0.35f, w + 0.03f});
    }
    rows.insert(rows.end(), {L.townDepth + 7.97f, L.townDepth + 8.5f});
    std::vector<float> columns;
    // The street's edge at 6 and the block's side at 8 beyond the town each lie between such a
    // pair, mirrored on both sides.
    for (const float edge : {5.5f, 6.03f, L.townHalfX + 7.97f, L.townHalfX + 8.5f})
        columns.insert(columns.end(), {-edge, edge});
    const auto replace = [](std::vector<float>& lines, const std::vector<float>& walls) {
        // Other lines close to a wall must go first. SortUnique drops a line less than 0.3 after
        // its neighbour, and might otherwise drop one of the pair and smear the step into a ramp.
        std::erase_if(lines, [&walls](float line) {
            return std::ranges::any_of(walls,
                                       [line](float w) { return std::abs(line - w) <= 0.45f; });
        });
        lines.insert(lines.end(), walls.begin(), walls.end());
    };
    replace(ky, rows);
    replace(kx, columns);
}

}  // namespace

bool InTown(float x, float y) {
    const Layout& L = scene.L;
    return std::abs(x) < L.townHalfX + 8 && L.apron - 0.5f < y && y < L.townDepth + 8;
}

// With the first row at 15 and a pitch of 24, band 0 runs from y 11 to 35 and band 1 from 35 to
// 59; nearer the quay the band is negative.
int TerraceBand(float y) {
    return FloorToInt((y - (scene.L.tRow0 - 4)) / scene.L.tPitch);
}

// A band lies as high as the plain slope would be 6 m behind its wall. Band 1 with the first row
// at 15, a pitch of 24, an apron of 9 and a slope of 0.1 is 2.7 m up.
float TerraceRise(int band) {
    const Layout& L = scene.L;
    return L.slope * Max(L.tRow0 + L.tPitch * band + 2 - L.apron - 5, 0.0f);
}

// The y at which TerraceBand steps up to `band`; the two must agree, or the walls leave the steps.
float TerraceWallY(int band) {
    return scene.L.tRow0 - 4 + scene.L.tPitch * band;
}

void GeoPrepare(const std::optional<Vec2>& site, float rotDeg) {
    // Clears the last port's lattices first, for every early return below leaves `geo` as it is
    // here.
    geo = {};
    if (!GeoBackdrop) {
        scene.L.slope = KindSlope();
        return;
    }
    // The layout keeps the slope it came with.
    if (!site || !Geo::On) return;
    try {
        SampleGeography(*site, rotDeg);
    } catch (const std::exception& failure) {
        // Sampling may have stopped halfway, so the partly filled lattices are dropped and the
        // slope is set back to the kind's own.
        geo = {};
        scene.L.slope = KindSlope();
        Log::Warn("[PortHarbor] geo backdrop off: {0}", failure.what());
    }
}

// The cases go from the most particular to the most general: slipway, the deep water at the quay,
// the open shore, then land. The slipway comes first because its ramp runs through ground that the
// others would claim.
float NearGround(float x, float y) {
    const Layout& L = scene.L;
    const float a = std::abs(x);
    // The extra 0.01 keeps grid points that lie exactly on the slipway's edges inside it despite
    // rounding.
    if (L.hasSlip && std::abs(x - L.slipX) <= 7.01f && L.slipY0 - 0.01f <= y &&
        y <= L.slipY1 + 0.01f) {
        // The ground stays 0.12 under the ramp, so that the two surfaces do not fight for the same
        // depth.
        return RampH(y) - 0.12f;
    }
    // The bed is at full depth right at the quay's face; elsewhere it falls by 0.35 a metre and
    // reaches -6 about 17 m out.
    if (y < 0 && a <= L.qh) return -5;
    const float b = y - ShoreY(x);
    if (b < 0) return Max(0.35f * b, -6.0f);
    // Behind the quay the ground lies just under its paving height. Beside it the beach climbs
    // from 0.15 and meets a quay height of 1.1 after some 4.3 m.
    const float base = a <= L.qh ? L.quayH - 0.04f : Min(L.quayH, 0.22f * b + 0.15f);
    float e = Rise(x, y, a, b);
    // With the map's relief in use, the invented hills below are left out, for the real ones take
    // their place.
    if (geo.on) return base + e;
    // From 40 m behind the town the land climbs by a further 6 in 100, with hills of 4.4 to 22 m
    // that reach their full height 300 m farther on.
    const float d = Max(y - L.townDepth - 40, 0.0f);
    e += 0.06f * d + (0.4f * std::sin(0.0045f * x + 0.7f) * std::cos(0.003f * y) + 0.6f) *
                         Min(d / 300, 1.0f) * 22;
    return base + e;
}

// The lattices must be filled, so call it after the sampling. It gives the map's land alone,
// without the blend towards the quay.
float GeoGround(float x, float y) {
    const float c = Bilin(geo.coast, geo.cNx, geo.cNy, geo.cX0, geo.cY0, CoastStep, x, y);
    // The bed starts 0.8 below the sea at the coast line and falls from there by 0.06 a metre.
    // BuildTerrain leaves out cells wholly below -1, so the land's skirt ends a few metres out.
    if (c <= 0) return Max(0.06f * c, -30.0f) - 0.8f;
    const float base = Max(Cubic(geo.base, x, y), 0.0f);
    const float amp = Max(Cubic(geo.amp, x, y), 0.0f);
    const float r = RidgeM(x, y);
    // A ridge value of 1 lifts the base by a quarter and one of 0 lowers it by a quarter. Base 100
    // and amplitude 200 on a full crest give 185 before GeoVertK.
    const float d = GeoVertK * (base * (0.5f * r + 0.75f) + 0.3f * amp * r * r);
    // The relief comes in over the first 650 m from the coast, so high land does not start as a
    // cliff at the water.
    const float s = Smooth01(c / 650);
    const float a = Geo::Noise({x / 70 + 11.3f, y / 70 + 5.7f});
    const float b = Geo::Noise({x / 23 + 3.1f, y / 23 + 9.2f});
    // A gentle rise of up to 2.5 m keeps the shore above the sea while the relief is still weak.
    // The small bumps fade in over 120 m, and are weaker on flat land than in the hills.
    return Min(0.04f * c, 2.5f) + d * s +
           ((a - 0.5f) * 3 + (b - 0.5f)) * Clamp01(c / 120) * (Clamp01(d / 60) + 0.4f);
}

// 0 inside `geo.r0` and 1 beyond `geo.r1`, measured from a point inland near the haze's centre and
// not from the quay. The two radii must differ, for their difference divides.
float GeoW(float x, float y) {
    const float r = std::sqrt(x * x + Square(y - 0.9f * scene.L.hazeCentreY));
    const float t = (r - geo.r0) / (geo.r1 - geo.r0);
    return Smooth01(t);
}

float RidgeM(float x, float y) {
    // Folds the noise at 0.5 into a crest: 0.5 gives 1, 0.25 gives 0.25, and both ends give 0.
    const auto ridge = [](float n) { return Square(1 - std::abs(2 * n - 1)); };
    const float ra = ridge(Geo::Noise({x / 2400 + 7.31f, y / 2400 + 2.17f}));
    const float rb = ridge(Geo::Noise({x / 1000 + 17.3f, y / 1000 + 5.1f}));
    const float rc = ridge(Geo::Noise({x / 380 + 41.7f, y / 380 + 23.9f}));
    // The finer ridges are multiplied by the coarser ones, so they show on the flanks of larger
    // crests and not on the plains. Dividing by 0.75 lets strong crests reach the full 1.
    return Clamp01((0.6f * ra + 0.28f * ra * rb + 0.12f * rb * rc) / 0.75f);
}

Color GroundCol(float x, float y, float h, float slope) {
    const bool shore = h < scene.L.quayH + 0.6f && y - ShoreY(x) < 14;
    // The town, the sea bed and the beach near the quay keep the designed colours, even where the
    // geography is on.
    if (h < 0 || !geo.on || InTown(x, y) || (shore && GeoW(x, y) < 0.5f)) return NearCol(x, y, h);
    const Color far = GeoCol(x, y, h, slope);
    const float w = GeoW(x, y);
    // Outside those places the map's climate has at least 55 in 100 of the colour, even where the
    // height is still wholly the designed one.
    return w >= 0.999f ? far : Mix(NearCol(x, y, h), far, Max(w, 0.55f));
}

void SortUnique(std::vector<float>& lines) {
    std::ranges::sort(lines);
    // Runs from the back, so that an erased line does not shift those still to be looked at. Each
    // line is compared with its direct neighbour: 0, 0.2, 0.4 leaves 0 alone.
    for (size_t i = lines.size(); i-- > 1;) {
        if (lines[i] - lines[i - 1] < 0.3f) lines.erase(lines.begin() + static_cast<long>(i));
    }
}

void TerrainLines(std::vector<float>& kx, std::vector<float>& ky) {
    const Layout& L = scene.L;
    const float q = L.qh;
    float far = q + 760;
    kx.clear();
    ky.clear();
    AddRun(kx, -far, -(q + 60), 40);
    AddRun(kx, -(q + 60), -q, 12);
    // Divides the quay evenly, so that lines fall on both its ends: a half length of 55 gives
    // steps of 11.
    const float step = Max(q / std::ceil(q / 12), 6.0f);
    for (float x = -q; x <= q + 0.01f; x += step)
        kx.push_back(x);
    // Added-up steps may miss the quay's end by rounding or by the least step of 6, and the end
    // must be a line.
    if (std::abs(kx.back() - q) > 0.01f) kx.push_back(q);
    AddRun(kx, q + 12, q + 60, 12);
    for (float x = q + 60; x <= far; x += 40)
        kx.push_back(x);

    // The quay's face stands between -0.6 and 0, where the ground leaps from the deep bed to the
    // quay's height.
    ky = {-320, -220, -150, -100, -65, -40, -22, -10, -0.6f, 0, 4, L.apron / 2, L.apron};
    AddRun(ky, L.apron + 8, L.townDepth + 60, 10);
    for (float y = L.townDepth + 60; y <= 950; y += 30)
        ky.push_back(y);
    // The ramp's sides and bends become lines, so that the triangles follow its shape.
    if (L.hasSlip) {
        kx.insert(kx.end(), {L.slipX - 7, L.slipX + 7});
        ky.insert(ky.end(), {L.slipY0, L.slipYb, L.slipY1});
    }
    if (geo.on) {
        // Steps grow by a fifth each, 60, 72, 86.4 and so on up to 600, and the last is cut to end
        // on GeoSideM exactly. The far end and the sea side below do the same.
        for (float x = far, s = 60; x < GeoSideM; s = Min(1.2f * s, 600.0f)) {
            x += s;
            kx.insert(kx.end(), {Min(x, GeoSideM), -Min(x, GeoSideM)});
        }
        for (float w = 950, s = 40; w < GeoReachM; s = Min(1.2f * s, 600.0f)) {
            w += s;
            ky.push_back(Min(w, GeoReachM));
        }
        for (float v = -320, s = 80; v > -6000; s = Min(1.25f * s, 600.0f)) {
            v -= s;
            ky.push_back(Max(v, -6000.0f));
        }
    }
    // Must come before the sorting, since the wall lines are appended at the end.
    if (geo.terraced) TerraceLines(kx, ky);
    SortUnique(kx);
    SortUnique(ky);
}

std::vector<GroundRing> GroundRings() {
    constexpr float Everywhere = std::numeric_limits<float>::max();
    // This edge and the -320 and 950 of the first ring are the ends of the dense lines in
    // TerrainLines; a change there belongs here too.
    const float near = scene.L.qh + 760;
    // Without the geography one ring with no thinning holds the whole grid.
    if (!geo.on) return {{Everywhere, -Everywhere, Everywhere, 0, 0}};
    // The lines of x stay closer, for they draw the far hills' outline against the sky.
    return {{near, -320, 950, 0, 0},
            {near + 1000, -1300, 1950, 40, 100},
            {near + 4000, -4300, 5000, 60, 300},
            {Everywhere, -Everywhere, Everywhere, 120, 600}};
}

// The distance is measured from the last line kept: 0, 40, 70, 100 with a spacing of 60 leaves 0
// and 70. The exact comparison with `keep` works because BuildTerrain puts those same values into
// the lines.
std::vector<float> ThinLines(const std::vector<float>& lines, float spacing,
                             const std::vector<float>& keep) {
    std::vector<float> kept;
    for (const float line : lines) {
        const bool must = std::ranges::any_of(keep, [line](float k) { return k == line; });
        if (kept.empty() || must || line - kept.back() >= spacing) kept.push_back(line);
    }
    return kept;
}

void BuildTerrain(MB& mb) {
    std::vector<float> kx, ky;
    TerrainLines(kx, ky);
    const std::vector<GroundRing> rings = GroundRings();
    // Every ring's edges are lines of its own grid and of the wider one round it.
    std::vector<float> edgesX, edgesY;
    // The last ring is left out, having no edge.
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        edgesX.insert(edgesX.end(), {-rings[r].halfX, rings[r].halfX});
        edgesY.insert(edgesY.end(), {rings[r].y0, rings[r].y1});
    }
    // The edges go in after SortUnique has run, and just exact doubles are removed below; its 0.3
    // rule could drop an edge, and then cells would straddle two rings.
    kx.insert(kx.end(), edgesX.begin(), edgesX.end());
    ky.insert(ky.end(), edgesY.begin(), edgesY.end());
    std::ranges::sort(kx);
    std::ranges::sort(ky);
    const auto [dupX, endX] = std::ranges::unique(kx);
    kx.erase(dupX, endX);
    const auto [dupY, endY] = std::ranges::unique(ky);
    ky.erase(dupY, endY);

    std::vector<std::vector<float>> xs, ys;
    // Each ring's lines are some of the finer one's, so that its points are the finer one's too.
    for (const GroundRing& ring : rings) {
        xs.push_back(ThinLines(xs.empty() ? kx : xs.back(), ring.xM, edgesX));
        ys.push_back(ThinLines(ys.empty() ? ky : ys.back(), ring.yM, edgesY));
    }
    // The height at a point of ring r's grid: on that ring's edge, the line of the wider ring's
    // edge through it.
    const auto height = [&](size_t r, float x, float y) {
        if (r + 1 < rings.size()) {
            const GroundRing& ring = rings[r];
            // Where the wider ring has this very line, the true ground is taken. Otherwise the
            // height lies on the straight edge between its two neighbours: with 10 at 100 and 20
            // at 200, the point at 150 gets 15, whatever the ground does there.
            const auto along = [](const std::vector<float>& lines, float at, auto ground) {
                const auto above = std::ranges::upper_bound(lines, at);
                if (above == lines.begin() || above == lines.end() || *(above - 1) == at) {
                    return ground(at);
                }
                const float low = *(above - 1), high = *above;
                return Lerp(ground(low), ground(high), (at - low) / (high - low));
            };
            // Exact comparison is right here, for the edges were put into the lines unchanged.
            if (std::abs(x) == ring.halfX && ring.y0 <= y && y <= ring.y1) {
                return along(ys[r + 1], y, [x](float v) { return Ground(x, v); });
            }
            if ((y == ring.y0 || y == ring.y1) && std::abs(x) <= ring.halfX) {
                return along(xs[r + 1], x, [y](float u) { return Ground(u, y); });
            }
        }
        return Ground(x, y);
    };

    for (size_t r = 0; r < rings.size(); ++r) {
        const std::vector<float>& lx = xs[r];
        const std::vector<float>& ly = ys[r];
        const size_t nx = lx.size();
        // NaN marks a height not yet worked out. Neighbouring cells share corners, so each is
        // computed once, and corners of cells this ring skips cost nothing.
        std::vector<float> h(nx * ly.size(), std::numeric_limits<float>::quiet_NaN());
        const auto at = [&](size_t i, size_t j) {
            float& cached = h[i + j * nx];
            if (std::isnan(cached)) cached = height(r, lx[i], ly[j]);
            return cached;
        };
        for (size_t j = 0; j + 1 < ly.size(); ++j) {
            for (size_t i = 0; i + 1 < nx; ++i) {
                const float x0 = lx[i], x1 = lx[i + 1], y0 = ly[j], y1 = ly[j + 1];
                const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
                // Ring edges are grid lines, so a cell's middle settles which ring owns it, and no
                // place is drawn twice.
                if (!rings[r].Holds(cx, cy) || (r > 0 && rings[r - 1].Holds(cx, cy))) continue;
                const float h00 = at(i, j), h10 = at(i + 1, j);
                const float h01 = at(i, j + 1), h11 = at(i + 1, j + 1);
                // Leaves out cells whose corners are all more than 1 m under the sea. One higher
                // corner keeps the cell, so the ground still runs on under the water's edge.
                if (h00 < -1 && h10 < -1 && h01 < -1 && h11 < -1) continue;
                // The mean rise of the two opposite edges over the cell's width; the floor of 0.1
                // keeps a very narrow cell from dividing by almost nothing.
                const float sx =
                    (std::abs(h10 - h00) + std::abs(h11 - h01)) / 2 / Max(x1 - x0, 0.1f);
                const float sy =
                    (std::abs(h11 - h10) + std::abs(h01 - h00)) / 2 / Max(y1 - y0, 0.1f);
                // One colour for the whole cell, from its middle, its mean height and its
                // steepness.
                const Color col =
                    GroundCol(cx, cy, (h00 + h10 + h01 + h11) / 4, std::sqrt(sx * sx + sy * sy));
                // Ground is only ever seen from above.
                const MB::Solid under(mb,
                                      MB::P({cx, cy}, Min(Min(h00, h10), Min(h01, h11)) - 1000));
                mb.Quad(MB::P({x0, y0}, h00), MB::P({x1, y0}, h10), MB::P({x1, y1}, h11),
                        MB::P({x0, y1}, h01), col);
            }
        }
    }
}

}  // namespace Korvane::PortHarbor
