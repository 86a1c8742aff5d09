// What stands in the city: the port's buildings on their slots, its landmarks, rows of houses up
// the slope, decorative houses along the planned streets, shrubs, trees and boats. Each records
// its footprint, so that later passes keep clear of it.
#include "core/log.h"
#include "core/maths.h"
#include "legacy/portview/city_builder.h"
#include "legacy/portview/street_cfg.h"
#include "render/towns/landmarks.h"
#include "render/towns/port_city.h"

#include <cmath>
#include <functional>
#include <map>

namespace Korvane {
namespace {

// Places buildings, landmarks, houses, plants and boats into the shared meshes and leaves records
// that steer the passes after them. Slots and landmarks push circles into excl, which BuildTown,
// StreetHouses and BuildTrees test before building. House rectangles and doors feed the footpaths
// and the decorative houses. Slots and landmarks should be added before the streets are planned,
// since the plan reads them, and BuildTown after it, since its houses give way to streets. Shrubs
// wait in pendingShrubs until FlushShrubs can test them against the finished plan.
constexpr Color Trunk = CityStyle::C(0.3f, 0.2f, 0.12f);
constexpr Color Urban = CityStyle::C(0.93f, 0.91f, 0.85f);

// In the default rounding mode 2.5 gives 2 and 3.5 gives 4, unlike std::round, which gives 3 and
// 4.
int Rounded(float v) {
    return static_cast<int>(std::nearbyint(v));  // ties to even
}

Color Toward(Color c, Color to, float share) {
    return {c.r + (to.r - c.r) * share, c.g + (to.g - c.g) * share, c.b + (to.b - c.b) * share, 1};
}

int TrisOf(const MB& mb) {
    return static_cast<int>(mb.Data().indices.size() / 3);
}

using Generator = std::function<void(Br&, const CityStyle&, Color flag)>;

// The lambdas bring generators with different parameters to one signature; the gate is the one
// that uses the flag colour. The map is built on the first call and shared afterwards.
const std::map<std::string, Generator, std::less<>>& Landmarks() {
    static const std::map<std::string, Generator, std::less<>> generators{
        {"mill", [](Br& b, const CityStyle& st, Color) { PortCity::Mill(b, st); }},
        {"wall", [](Br& b, const CityStyle& st, Color) { PortCity::WallRun(b, st); }},
        {"gate", [](Br& b, const CityStyle& st, Color flag) { PortCity::Gate(b, st, flag); }},
        {"castle", [](Br& b, const CityStyle& st, Color) { PortCity::Castle(b, st); }},
        {"church", [](Br& b, const CityStyle& st, Color) { PortCity::Church(b, st); }},
        {"chapel", [](Br& b, const CityStyle& st, Color) { PortCity::Chapel(b, st); }},
        {"convent", [](Br& b, const CityStyle& st, Color) { PortCity::Convent(b, st); }},
        {"warehouse", [](Br& b, const CityStyle& st, Color) { PortCity::Warehouse(b, st); }},
        {"cathedral", [](Br& b, const CityStyle& st, Color) { PortCity::Cathedral(b, st); }},
        {"wallplain", [](Br& b, const CityStyle& st, Color) { PortCity::WallPlain(b, st); }},
        {"shoretower", [](Br& b, const CityStyle& st, Color) { PortCity::ShoreTower(b, st); }},
    };
    return generators;
}

}  // namespace

// The plinth is built whether or not the slot is occupied, and an empty slot gets small houses in
// place of its building. Either way the slot is recorded, because the street plan takes its rows
// and gaps from the records.
void CityBuilder::AddSlot(const std::string& look, float gx, float gy, float cw, float cell,
                          bool occupied, int variant, int seed) {
    Br b(town, gx, gy, Ground(gx, gy), cw);
    PortCity::Plinth(b, -0.5f, -0.4f, 0.5f, 0.4f, 0.5f, st);
    if (occupied) {
        PortCity::Building(b, look, st, variant, seed);
        PortCity::GradeDeco(b, grade, flag);
    } else {
        SmallHouses(b, seed);
    }
    // The circle's centre lies behind the slot's middle, so it guards the ground up the slope more
    // than the street side.
    excl.push_back({gx, gy + 0.35f * cw, 0.62f * cell});
    RecordSlot(look, gx, gy, cw, cell, occupied);
    // Queued, not drawn: at this point a street may still be planned across the spot.
    pendingShrubs.push_back({gx - 0.47f * cell, gy + 0.1f * cell, 0.34f * cell, -1});
    pendingShrubs.push_back({gx + 0.47f * cell, gy + 0.1f * cell, 0.34f * cell, 1});
}

// Uses a stream seeded from the slot's own seed, so the same slot gets the same houses whatever
// was built before it. Seed 4 gives two houses, seed 7 gives three, and seed -3 gives one, since
// its remainder is -1.
void CityBuilder::SmallHouses(Br& b, int seed) {
    // Widened to 64 bits before the product, so a large seed cannot overflow an int.
    Random rr(static_cast<std::int64_t>(seed) * 31 + 7);
    const int count = 2 + seed % 2;  // the remainder has the seed's sign
    const bool odd = seed % 2 != 0;
    int s = seed;
    for (int i = 0; i < count; ++i) {
        float x = odd ? -0.3f + 0.3f * i : (i == 0 ? -0.25f : 0.24f);
        x += 0.06f * (rr.NextFloat() - 0.5f);
        const float g = 0.12f + 0.04f * rr.NextFloat();
        const float y0 = -0.15f + 0.3f * rr.NextFloat();
        const float y1 = y0 + 0.26f + 0.1f * rr.NextFloat();
        const int floors = Max(1, Rounded((1.6f + 1.4f * rr.NextFloat()) * st.tall));
        PortCity::Plinth(b, x - g, y0, x + g, y1, 0.3f, st);
        PortCity::Townhouse(b, x - g, x + g, y0, y1, floors, 0.3f, st.Wall(s),
                            i % 2 == 0 ? st.roof : st.roof2, st, st.roofKind, false, s);
        s += 13;
    }
}

// Row and column come from the order of the calls, five slots to a row: the seventh slot has n = 6
// and lands in row 1, column 1. The street plan takes row 0 as the front and row 1 as the back, so
// the front row must be added first.
void CityBuilder::RecordSlot(const std::string& look, float gx, float gy, float cw, float cell,
                             bool occ) {
    const int n = static_cast<int>(slots.size());
    slots.push_back({gx, gy, cw, cell, occ, look, n / 5, n % 5});
}

void CityBuilder::RecordLandmark(const std::string& landKind, float x, float y, float size) {
    lands.push_back({landKind, x, y, size});
}

// The door is the middle of the edge at gy, the side towards the sea, and serves as the start of a
// possible footpath.
void CityBuilder::RecordHouse(float cx, float gy, float halfW, float depth) {
    houses.push_back({cx - halfW, gy, cx + halfW, gy + depth});
    doors.emplace_back(cx, gy);
}

// A kind without a generator still gets its plinth, exclusion circle and record, so streets and
// houses keep clear of the place. The kind is matched by its exact spelling.
void CityBuilder::AddLandmark(const std::string& landKind, float x, float y, float size) {
    Br b(town, x, y, Ground(x, y), size);
    PortCity::Plinth(b, -0.55f, -0.5f, 0.55f, 0.6f, 0.9f, st);
    const auto& generators = Landmarks();
    if (const auto found = generators.find(landKind); found != generators.end())
        found->second(b, st, flag);
    if (landKind == "castle") PortCity::FlagPole(b, 0, 0.15f, 1.7f, 0.5f, flag);
    if (landKind == "shoretower") PortCity::FlagPole(b, 0, 0, 1.37f, 0.45f, flag);
    excl.push_back({x, y + 0.2f * size, 0.7f * size});
    RecordLandmark(landKind, x, y, size);
}

// Walks up the slope in rows and along each row in steps of about one house width, testing each
// spot before building. An empty range returns at once and skips StreetHouses too. u and townK
// must be positive, or y stops climbing and the loop does not end.
void CityBuilder::BuildTown(float xA, float xB, float yStart, float yEnd) {
    if (yStart >= yEnd) return;
    constexpr int MostHouses = 1500;
    const float span = yEnd - yStart;
    // These are 0.78 times the densities in ByKind, written out here, so a change to that table
    // does not reach them.
    const float chance = kind == 0 ? 0.2262f : kind == 1 ? 0.2808f : 0.39f;
    float y = yStart;
    int n = 0;
    for (int row = 0;; ++row) {
        // Scales house widths and row gaps alike, from townK at the first row to 0.85 after 8 u.
        const float d = townK + (0.85f - townK) * Clamp01((y - yStart) / (8 * u));
        y += 0.42f * u * d;
        // Every fifth row stays empty, so that the slope shows a gap.
        if (row % 5 != 4) {
            for (float x = xA + d * u * 0.3f * Rnd(); x < xB;) {
                const float r1 = Rnd();
                const float r2 = Rnd();
                const float l = d * u * (0.26f + 0.24f * r1);
                const float oy = y + u * (0.12f * r2 - 0.06f);
                const float ox = x + l / 2;
                // Stays 1 until the last quarter of the span plus u, then falls to 0 at yEnd. With
                // a span of 7 u, a house 1 u before the end has t = 0.5, and its chance shrinks to
                // 0.725 of the full one.
                const float t = Clamp01((yEnd - oy) / ((span + u) * 0.25f));
                bool free = true;
                for (const Excl& e : excl)
                    free = free && std::hypot(ox - e.x, oy - e.y) >= l / 2 + e.r;
                // The rectangle is 0.65 l to either side, the half-width of the urban houses,
                // because the kind of house is drawn later.
                free =
                    free && !(streetsPlanned &&
                              RoadHitsRect(ox - 0.65f * l - 0.05f * u, oy - 0.04f * u,
                                           ox + 0.65f * l + 0.05f * u, oy + 0.75f * l + 0.04f * u));
                // The factor d * d offsets the closer spacing: smaller d brings more spots to the
                // same area. The draw comes last in the condition, so a spot refused earlier uses
                // no random number; a new obstacle therefore changes the houses that follow it as
                // well.
                if (free && !StreetCfg::NoFiller && n < MostHouses &&
                    (0.45f + 0.55f * t) * d * d * chance > Rnd()) {
                    Br b(town, ox, oy, Ground(ox, oy), l);
                    const float M = Rnd();
                    const int seed = R.Next(1000);
                    const bool urban = M < UrbanShare();
                    const float P = Rnd();
                    const int floors =
                        Max(1, Rounded((urban ? 1.6f * P + 2.6f : 1.8f * P + 1.6f) * st.tall));
                    const float h = urban ? 0.65f : 0.5f;
                    const Color wall = urban ? Toward(st.Wall(seed), Urban, 0.4f) : st.Wall(seed);
                    PortCity::Plinth(b, -h, 0, h, 0.75f, 0.6f, st);
                    // A further draw is made for the plain houses alone, so the branch taken
                    // shifts the later random numbers.
                    const Color roof = urban ? st.roof : Rnd() < 0.8f ? st.roof : st.roof2;
                    PortCity::Townhouse(b, -h, h, 0, 0.75f, floors, 0.5f, wall, roof, st,
                                        st.roofKind, urban && kind == 2, seed);
                    RecordHouse(ox, oy, l * h, 0.75f * l);
                    ++n;
                }
                // Moves on by the drawn width whether or not a house was built, which leaves a gap
                // at refused spots.
                x += 1.04f * l + 0.08f * d * u * Rnd();
            }
        }
        // Tested after the row is filled, so the last row may lie slightly beyond yEnd.
        if (y >= yEnd) break;
    }
    StreetHouses();
}

// Walks both sides of the streets marked deco and sets houses along them until a limit is reached.
// It records their rectangles, which keeps them off each other, but no doors, so they get no
// footpaths. Its own random stream leaves the draws of the other passes as they are.
void CityBuilder::StreetHouses() {
    if (!streetsPlanned || !StreetCfg::DecoHouses) return;
    constexpr std::array<float, 4> HouseChance{0.5f, 0.7f, 0.82f, 0.9f};
    const int ti = StreetCfg::TierIndex(tier);
    const int limit = Rounded(static_cast<float>(StreetCfg::DecoMaxHouses[ti]) * Clamp01(decoK));
    const float q = HouseChance[ti];
    const float f = ti < 2 ? 1.3f : 1.8f;
    // Lets the budget count just the triangles that this pass adds.
    const int baseTris = TrisOf(town);
    Random rr(static_cast<std::int64_t>(seedS) * 29 + 11);
    int placed = 0, shrubs = 0;
    const auto draw = [&rr] { return rr.NextFloat(); };
    try {
        // As a lambda, its returns leave the nested loops at once and still reach the note below.
        const auto pass = [&] {
            for (const Road& road : roads) {
                if (!road.deco || road.isPath) continue;
                for (const float s : {-1.0f, 1.0f}) {
                    // Distance along the current segment to the next house; it carries over
                    // corners, so the spacing does not restart at a bend.
                    float c = 0;
                    for (std::size_t i = 0; i + 1 < road.p.size(); ++i) {
                        const Vec2 a = road.p[i], d = road.p[i + 1] - a;
                        const float len = std::hypot(d.x, d.y);
                        if (len < 0.0001f) continue;
                        const Vec2 dir = d / len, n{-dir.y * s, dir.x * s};
                        while (c < len) {
                            if (placed >= limit) return;
                            float w = u * (0.21f + 0.16f * draw());
                            float k = 0.6f + 0.3f * draw();
                            Vec2 P = a + dir * c;
                            // Skips the parts of a street outside the decorative strip, drawing a
                            // new size at each step.
                            while (P.y < decoY0 || P.y > decoY1) {
                                c += 1.1f * w;
                                if (c >= len) break;
                                w = u * (0.21f + 0.16f * draw());
                                k = 0.6f + 0.3f * draw();
                                P = a + dir * c;
                            }
                            if (c >= len) break;
                            // Houses stay parallel to the axes, so this adds half their extent in
                            // the direction of n to the street's half-width. Beside a street along
                            // x, n is (0, 1) or (0, -1), the offset is k * w / 2 + road.hw + 0.04
                            // u, and the near wall stands 0.04 u from the street's edge.
                            const float o = 0.5f * std::abs(n.x) * w +
                                            0.5f * std::abs(n.y) * k * w + road.hw + 0.04f * u;
                            const Vec2 C = P + n * o;
                            const float x0 = C.x - w / 2, y0 = C.y - k * w / 2;
                            const float x1 = C.x + w / 2, y1 = C.y + k * w / 2;
                            if (draw() < q) {
                                // Checked before building, so the last house may run past the
                                // budget by its own triangles.
                                if (TrisOf(town) - baseTris > StreetCfg::DecoTriBudget) return;
                                if (RectFreeDeco(x0, y0, x1, y1, C.x, C.y, w / 2)) {
                                    Br b(town, C.x, y0, Ground(C.x, y0), w);
                                    const int seed = rr.Next(1000);
                                    const bool urban = ti >= 2 && draw() < 0.4f;
                                    const int floors =
                                        Clamp(Rounded((f * draw() + 1.2f) * st.tall), 1, 3);
                                    const Color wall =
                                        urban ? Toward(st.Wall(seed), Urban, 0.4f) : st.Wall(seed);
                                    PortCity::Plinth(b, -0.5f, 0, 0.5f, k, 0.5f, st);
                                    const Color roof = urban            ? st.roof
                                                       : draw() < 0.75f ? st.roof
                                                                        : st.roof2;
                                    PortCity::Townhouse(b, -0.5f, 0.5f, 0, k, floors, 0.5f, wall,
                                                        roof, st, st.roofKind, false, seed);
                                    houses.push_back({x0, y0, x1, y1});
                                    ++placed;
                                    // This second limit counts four meshes together, with what the
                                    // other passes put into them.
                                    if (TrisOf(town) + TrisOf(terr) + TrisOf(far) + TrisOf(sea) >
                                        StreetCfg::TriCap)
                                        return;
                                }
                            } else if (tier >= 1 && shrubs < 60 && draw() < 0.45f &&
                                       !OnStreet(C.x, C.y, 0.1f * u)) {
                                pendingShrubs.push_back({C.x, C.y, 0.3f * u, s});
                                ++shrubs;
                            }
                            c += w * (1.1f + 0.15f * draw());
                        }
                        // With a length of 10 and c = 12, the next segment starts at 2.
                        c = Max(0.0f, c - len);
                    }
                }
            }
        };
        pass();
        streetNote += " | deco houses=" + std::to_string(placed) +
                      " tris=" + std::to_string(TrisOf(town) - baseTris);
    } catch (const std::exception& failure) {
        // Houses finished before the failure stay in the mesh and in the records; the pass just
        // stops.
        Log::Warn("[Streets] decorative houses failed: {0}", failure.what());
        streetNote += std::string(" | deco off: ") + failure.what();
    }
}

// BuildTrees draws the kind at random, while BuildRoad asks for 3 and 4, the latter reaching the
// default branch.
void CityBuilder::Tree(MB& mb, float x, float y, float scale, int treeKind) {
    Br b(mb, x, y, Ground(x, y), scale);
    switch (treeKind) {
        case 0:  // conifer
            b.Cyl(0, 0, 0.04f, 0, 0.3f, Trunk, 5);
            b.Frus(0, 0, 0.16f, 0.2f, 0.05f, 1.15f, 6, CityStyle::C(0.16f, 0.36f, 0.16f), 0.3f);
            break;
        case 1:  // broadleaf
            b.Cyl(0, 0, 0.035f, 0, 0.42f, CityStyle::C(0.32f, 0.22f, 0.13f), 5);
            b.Blob(0, 0, 0.62f, 0.26f, CityStyle::C(0.3f, 0.48f, 0.2f), 7);
            break;
        case 2:  // two crowns
            b.Cyl(0, 0, 0.03f, 0, 0.36f, CityStyle::C(0.35f, 0.25f, 0.15f), 5);
            b.Blob(0, 0, 0.55f, 0.22f, CityStyle::C(0.46f, 0.55f, 0.24f), 7);
            b.Blob(0.12f, 0.05f, 0.5f, 0.15f, CityStyle::C(0.3f, 0.48f, 0.2f), 7);
            break;
        case 3:  // umbrella pine
            b.Cyl(0, 0, 0.03f, 0, 0.5f, Trunk, 5);
            b.Frus(0, 0, 0.3f, 0.5f, 0, 0.62f, 7, CityStyle::C(0.46f, 0.55f, 0.24f), 0.3f);
            // Both radii sit at the same height, so this is a flat disc that closes the crown from
            // below.
            b.Frus(0, 0, 0, 0.5f, 0.3f, 0.5f, 7, CityStyle::C(0.3f, 0.48f, 0.2f), 0.3f);
            break;
        default:  // the slimmer conifer of the roadside
            b.Cyl(0, 0, 0.04f, 0, 0.3f, Trunk, 5);
            b.Frus(0, 0, 0.15f, 0.2f, 0.04f, 1.2f, 6, CityStyle::C(0.16f, 0.36f, 0.16f), 0.3f);
            break;
    }
}

// count is the number of attempts: a refused spot is not tried again, so fewer trees may stand.
// The test covers exclusion circles and streets, not the recorded house rectangles.
void CityBuilder::BuildTrees(float xA, float xB, float y0, float y1, int count, float sizeK) {
    for (int attempt = 0; attempt < count; ++attempt) {
        const float x = xA + (xB - xA) * Rnd();
        const float y = y0 + (y1 - y0) * Rnd();
        bool clear = true;
        for (const Excl& e : excl)
            clear = clear && std::hypot(x - e.x, y - e.y) >= e.r;
        if (!clear || OnStreet(x, y, 0.12f * u)) continue;
        // Sizes below 1 shrink twice: a sizeK of 0.8 gives a factor of 0.56.
        const float scale = u * (0.45f + 0.35f * Rnd()) * sizeK * (sizeK < 1 ? 0.7f : 1);
        Tree(attempt % 2 == 0 ? town : far, x, y, scale, R.Next(4));
    }
}

// Call it after PlanStreets, because OnStreet reports no street until the plan stands, and after
// BuildTown, whose street houses queue more shrubs. The list is cleared at the end so that another
// call does not draw them twice.
void CityBuilder::FlushShrubs() {
    for (const Shrub& shrub : pendingShrubs) {
        if (OnStreet(shrub.x, shrub.y, 0.35f * shrub.size)) continue;
        Br b(town, shrub.x, shrub.y, Ground(shrub.x, shrub.y), shrub.size);
        b.Cyl(0, 0, 0.04f, 0, 0.3f, Trunk, 5);
        b.Blob(0, 0, 0.55f, 0.28f, CityStyle::C(0.26f, 0.46f, 0.2f), 7);
        // The side mirrors the smaller blob, so the two shrubs of a slot lean away from its
        // building.
        b.Blob(0.12f * shrub.side, -0.05f, 0.4f, 0.17f, CityStyle::C(0.34f, 0.52f, 0.22f), 7);
    }
    pendingShrubs.clear();
}

// Four corners make the hull, in fractions of len. At heading 0 the bow lies at (0.5, 0) and the
// stern corners at (-0.5, -0.12) and (-0.5, 0.12). The keel sits at -0.03, below the sea's level
// of 0, so the hull dips into the water. No footprint is recorded.
void CityBuilder::AddBoat(float x, float y, float len, float heading) {
    Br b(town, x, y, 0, len);
    const float c = std::cos(heading), s = std::sin(heading);
    const Color hull = CityStyle::C(0.45f, 0.28f, 0.14f);
    const Vec3 bow = b.V(0.5f * c, 0.5f * s, 0.07f);
    const Vec3 port = b.V(-0.5f * c + 0.12f * s, -0.5f * s - 0.12f * c, 0.1f);
    const Vec3 starboard = b.V(-0.5f * c - 0.12f * s, -0.5f * s + 0.12f * c, 0.1f);
    const Vec3 keel = b.V(-0.1f * c, -0.1f * s, -0.03f);
    b.T(bow, port, keel, hull);
    b.T(bow, starboard, keel, Br::Mul(hull, 0.9f));
    b.T(bow, port, starboard, CityStyle::C(0.7f, 0.55f, 0.35f));  // the deck
    b.T(port, starboard, keel, Br::Mul(hull, 0.8f));
    const float mx = 0.05f * c, my = 0.05f * s;
    b.Frus(mx, my, 0.012f, 0.08f, 0.012f, 0.75f, 4, Trunk);
    b.T(b.V(mx, my, 0.7f), b.V(mx, my, 0.18f), b.V(mx + 0.35f * c, my + 0.35f * s, 0.2f),
        CityStyle::C(0.95f, 0.92f, 0.82f));
}

}  // namespace Korvane
