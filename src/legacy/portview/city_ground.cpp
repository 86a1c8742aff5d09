// The city's ground, sea, quay, far mountains and distance haze.
#include "core/maths.h"
#include "legacy/portview/city_builder.h"
#include "legacy/portview/street_cfg.h"

#include <cmath>

namespace Korvane {
namespace {

// Shapes the terrain as a height function, samples it onto a grid, and lays the sea, quay and
// mountain meshes around it. Hgt gives the smooth surface; BuildGround stores its samples in gX,
// gY and gH, and TerrainH interpolates them, so later passes can stand things on the drawn
// triangles. Grid lines lie closest near the shore and the city's centre line. Haze recolours mesh
// data already built, and a second run over the same data would deepen the haze. Up is negative z
// here, so heights are negated on their way into a mesh.
constexpr Color HazeColor{0.62f, 0.76f, 0.9f, 1};
constexpr float HazeMost = 0.75f;

Color Rgb(float r, float g, float b) {
    return MB::Col(r, g, b);
}

Color Blend(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

struct KindValues {
    float density, urbanShare, areaK;
};
constexpr std::array<KindValues, 3> ByKind{
    {{0.29f, 0, 1.0f}, {0.36f, 0.25f, 1.15f}, {0.5f, 0.7f, 1.3f}}};

// Clamping keeps the table index valid: a kind of -1 reads entry 0, and a kind of 7 reads entry 2.
const KindValues& ValuesOf(int kind) {
    return ByKind[static_cast<std::size_t>(Clamp(kind, 0, 2))];
}

}  // namespace

// camPos subtracts the camera's height from Sea because up is negative z. seedS keeps the raw
// seed, from which the street passes derive random streams of their own.
CityBuilder::CityBuilder(CityStyle style, float unit, float camHeight, int seed, float centreX,
                         float cameraY)
    : u(unit),
      hc(camHeight),
      st(std::move(style)),
      camPos(centreX, cameraY, Sea - camHeight),
      camY(cameraY),
      R(seed),
      zc(centreX),
      seedS(seed) {
    TownTex::Setup(unit);
}

float CityBuilder::Density() const {
    return ValuesOf(kind).density;
}
float CityBuilder::UrbanShare() const {
    return ValuesOf(kind).urbanShare;
}
float CityBuilder::AreaK() const {
    return ValuesOf(kind).areaK;
}

// Works in stretches along y: beach up to 0.45 u, a gentle road slope when the city is shifted
// inland, a 0.28 slope for 12 u, then the rise to the far edge. Each stretch starts at the height
// where the one before ends, so a changed slope must be carried into o or base, or a cliff
// appears.
float CityBuilder::Hgt(float x, float y) const {
    const float f = 0.45f * u, g = 0.05f * u, c = -0.7f * u;
    // Is 1 along the quay and falls to 0 over 1.2 u past its ends, blending the quay's sharp shelf
    // into the sloping beach.
    const float e = Clamp01(1 - Smooth01((std::abs(x - zc) - quayHalf) / (1.2f * u)));
    const float ramp = y < c ? 0 : g * Clamp01((y - c) / (f - c));
    if (y <= f) {
        const float shelf = y < 0 ? 0 : g;
        return ramp + (shelf - ramp) * e;
    }
    const float l = cityShift > 0 ? Max(0.0f, cityShift - f - u) : 0;
    const float m = 12 * u, o = g + RoadSlope * l, d = y - f;
    if (d <= l) return g + RoadSlope * d;
    if (d <= m + l) return o + 0.28f * Min(d - l, m);
    const float base = o + 0.28f * m;
    const float top = Max(1.15f * base, hc + (DFar - camY) * 0.038f);
    const float r = Clamp01((d - m - l) / Max(DFar - m - l - f, 100.0f));
    const float ripple = std::cos(y / (9 * u)) * std::sin((x - zc) / (7 * u) + 1.3f) * 0.5f + 0.5f;
    // The last sine is 0 at r = 0, so the ripples begin without a step where the 0.28 slope ends.
    return base + (top - base) * Smooth01(r) + ripple * 0.16f * hc * std::sin(0.9f * Pi * r);
}

// Gaps widen with the distance from centre: with k0 = 0.5 u and growth = 9 u they are 0.5 u at the
// centre and 1 u at 9 u from it. bnd closes the list exactly, so the last gap may be narrower; a
// start at or past bnd yields bnd alone.
std::vector<float> CityBuilder::Steps(float a, float bnd, float k0, float growth, float centre) {
    std::vector<float> out;
    for (float v = a; v < bnd; v += (std::abs(v - centre) / growth + 1) * k0)
        out.push_back(v);
    out.push_back(bnd);
    return out;
}

// Returns the lower index of the cell holding v, so that the caller may also read index + 1.
// Values outside the range fall into the first or last cell. The list needs at least two entries.
int CityBuilder::CellOf(const std::vector<float>& a, float v) {
    const int n = static_cast<int>(a.size());
    if (v <= a[0]) return 0;
    if (v >= a[n - 1]) return n - 2;
    int lo = 0, hi = n - 1;
    // Keeps a[lo] <= v < a[hi] until the two are neighbours.
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        (a[mid] <= v ? lo : hi) = mid;
    }
    return lo;
}

float CityBuilder::TerrainH(float x, float y) const {
    // Before BuildGround has filled the grid there is nothing to interpolate.
    if (gX.size() < 2 || gY.size() < 2) return Ground(x, y);
    const int i = CellOf(gX, x), j = CellOf(gY, y);
    const auto h = [&](int col, int row) { return gH[row * gNx + col]; };
    // The clamp gives points off the grid the height of its edge.
    const float tx = Clamp01((x - gX[i]) / Max(gX[i + 1] - gX[i], 0.0001f));
    const float ty = Clamp01((y - gY[j]) / Max(gY[j + 1] - gY[j], 0.0001f));
    // The quad's two triangles meet on the diagonal from (i, j) to (i + 1, j + 1).
    if (tx >= ty)
        return h(i, j) + tx * (h(i + 1, j) - h(i, j)) + ty * (h(i + 1, j + 1) - h(i + 1, j));
    return h(i, j) + ty * (h(i, j + 1) - h(i, j)) + tx * (h(i + 1, j + 1) - h(i, j + 1));
}

Color CityBuilder::GroundColor(float x, float y) const {
    if (y < 0.45f * u) {
        const float q = Clamp01(1 - Smooth01((std::abs(x - zc) - quayHalf) / (1.2f * u)));
        return Rgb(0.86f - 0.12f * q, 0.79f - 0.09f * q,
                   0.58f + 0.04f * q);  // sand, greyer on the quay
    }
    const float n =
        std::sin(0.07f * x / (u / 27)) * 0.5f * std::cos(0.05f * y / (u / 27) + 1) + 0.5f;
    if (cityShift > 0 && y > 2.6f * u && y < cityShift - 0.8f * u) {
        const float b = Clamp01(0.8f * n);
        return Rgb(0.36f + 0.26f * b, 0.52f + 0.06f * b, 0.22f + 0.12f * b);
    }
    const float s0 = cityShift > 0 ? cityShift - 1.2f * u : 0;
    const float H = u * townEnd;
    const float t = Clamp01((y - 0.45f * u - s0) / H);
    const float B = Clamp01(n);
    // The mix starts at 0.55 and aims past 1, so the clamp leaves the upper town in full grass
    // colour while the lower town keeps bare earth in it.
    const float w = Clamp01(0.55f + (1.4f - 0.55f) * Smooth01(0.25f * n + 1.3f * t));
    Color c;
    if (y > cityShift + 1.4f * H) {
        c = Rgb(0.36f - 0.09f * B, 0.52f - 0.1f * B, 0.22f - 0.02f * B);
    } else {
        c = Blend(Rgb(0.7f, 0.62f, 0.47f),
                  Rgb(0.36f + 0.26f * B, 0.52f + 0.06f * B, 0.22f + 0.12f * B), w);
    }
    // Far land fades to a grey green.
    return Blend(c, Rgb(0.42f, 0.55f, 0.42f), Clamp01(0.5f * Clamp01((y - H - cityShift) / 1680)));
}

void CityBuilder::BuildGround(float xA, float xB) {
    gX = Steps(xA, xB, 0.5f * u, 9 * u, zc);
    gY = Steps(-0.7f * u, DFar, 0.45f * u, 11 * u, 0);
    gNx = static_cast<int>(gX.size());
    const int ny = static_cast<int>(gY.size());
    gH.assign(gX.size() * gY.size(), 0);
    std::vector<Color> colors(gH.size());
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < gNx; ++i) {
            gH[j * gNx + i] = Hgt(gX[i], gY[j]);
            colors[j * gNx + i] = GroundColor(gX[i], gY[j]);
        }
    }
    for (int j = 0; j + 1 < ny; ++j) {
        for (int i = 0; i + 1 < gNx; ++i) {
            const std::array<int, 4> at{j * gNx + i, j * gNx + i + 1, (j + 1) * gNx + i + 1,
                                        (j + 1) * gNx + i};
            bool atSea = true;
            Vec3 rgb{0};
            for (const int k : at) {
                // One raised corner is enough to keep the quad, so the beach dips below the
                // waterline and leaves no gap beside the sea mesh.
                atSea = atSea && gH[k] <= 0.0001f;
                rgb += Vec3(colors[k].r, colors[k].g, colors[k].b);
            }
            if (atSea) continue;  // the sea mesh covers it
            rgb /= 4.0f;
            const auto corner = [&](int col, int row) {
                return Vec3(gX[col], gY[row], -gH[row * gNx + col]);
            };
            terr.Quad(corner(i, j), corner(i + 1, j), corner(i + 1, j + 1), corner(i, j + 1),
                      Rgb(rgb.x, rgb.y, rgb.z));
        }
    }
}

void CityBuilder::BuildSea(float xA, float xB) {
    const std::vector<float> cols = Steps(xA - 600, xB + 600, 6 * u, 20 * u, zc);
    std::vector<float> rows;
    // Rows are widest far out, 172.8 for the first one, and shrink to 0.8 u near the shore.
    for (float y = -1440; y < 0.3f * u; y += Max(0.8f * u, 0.12f * std::abs(y)))
        rows.push_back(y);
    rows.push_back(0.3f * u);
    for (std::size_t j = 0; j + 1 < rows.size(); ++j) {
        const float ym = (rows[j] + rows[j + 1]) / 2;
        const float t = Smooth01(ym / (-7 * u));  // 0 at the shore, 1 beyond 7 u out
        for (std::size_t i = 0; i + 1 < cols.size(); ++i) {
            const float xm = (cols[i] + cols[i + 1]) / 2;
            const float ripple = Clamp01(
                (std::sin(0.04f * ym) * std::sin(0.021f * ym + 0.03f * xm) * 0.5f + 0.5f) * 0.5f);
            const float k = 1 - 0.12f * ripple;
            sea.Quad(
                {cols[i], rows[j], 0}, {cols[i + 1], rows[j], 0}, {cols[i + 1], rows[j + 1], 0},
                {cols[i], rows[j + 1], 0},
                Rgb((0.22f - 0.15f * t) * k, (0.62f - 0.29f * t) * k, (0.66f - 0.14f * t) * k));
        }
    }
}

void CityBuilder::BuildQuay() {
    Br b(town, zc, 0, 0, u);
    const float q = quayHalf / u;
    const Color stone = st.stone;
    b.Q(b.V(-q, 0, -0.06f), b.V(q, 0, -0.06f), b.V(q, 0, 0.05f), b.V(-q, 0, 0.05f), stone);
    b.Q(b.V(-q, -0.003f, -0.01f), b.V(q, -0.003f, -0.01f), b.V(q, -0.003f, 0.012f),
        b.V(-q, -0.003f, 0.012f), Br::Mul(stone, 0.72f));
    for (float x = 0.3f - q; x < q - 0.2f; x += 0.9f)
        b.Cyl(x, 0.08f, 0.022f, 0.05f, 0.11f, Br::Mul(stone, 0.55f), 6);
    // Steps down to the water.
    for (int i = 0; i < 4; ++i) {
        // The tops step down by 0.018 u from the quay's 0.05 u, and the fourth lies at -0.004 u,
        // just under water. Each lower step reaches 0.05 u further out, so it shows beyond the one
        // above.
        b.Box(0.35f * q, -0.05f * (i + 1), 0.05f - 0.018f * (i + 1), 0.35f * q + 0.5f, 0,
              0.05f - 0.018f * i, Br::Mul(stone, 0.95f - 0.03f * i), stone);
    }
}

void CityBuilder::BuildMountains(float xA, float xB) {
    for (float x = xA - 400; x < xB + 400;) {
        const float y = 2160 + 600 * Rnd();
        const float h = Max(0.0f, Hgt(x, Min(y, DFar)));
        const float r1 = Rnd();
        // Sets the summit by its slope above the camera's horizon, so that far mountains still
        // show, and takes off the ground height already gained. The floor of 0.6 hc keeps a peak
        // where that ground is high.
        const float H =
            Max(0.6f * hc, hc +
                               (y - camY) * (0.6f + 0.4f * std::abs(std::sin(0.0021f * x))) *
                                   (0.07f + 0.12f * r1) -
                               h);
        const float r2 = Rnd();
        const float B = H * (0.9f + 0.6f * r2);
        // Sinks the foot by a tenth of H so that uneven ground does not show a gap under it; with
        // H = 100 the summit stands 90 above the ground.
        Br b(far, x, y, h - 0.1f * H, 1);
        b.Frus(0, 0, B, 0, 0.42f * B, 0.62f * H, 6, CityStyle::C(0.45f, 0.42f, 0.4f), 0.3f);
        b.Frus(0, 0, 0.42f * B, 0.62f * H, 0.2f * B, 0.8f * H, 6, CityStyle::C(0.52f, 0.5f, 0.48f),
               0.3f);
        b.Frus(0, 0, 0.2f * B, 0.8f * H, 0, H, 6, CityStyle::C(0.96f, 0.97f, 1), 0.3f);  // snow
        x += 150 + 230 * Rnd();
    }
}

float CityBuilder::HazeT(Vec3 p) const {
    // Runs from 0 at 5 hc to 1 at 70 hc from the camera; 37.5 hc gives 0.5.
    const float b = (Distance(p, camPos) - 5 * hc) / (70 * hc - 5 * hc);
    if (b < 0) return 0;
    if (b > 1) return HazeMost;
    return HazeMost * Smooth01(b);
}

void CityBuilder::Haze(MeshData& data) const {
    for (std::size_t i = 0; i < data.positions.size() && i < data.colors.size(); ++i) {
        // The builder's meshes stand with the sea at z = 0; the haze measures in the city frame.
        const float w = HazeT(data.positions[i] + Vec3(0, 0, Sea));
        Color& c = data.colors[i];
        // Alpha passes through unchanged, since BuildRoad stores a surface tag there.
        c = {c.r + (HazeColor.r - c.r) * w, c.g + (HazeColor.g - c.g) * w,
             c.b + (HazeColor.b - c.b) * w, c.a};
    }
}

}  // namespace Korvane
