// The city's street plan: the quay street, the main street between the two rows of buildings,
// lanes between them, terraces up the slope and their connectors, squares before the great
// buildings and landmarks, a decorative strip of cross streets and lanes, and the footpaths from
// doors. Nothing is drawn here but the inland road; the plan is what the other passes test.
#include "core/log.h"
#include "core/maths.h"
#include "engine/render/shader.h"
#include "legacy/portview/city_builder.h"
#include "legacy/portview/street_cfg.h"

#include <algorithm>
#include <cmath>

namespace Korvane {
namespace {

// Plans the streets as centre lines with half-widths, plus round squares, and answers whether a
// point or rectangle meets them. PlanStreets reads the recorded slots and landmarks, so those come
// first; AddRoad then cuts its lines where they meet water or, on request, landmarks. House and
// plant passes query the result through OnStreet, RoadHitsRect and RectFreeDeco. MakeFootpaths
// belongs after the houses, since it starts from their doors and avoids their walls. BuildRoad
// stands apart: it draws its road into the mesh and guards it with exclusion circles.
constexpr std::string_view StreetShader = "Game/TownStreet";

float Len(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// A vector too short to have a direction gives zero, which avoids a division by zero when two
// points coincide.
Vec2 Unit(Vec2 v) {
    const float l = Len(v);
    return l > 1e-9f ? v / l : Vec2(0);
}

std::vector<CityBuilder::SlotInfo> RowByX(const std::vector<CityBuilder::SlotInfo>& slots,
                                          int row) {
    std::vector<CityBuilder::SlotInfo> out;
    for (const auto& s : slots)
        if (s.row == row) out.push_back(s);
    // The stable sort keeps slots with equal x in the order they were added, so the plan comes out
    // the same each time.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.x < b.x; });
    return out;
}

bool Ignored(const CityBuilder::LandInfo& land) {
    return land.kind == "warehouse";  // streets run past warehouses
}

// Of the point to the rectangle; 0 inside it.
float DistToRect(Vec2 p, float x0, float y0, float x1, float y1) {
    // The clamp finds the nearest point of the rectangle: for (5, 6) and a square from (0, 0) to
    // (2, 2) that is (2, 2), at a distance of 5.
    const Vec2 near{Clamp(p.x, x0, x1), Clamp(p.y, y0, y1)};
    return Len(p - near);
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap.
bool RectsOverlap(float ax0, float ay0, float ax1, float ay1, float bx0, float by0, float bx1,
                  float by1) {
    return ax0 < bx1 && bx0 < ax1 && ay0 < by1 && by0 < ay1;
}

}  // namespace

float CityBuilder::LandR(const std::string& landKind, float size) {
    if (landKind == "church" || landKind == "convent") return size * 0.62f;
    if (landKind == "castle") return size * 0.7f;
    if (landKind == "shoretower") return size * 0.6f;
    if (landKind == "mill") return size * 0.5f;
    return size * 0.55f;
}

// Works in the city frame, with the sea at Sea, unlike the builder's meshes, where it lies at 0.
// Ground below sea level counts as sea level, and lift raises the point, since up is negative z.
Vec3 CityBuilder::RoadV(Vec2 p, float lift) const {
    return {p.x, p.y, Sea - Max(0.0f, Hgt(p)) - lift};
}

// The sine repeats along x each 7 u, and the shift of 1.7 per level keeps neighbouring terraces
// from waving in step. k must be a valid index into yT.
float CityBuilder::TerraceY(int k, float x) const {
    return yT[static_cast<std::size_t>(k)] +
           Sty().wobble * u * std::sin(1.7f * k + (x - zc) * TwoPi / (7 * u));
}

// streetsPlanned turns true after the whole plan has succeeded; until then OnStreet answers false.
// On failure the partial plan is dropped, so the other passes build as if there were no streets. A
// successful run adds to roads, discs and links without clearing them first, so call it once for a
// builder.
void CityBuilder::PlanStreets(float spanHalf) {
    streetsPlanned = false;
    if (!StreetCfg::Enabled) return;
    if (!Shader::Find(StreetShader)) {
        streetNote = " | streets off: shader Game/TownStreet not found";
        return;
    }
    // A style set beforehand is kept; the kind's own style fills in when there is none.
    if (!sty) sty = StreetStyle::ForKind(kind);
    try {
        PlanStreetsInner(spanHalf);
        streetsPlanned = true;
    } catch (const std::exception& failure) {
        Log::Warn("[Streets] plan failed, no streets: {0}", failure.what());
        streetNote = std::string(" | streets off: ") + failure.what();
        roads.clear();
        discs.clear();
        links.clear();
    }
}

// The order matters: the main streets fix the lines on which lanes and squares end, the first
// terrace must exist before the back lanes can reach it, and PlanStrip runs before the terraces so
// that they are not marked for decorative houses.
void CityBuilder::PlanStreetsInner(float spanHalf) {
    const StreetStyle& s = Sty();
    const float wk = s.widthK;
    Random rr(static_cast<std::int64_t>(seedS) * 13 + 5);
    const auto front = RowByX(slots, 0);
    const auto back = RowByX(slots, 1);
    // With fewer than two slots in either row there is no gap to run a lane through, so main
    // street, lanes and squares before buildings are left out.
    const bool twoRows = front.size() > 1 && back.size() > 1;

    const float hq = 0.2f * u * wk;
    float yQ = 0.24f * u;
    AddRoad(Line(zc - quayHalf - 5.6f * u, yQ, zc + quayHalf + 4.2f * u, yQ), hq, s.quay, true,
            true, false, 1);
    // Roads from this index on are marked by PlanStrip; the quay street lies before it and so gets
    // no decorative houses.
    const std::size_t rc = roads.size();

    float W = 3 * u, X = 0, V = 0, x0 = 0, x1 = 0, t = 0.1f * u, w = 1.6f * u;
    if (twoRows) {
        // After the loops X is the rearmost edge of the front row, V the foremost edge of the back
        // row and W the rearmost edge of the back row. The huge start values give way to the first
        // slot.
        X = -1e9f, W = -1e9f, V = 1e9f;
        for (const auto& f : front)
            X = Max(X, f.y + 0.4f * f.cw);
        for (const auto& b : back) {
            W = Max(W, b.y + 0.4f * b.cw);
            V = Min(V, b.y - 0.4f * b.cw);
        }
        // The half-width is 0.36 of the free depth between the rows: a depth of 0.5 u gives 0.18
        // u, a street 0.36 u wide. The clamp holds it between 0.05 u and 0.2 u times the style's
        // width.
        t = Clamp((V - X) * 0.5f * 0.72f, 0.05f * u, 0.2f * u * wk);
        // In a shifted city a second street runs 0.3 u before the front buildings that lie past
        // half the shift. yQ moves to it, so lanes and market squares meet this street and not the
        // one on the quay.
        if (cityShift > 0) {
            std::optional<float> U;
            for (const auto& f : front)
                if (f.y > cityShift / 2) U = Min(U.value_or(1e9f), f.y - 0.4f * f.cw);
            if (U) {
                yQ = *U - 0.3f * u;
                AddRoad(Line(zc - 6.4f * u, yQ, zc + 6.4f * u, yQ), hq, s.main, true, true, false,
                        1);
            }
        }
        w = (X + V) / 2;
        x0 = Min(front.front().x - front.front().cw / 2, back.front().x - back.front().cw / 2) -
             1.2f * u;
        x1 = Max(front.back().x + front.back().cw / 2, back.back().x + back.back().cw / 2) +
             1.2f * u;
        AddRoad(Line(x0, w, x1, w), t, s.main, true, true, false, 1);
    }

    // Terraces climb behind the waterfront, each further from the last.
    const float area = kind >= 1 ? AreaK() : 1;
    yT.clear();
    // The step is computed after the push, so the first gap is the plain terraceStep, the second
    // 1.12 times it and the third 1.24 times.
    for (float y = W + 0.8f * u; y < cityShift + townEnd * u * area * 0.82f &&
                                 static_cast<int>(yT.size()) < s.terraceMax;) {
        yT.push_back(y);
        y += u * s.terraceStep * (1 + 0.12f * static_cast<float>(yT.size() - 1));
    }
    // The back lanes read terrace 0, so there must be one even when the slope has no room.
    if (yT.empty()) yT.push_back(W + 0.8f * u);

    if (twoRows) {
        const auto lanes = [&](const std::vector<SlotInfo>& row, bool isFront) {
            // laneEvery must be at least 1, or the index stops moving.
            for (std::size_t i = 0; i + 1 < row.size();
                 i += static_cast<std::size_t>(s.laneEvery)) {
                const SlotInfo &a = row[i], &b = row[i + 1];
                const float gap = (b.x - b.cw / 2) - (a.x + a.cw / 2);
                if (gap < 0.05f * u) continue;
                const float x = (a.x + b.x) / 2;
                const float hw = Clamp(0.4f * gap, 0.035f * u, 0.11f * u * wk);
                if (isFront) {
                    // A lane is left out when either neighbour belongs to the buildings left at
                    // the shore, since yQ now lies further inland.
                    if (cityShift > 0 && (a.y < cityShift / 2 || b.y < cityShift / 2)) continue;
                    // Starts and ends 0.6 of a half-width off the centre lines, still inside both
                    // streets, so the surfaces overlap without a gap.
                    AddRoad(Line(x, yQ + 0.6f * hq, x, w - 0.6f * t), hw, s.side, false, false,
                            false, 0.97f);
                } else {
                    // The cut flag is set here because a lane up to the terrace may meet a
                    // landmark; the front lanes stay uncut.
                    AddRoad(Line(x, w + 0.6f * t, x, TerraceY(0, x) - 0.1f * u), hw, s.side, false,
                            false, true, 0.97f);
                }
            }
        };
        lanes(front, true);
        lanes(back, false);
        if (StreetCfg::DecoHouses) PlanStrip(X, V, w, yQ, hq, x0, x1, spanHalf, wk, rr, rc);
    }

    for (std::size_t j = 0; j < yT.size(); ++j) {
        const int k = static_cast<int>(j);
        // Each level is shorter than the one below by 8 % of spanHalf, so the town narrows up the
        // slope.
        const float a = (1 - 0.08f * k) * spanHalf;
        const int n = Max(2, static_cast<int>(std::ceil(2 * a / (0.9f * u))));
        std::vector<Vec2> pts;
        for (int i = 0; i <= n; ++i) {
            const float x = zc - a + 2 * a * i / n;
            pts.emplace_back(x, TerraceY(k, x));
        }
        AddRoad(pts, wk * (j == 0 ? 0.17f : 0.13f) * u, j == 0 ? s.main : s.side, true, true, true,
                j == 0 ? 1 : 0.97f);
    }

    const int count = kind == 0 ? 1 : kind == 1 ? 3 : 4;
    for (std::size_t j = 0; j + 1 < yT.size(); ++j) {
        const int k = static_cast<int>(j);
        // Shifts the connectors above odd terraces by 0.35 of their spacing, so that they do not
        // line up into one long stair.
        const float o = k % 2 == 1 ? 0.35f : 0;
        for (int i = 0; i < count; ++i) {
            const float r1 = rr.NextFloat();
            const float r2 = rr.NextFloat();
            // Spreads the connectors over 0.8 of the span: with three and no shift, the first sits
            // at -0.53 spanHalf from the centre before its random offset.
            const float xa =
                spanHalf * 0.8f * (2 * (o + i + 0.5f) / count - 1) + zc + 0.6f * u * (r1 - 0.5f);
            const float ya = TerraceY(k, xa);
            const float xb = xa + 1.4f * u * (r2 - 0.5f);
            const float yb = TerraceY(k + 1, xb);
            const float r3 = rr.NextFloat();
            // The middle point strays up to 0.35 u sideways, or 0.7 u for kind 0, whose lanes wind
            // more.
            const Vec2 mid{(xa + xb) / 2 + 0.7f * u * (r3 - 0.5f) * (kind == 0 ? 2 : 1),
                           (ya + yb) / 2};
            AddRoad({{xa, ya}, mid, {xb, yb}}, wk * 0.09f * u, s.side, false, false, true, 0.96f);
        }
    }

    if (twoRows) {
        for (const SlotInfo& slot : slots) {
            if (!slot.occ) continue;
            if (slot.row == 0 && slot.look == "market") {
                AddDisc({slot.x, yQ}, Max(0.55f * u, 0.62f * slot.cw), s.plaza);
            } else if (slot.row == 1 && (slot.look == "palace" || slot.look == "carriage")) {
                AddDisc({slot.x, w}, Clamp(0.8f * slot.cw, 0.5f * u, 1.1f * u), s.plaza);
            } else if (slot.row == 1 && slot.y - 0.4f * slot.cw > w + t + 0.05f * u) {
                // Applies to buildings set back from the main street: a short paved strip bridges
                // the ground between the street and the front wall.
                AddRoad(Line(slot.x, w + 0.6f * t, slot.x, slot.y - 0.4f * slot.cw + 0.02f * u),
                        0.2f * slot.cw, s.plaza, false, false, false, 1);
            }
        }
    }

    for (const LandInfo& land : lands) {
        if (land.kind == "church" || land.kind == "convent") {
            const Vec2 at{land.x, land.y - 0.85f * land.size};
            AddDisc(at, 0.55f * land.size, s.plaza);
            // Kept as a request, because the nearest street is known only when the plan is
            // complete; MakeFootpaths turns it into a road.
            links.push_back({at, wk * 0.07f * u, 9 * u, s.side});
        } else if (land.kind == "mill" || land.kind == "shoretower") {
            links.push_back({{land.x, land.y - 0.55f * land.size}, wk * 0.05f * u, 9 * u, s.path});
        }
    }
}

// yA and yB bound the free depth between the rows, yC is the main street and yW the street before
// the front row. Beyond cross streets and lanes it sets decoY0 and decoY1, the range in which
// StreetHouses may build. It draws from the caller's random stream, so a change in the number of
// draws here also moves the connectors planned afterwards.
void CityBuilder::PlanStrip(float yA, float yB, float yC, float yW, float hwW, float x0, float x1,
                            float spanHalf, float k, Random& rr, std::size_t rcDeco) {
    const StreetStyle& s = Sty();
    const int ti = StreetCfg::TierIndex(tier);
    for (std::size_t i = rcDeco; i < roads.size(); ++i)
        roads[i].deco = true;
    decoY0 = 0.9f * u;
    decoY1 = yB + 1.5f * u;

    std::vector<float> cross{yC};
    const int e = StreetCfg::ExtraCross[ti];
    // Extra cross streets need more than 2.4 u between the rows, and their number grows with the
    // tier. For yA = 0, yC = 4 u and yB = 8 u they come at 2.05 u, 6 u and 1 u, in that order of
    // preference.
    if (yB - yA > 2.4f * u && e > 0) {
        cross.push_back((yA + yC) / 2 + 0.05f * u);
        if (e >= 2) cross.push_back((yB + yC) / 2);
        if (e >= 3) cross.push_back(yA + (yC - yA) * 0.25f);
    }
    // The lanes below take neighbouring entries as the two ends of a band, so the lines must
    // ascend.
    std::stable_sort(cross.begin(), cross.end());

    const auto markNew = [&](std::size_t from) {
        for (std::size_t i = from; i < roads.size(); ++i)
            roads[i].deco = true;
        return roads.size() > from;
    };
    for (std::size_t i = 0; i < cross.size(); ++i) {
        const float line = cross[i];
        // Already drawn by the caller; it stays in the list because lanes end on it.
        if (std::abs(line - yC) < 0.01f) continue;  // the main street itself
        const int n = Max(2, static_cast<int>(std::ceil((x1 - x0) / (0.9f * u))));
        std::vector<Vec2> pts;
        for (int j = 0; j <= n; ++j) {
            const float x = x0 + (x1 - x0) * j / n;
            pts.emplace_back(
                x, line + s.wobble * 0.5f * u * std::sin(2.1f * i + (x - zc) * TwoPi / (6 * u)));
        }
        const std::size_t before = roads.size();
        AddRoad(pts, 0.08f * u * k, i % 2 == 1 ? s.main : s.side, true, true, true, 0.98f);
        // One call to AddRoad may add no road or several, so marking goes by index range.
        markNew(before);
    }

    int have = 0;
    // Lanes are told from cross streets by a bounding box longer in y than in x; those already
    // planned count towards the wanted number.
    for (const Road& r : roads)
        have += r.deco && r.bb.w - r.bb.y > r.bb.z - r.bb.x;  // running inland
    const int wanted = StreetCfg::LanesWanted[ti];

    std::vector<float> edges{yW + 0.8f * hwW};
    edges.insert(edges.end(), cross.begin(), cross.end());
    edges.push_back(yB + 0.8f * u);
    float m = 0;
    // Half the width plus a tenth puts new lanes outside the outermost building.
    for (const SlotInfo& slot : slots)
        m = Max(m, std::abs(slot.x - zc) + 0.6f * slot.cw);

    if (have >= wanted) return;
    for (int j = 0;; ++j) {
        const float r = rr.NextFloat();
        const float side = j % 2 == 0 ? 1 : -1;
        // Tries alternate between the sides and move out by 0.9 u per pair: j = 0 gives +(m + 0.6
        // u), j = 1 gives -(m + 0.6 u), j = 2 gives +(m + 1.5 u), before an offset of up to 0.2 u.
        const float x =
            zc + side * (m + (0.9f * static_cast<float>(j / 2) + 0.6f) * u) + 0.4f * u * (r - 0.5f);
        if (std::abs(x - zc) > 0.85f * spanHalf) {
            // Tries too far out still count, which ends the search where the span has no more
            // room.
            if (j > 24) return;
            continue;
        }
        // Deals the lanes out over the bands in turn, so they do not all lie between the same two
        // streets.
        const std::size_t b = static_cast<std::size_t>(j) % (edges.size() - 1);
        const float ya = edges[b] + 0.05f * u, yb = edges[b + 1] - 0.05f * u;
        if (yb - ya >= 0.5f * u) {
            const float r2 = rr.NextFloat();
            const std::size_t before = roads.size();
            AddRoad({{x, ya}, {x + 0.3f * u * (r2 - 0.5f), (ya + yb) / 2}, {x, yb}}, 0.06f * u * k,
                    s.side, false, false, true, 0.96f);
            // A lane lost to water or landmarks does not count, and the next try replaces it.
            if (markNew(before)) ++have;
        }
        if (j > 38 || have >= wanted) return;
    }
}

// Splits each segment into equal pieces no longer than Step * u, so AddRoad can cut a street close
// to where it meets an obstacle: a segment of 2.5 steps becomes three pieces. Shared corners
// appear once. pts must not be empty, which AddRoad ensures.
std::vector<Vec2> CityBuilder::Densify(const std::vector<Vec2>& pts) const {
    std::vector<Vec2> out;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const Vec2 a = pts[i], b = pts[i + 1];
        const int n = Max(1, static_cast<int>(std::ceil(Len(b - a) / (StreetCfg::Step * u))));
        for (int k = 0; k < n; ++k)
            out.push_back(a + (b - a) * (static_cast<float>(k) / n));
    }
    out.push_back(pts.back());
    return out;
}

// Cuts the line into runs of usable points and stores each long enough run as a road, so one call
// may add none, one or several. With points 0 to 9 and point 4 blocked, 0 to 3 and 5 to 9 remain,
// and both new ends fade out. Callers that need to know whether something was added compare the
// size of roads.
void CityBuilder::AddRoad(const std::vector<Vec2>& pts, float hw, StreetSurf surf, bool fadeA,
                          bool fadeB, bool cut, float shade, bool isPath) {
    if (pts.size() < 2) return;
    const std::vector<Vec2> dense = Densify(pts);
    const auto usable = [&](Vec2 p) {
        return TerrainH(p.x, p.y) > 0.001f && !(cut && BlockedByLand(p, hw));
    };
    // Every run of usable points long enough becomes a street of its own.
    std::size_t i = 0;
    while (i < dense.size()) {
        if (!usable(dense[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end + 1 < dense.size() && usable(dense[end + 1]))
            ++end;
        // Measured straight from end to end; shorter scraps between obstacles are dropped.
        if (end > i && Len(dense[end] - dense[i]) > 0.25f * u) {
            Road road;
            road.p.assign(dense.begin() + static_cast<std::ptrdiff_t>(i),
                          dense.begin() + static_cast<std::ptrdiff_t>(end) + 1);
            road.hw = hw;
            road.surf = surf;
            road.shade = shade;
            road.isPath = isPath;
            road.fadeA = i > 0 || fadeA;
            road.fadeB = end + 1 < dense.size() || fadeB;
            // Holds least x, least y, greatest x and greatest y of the centre line. The half-width
            // is not included, so the tests add it themselves.
            road.bb = {1e9f, 1e9f, -1e9f, -1e9f};
            for (const Vec2& p : road.p)
                road.bb = {Min(road.bb.x, p.x), Min(road.bb.y, p.y), Max(road.bb.z, p.x),
                           Max(road.bb.w, p.y)};
            roads.push_back(std::move(road));
        }
        i = end + 1;
    }
}

void CityBuilder::AddDisc(Vec2 c, float r, StreetSurf surf) {
    discs.push_back({c, r, surf});
}

bool CityBuilder::BlockedByLand(Vec2 p, float hw) const {
    for (const LandInfo& land : lands)
        if (!Ignored(land) && Len(p - Vec2(land.x, land.y)) < hw / 2 + LandR(land.kind, land.size))
            return true;
    return false;
}

// Serves the landmarks' requests first, then tries the doors in the order their houses were built
// until MaxFootpaths have been made. Landmark links do not count towards that limit.
void CityBuilder::MakeFootpaths() {
    Random rr(static_cast<std::int64_t>(seedS) * 7 + 3);
    const std::vector<Link> pending = links;
    for (const Link& link : pending)
        ConnectPath(link.src, link.hw, link.surf, link.maxD, rr);
    const StreetStyle& s = Sty();
    int made = 0;
    for (const Vec2& door : doors) {
        if (made >= StreetCfg::MaxFootpaths) break;
        // The chance is drawn before the path is tried, and a failed path leaves the count as it
        // is.
        if (rr.NextFloat() <= s.footProb &&
            ConnectPath(door, 0.05f * u * s.widthK, s.path, s.footMaxD * u, rr))
            ++made;
    }
}

// Joins src to the nearest street by a slightly bent path and tells whether a road came of it. It
// gives up when the street is beyond maxD, when it is nearer than 0.12 u and needs no path, or
// when something stands between.
bool CityBuilder::ConnectPath(Vec2 src, float hw, StreetSurf surf, float maxD, Random& rr) {
    const Nearest nearest = NearestRoad(src);
    if (!nearest.found || nearest.dist > maxD || nearest.dist < 0.12f * u) return false;
    // Ends 0.6 of a half-width from the centre line, inside the street, so that no gap shows at
    // its edge.
    const Vec2 end = nearest.q + Unit(src - nearest.q) * (0.6f * nearest.hw);
    // The ends are left out of the test: a door lies on the edge of its own house and would count
    // as blocked.
    for (const float share : {0.25f, 0.5f, 0.75f})
        if (InObstacle(src + (end - src) * share, 0.02f * u)) return false;
    const float r = rr.NextFloat();
    const Vec2 n = Unit(end - src);
    // The bend grows with the distance to the street.
    const Vec2 mid = (src + end) * 0.5f + Vec2(-n.y, n.x) * (nearest.dist * (r - 0.5f) * 0.35f);
    const std::size_t before = roads.size();
    AddRoad({src, mid, end}, hw, surf, true, false, false, 0.93f, true);
    return roads.size() > before;
}

// Compares the distance to centre lines, not to street edges. A segment of no length counts as its
// first point and reports (1, 0) as its direction, which avoids a division by zero.
CityBuilder::Nearest CityBuilder::NearestRoad(Vec2 p) const {
    Nearest best;
    best.q = p;
    for (const Road& road : roads) {
        if (road.isPath) continue;  // paths never join other paths
        for (std::size_t i = 0; i + 1 < road.p.size(); ++i) {
            const Vec2 a = road.p[i], b = road.p[i + 1], d = b - a;
            const float ll = Dot(d, d);
            const Vec2 q = ll < 1e-9f ? a : a + d * Clamp01(Dot(p - a, d) / ll);
            const float dist = Len(p - q);
            if (dist < best.dist) {
                best = {true, q, ll < 1e-9f ? Vec2(1, 0) : d / std::sqrt(ll), road.hw, dist};
            }
        }
    }
    return best;
}

// House and slot rectangles grow by margin on each side, and landmarks count as circles of LandR.
// Slots reach 0.4 cw to the front and back, the same edges that the street plan uses.
bool CityBuilder::InObstacle(Vec2 p, float margin) const {
    for (const Rect4& h : houses)
        if (p.x > h.x0 - margin && p.x < h.x1 + margin && p.y > h.y0 - margin &&
            p.y < h.y1 + margin)
            return true;
    for (const SlotInfo& s : slots)
        if (std::abs(p.x - s.x) < s.cw / 2 + margin && p.y > s.y - 0.4f * s.cw - margin &&
            p.y < s.y + 0.4f * s.cw + margin)
            return true;
    for (const LandInfo& land : lands)
        if (!Ignored(land) && Len(p - Vec2(land.x, land.y)) < LandR(land.kind, land.size) + margin)
            return true;
    return false;
}

// Stays squared to spare the root; the caller compares it with a squared reach. Projecting p and
// clamping the share to 0 and 1 keeps the nearest point on the segment.
float CityBuilder::DistSqSeg(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 d = b - a;
    const float ll = Dot(d, d);
    const Vec2 q = ll < 1e-9f ? a : a + d * Clamp01(Dot(p - a, d) / ll);
    return Dot(p - q, p - q);
}

// Clips the range t0 to t1 of a segment against one edge. A negative p means the segment enters
// there and raises t0, a positive p means it leaves and lowers t1, and 0 means it runs parallel,
// where the sign of q tells the side. False means that nothing is left.
bool CityBuilder::ClipT(float p, float q, float& t0, float& t1) {
    if (p == 0) return q >= 0;
    const float r = q / p;
    if (p < 0) {
        if (r > t1) return false;
        t0 = Max(t0, r);
    } else {
        if (r < t0) return false;
        t1 = Min(t1, r);
    }
    return true;
}

// Liang-Barsky clipping against the four edges. From (0, 1) to (4, 1) with x from 1 to 3 and y
// from 0 to 2, the x edges leave t from 0.25 to 0.75 and the y edges are parallel with q = 1, so
// it hits. Touching an edge counts as a hit.
bool CityBuilder::SegHitsRect(Vec2 a, Vec2 b, float x0, float y0, float x1, float y1) {
    const Vec2 d = b - a;
    float t0 = 0, t1 = 1;
    return ClipT(-d.x, a.x - x0, t0, t1) && ClipT(d.x, x1 - a.x, t0, t1) &&
           ClipT(-d.y, a.y - y0, t0, t1) && ClipT(d.y, y1 - a.y, t0, t1);
}

// Tells whether a circle of radius r around the point touches a street or square. The bounding box
// rules out distant streets before their segments are measured.
bool CityBuilder::OnStreet(float x, float y, float r) const {
    if (!streetsPlanned) return false;
    const Vec2 p{x, y};
    for (const Road& road : roads) {
        const float reach = road.hw + r;
        if (x < road.bb.x - reach || x > road.bb.z + reach || y < road.bb.y - reach ||
            y > road.bb.w + reach)
            continue;
        for (std::size_t i = 0; i + 1 < road.p.size(); ++i)
            if (DistSqSeg(p, road.p[i], road.p[i + 1]) < reach * reach) return true;
    }
    for (const Disc& d : discs)
        if (Len(p - d.c) < d.r + r) return true;
    return false;
}

// Grows the rectangle by the street's half-width and then treats the street as a bare line. The
// grown corners stay square, so a street just off a corner may count as a hit a little early.
// Unlike OnStreet it does not look at streetsPlanned.
bool CityBuilder::RoadHitsRect(float x0, float y0, float x1, float y1) const {
    for (const Road& road : roads) {
        const float hw = road.hw;
        if (!RectsOverlap(road.bb.x - hw, road.bb.y - hw, road.bb.z + hw, road.bb.w + hw, x0, y0,
                          x1, y1))
            continue;
        for (std::size_t i = 0; i + 1 < road.p.size(); ++i)
            if (SegHitsRect(road.p[i], road.p[i + 1], x0 - hw, y0 - hw, x1 + hw, y1 + hw))
                return true;
    }
    for (const Disc& d : discs)
        if (DistToRect(d.c, x0, y0, x1, y1) <= d.r) return true;
    return false;
}

// Checks a decorative house against shore, streets, houses, slots, landmarks and exclusion
// circles, each with its own clearance. The first four tests use the rectangle; the circles are
// measured from (cx, cy) with hw as the house's reach.
bool CityBuilder::RectFreeDeco(float x0, float y0, float x1, float y1, float cx, float cy,
                               float hw) const {
    const float shore = 0.02f * u;
    for (const Vec2& corner : {Vec2(x0, y0), Vec2(x1, y0), Vec2(x0, y1), Vec2(x1, y1)})
        if (TerrainH(corner.x, corner.y) <= shore) return false;
    const float g = 0.02f * u;
    if (RoadHitsRect(x0 - g, y0 - g, x1 + g, y1 + g)) return false;
    const float gh = 0.03f * u;
    for (const Rect4& h : houses)
        if (RectsOverlap(h.x0, h.y0, h.x1, h.y1, x0 - gh, y0 - gh, x1 + gh, y1 + gh)) return false;
    for (const SlotInfo& s : slots) {
        // Slots of the back row keep 0.7 u free before them and the others 0.15 u, so that
        // decorative houses do not hide the buildings from the sea side.
        const float grow = 0.12f * u, ahead = s.row == 1 ? 0.7f * u : 0.15f * u;
        if (RectsOverlap(s.x - s.cw / 2 - grow, s.y - 0.4f * s.cw - grow - ahead,
                         s.x + s.cw / 2 + grow, s.y + 0.4f * s.cw + grow, x0, y0, x1, y1))
            return false;
    }
    for (const LandInfo& land : lands)
        if (!Ignored(land) &&
            DistToRect({land.x, land.y}, x0, y0, x1, y1) < LandR(land.kind, land.size) + 0.06f * u)
            return false;
    for (const Excl& e : excl)
        if (Len(Vec2(cx - e.x, cy - e.y)) < e.r + hw) return false;
    return true;
}

// Draws paving and raised verges along the line, then sets trees and lamps beside it. Run it
// before houses and trees are placed, since they avoid the road through excl; it is not added to
// roads, so OnStreet does not know it.
void CityBuilder::BuildRoad(const std::vector<Vec2>& pts, float hw) {
    if (pts.size() < 2) return;
    roadPts = pts;
    const float tag = Br::TagStone;
    const Color paving = MB::Col(0.6f, 0.56f, 0.5f).WithAlpha(tag);
    const Color verge = MB::Col(0.74f, 0.71f, 0.64f).WithAlpha(tag);
    const auto at = [&](Vec2 p, float above) { return Vec3(p, -(Ground(p.x, p.y) + above)); };
    float carried = 0;  // along the road, to the next station of its furniture
    int station = 0;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const Vec2 a = pts[i], b = pts[i + 1];
        const float L = Len(b - a);
        if (L < 0.001f) continue;
        const Vec2 dir = (b - a) / L, side = Perp(dir);
        // Pieces of at most 0.35 u let the flat quads follow the ground.
        const int n = Max(1, static_cast<int>(std::ceil(L / (0.35f * u))));
        for (int k = 0; k < n; ++k) {
            const Vec2 p0 = a + (b - a) * (static_cast<float>(k) / n);
            const Vec2 p1 = a + (b - a) * (static_cast<float>(k + 1) / n);
            const float road = 0.03f * u, kerb = 0.048f * u;
            town.Quad(at(p0 - side * hw, road), at(p1 - side * hw, road), at(p1 + side * hw, road),
                      at(p0 + side * hw, road), paving);
            for (const float s : {-1.0f, 1.0f}) {
                const Vec2 in = side * (s * hw), out = side * (s * (hw + 0.06f * u));
                town.Quad(at(p0 + in, road), at(p1 + in, road), at(p1 + out, kerb),
                          at(p0 + out, kerb), verge);
            }
        }
        // Circles 0.5 u apart with a radius of 0.25 u + hw overlap, so the road's line is covered
        // without gaps.
        for (float d = 0; d <= L; d += 0.5f * u)
            excl.push_back({a.x + dir.x * d, a.y + dir.y * d, 0.25f * u + hw});
        // Stations are 0.9 u apart across corners: on a segment of 2 u they fall at 0, 0.9 u and
        // 1.8 u, and the remaining 0.7 u carries into the next segment.
        for (; carried <= L; carried += 0.9f * u, ++station) {
            const Vec2 p = a + dir * carried;
            for (const int s : {-1, 1}) {
                const Vec2 q = p + side * (static_cast<float>(s) * (0.32f * u + hw));
                // Puts lamps on one side at stations 0, 3, 6 and on the other at 2, 5, 8, so they
                // do not face each other; trees fill the remaining places.
                if ((station + (s == 1 ? 1 : 0)) % 3 != 0) {
                    const float scale = u * (0.55f + 0.2f * Rnd());
                    Tree(town, q.x, q.y, scale, station % 2 == 1 ? 3 : 4);
                } else {
                    Br lamp(town, q.x, q.y, Ground(q.x, q.y), 0.6f * u);
                    lamp.Frus(0, 0, 0.02f, 0, 0.02f, 0.75f, 4, CityStyle::C(0.18f, 0.16f, 0.14f));
                    lamp.Box(-0.05f, -0.05f, 0.75f, 0.05f, 0.05f, 0.86f,
                             CityStyle::C(1, 0.86f, 0.45f), CityStyle::C(0.2f, 0.18f, 0.15f));
                }
            }
        }
        carried -= L;
    }
}

}  // namespace Korvane
