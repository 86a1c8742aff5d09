/*
 * Plans and draws one town in two steps. SiteOf gathers what the port, the shore and the settings
 * say, with the ground heights, or gives nothing where it finds no land; CreateSkeleton turns that
 * into a mesh, lamps and facts. One kit carries the frame, the colours, the random stream and the
 * mesh through the drawing, and its frame must be complete before FitShore, which comes before
 * anything is placed. Either the organic plan or the grid plan is drawn, and both end in Finish,
 * which empties the kit.
 */
#include "render/towns/town_skeleton.h"

#include "core/format.h"
#include "map/geo/relief_height.h"
#include "map/harbour/piers.h"
#include "map/terrain/biome.h"
#include "model/access.h"
#include "model/geo_math.h"
#include "render/harbour/city_template.h"
#include "render/harbour/port_development.h"
#include "render/harbour/port_tier.h"
#include "render/sky/night_lights.h"
#include "render/towns/organic_town.h"
#include "render/towns/roads.h"
#include "render/towns/shrines.h"

#include <algorithm>
#include <cmath>

namespace Korvane::Towns {
namespace {

using LampKind = NightLights::Kind;

constexpr float WorldWidth = 40000;
constexpr float Main = 3.45f;     // the main street, inland of the quay
constexpr float RowStep = 1.63f;  // from one row to the next
constexpr float UpperPitch = 1.9f;
constexpr float UpperRow = 5.9f;
constexpr float GroundHalf = 40;  // of the square whose ground is read, in map units
constexpr int GroundCells = 24;

// Measured in the town's frame, x along the shore and y inland. A half-width has room for 2n + 1
// columns centred on zero: kind 1 gets 3.5 * 1.46 = 5.11 below and 2.5 * 1.9 = 4.75 above, so B is
// 5.11, and D is 1.63 + 5.9 + 1.4 = 8.93.
struct Grid {
    int nLow, nHigh, extraRows, cross;
    float pier, blockK, density;
    int trees;
    std::vector<float> lowerLanes, upperLanes;

    float LowerHalf() const { return (nLow + 0.5f) * Sk::Pitch; }
    float UpperHalf() const { return (nHigh + 0.5f) * UpperPitch; }
    float B() const { return Max(LowerHalf(), UpperHalf()); }
    float D() const { return extraRows * RowStep + UpperRow + 1.4f; }
    float LaneEnd() const { return Main + 2 * RowStep * cross; }
};

// Lanes are counted in columns, and their halves put them between two houses rather than through
// one. Kinds other than 0 and 1 share the large plan.
Grid GridOf(int kind) {
    switch (kind) {
        case 0: return {2, 2, 0, 0, 2.2f, 0.85f, 0.55f, 6, {0.5f}, {}};
        case 1: return {3, 2, 1, 1, 3.0f, 1.0f, 0.9f, 10, {-0.5f, 0.5f}, {-0.5f, 0.5f}};
        default:
            return {5,
                    4,
                    kind == 2 ? 3 : 4,
                    2,
                    kind == 2 ? 3.8f : 4.5f,
                    kind == 2 ? 1.1f : 1.25f,
                    1.0f,
                    kind == 2 ? 14 : 18,
                    {-2.5f, -1.5f, -0.5f, 0.5f, 1.5f, 2.5f},
                    {-1.5f, -0.5f, 0.5f, 1.5f}};
    }
}

// The short way round the map: a way.x of 39800 becomes -200. It corrects by one width only, so
// the points may be at most one and a half widths apart.
Vec2 Across(Vec2 way) {
    if (way.x > WorldWidth / 2) way.x -= WorldWidth;
    if (way.x < -WorldWidth / 2) way.x += WorldWidth;
    return way;
}

struct Roofs {
    int rk = 1;
    float rh = 0.35f;
    bool domes = false;
    std::optional<float> ov;
};

Roofs RoofsOf(int roofKind, std::string_view culture) {
    switch (roofKind) {
        case 1: return {2, 0.3f};
        case 2: return {0, 0};
        case 3: return {0, 0, true};
        case 4: return {1, 0.6f};
        case 5: return {2, 0.4f, false, 0.25f};
        default: return {1, culture == "dutch" ? 0.55f : 0.35f};
    }
}

bool Has(const std::vector<PortElem>& set, PortElem e) {
    return std::ranges::find(set, e) != set.end();
}

// Looks at no more than the first five entries, the same ones that CreateSkeleton places; if the
// element is repeated, the last match wins.
std::optional<int> LastIndexOf(std::span<const PortElem> order, PortElem e) {
    std::optional<int> last;
    for (int j = 0; j < Min(Count(order), 5); ++j) {
        if (order[j] == e) last = j;
    }
    return last;
}

// What both plans end with: the close-up buildings, and everything about the town's own point.
void Finish(Sk& k, const Site& site, bool muslim, std::uint32_t hash, Facts& facts, Drawn& drawn) {
    facts.slots = std::move(k.slots);
    facts.lod1 = k.lod1;
    facts.su = k.s;
    facts.kind = site.kind;
    // BuildLod1 is given the facts and the mesh builder, so the facts are filled in before it and
    // the mesh is taken out after it.
    if (facts.lod1) BuildLod1(k.mb, k.ground, facts, muslim, hash, site.grading);
    drawn.mesh = k.mb.Data();
    // The mesh and the lamps become relative to the town's land point, with heights unchanged. The
    // points in the facts are not moved here and stay map positions.
    for (Vec3& point : drawn.mesh.positions)
        point -= Vec3(site.land, 0);
    if (k.lamps) {
        drawn.lamps = std::move(*k.lamps);
        for (NightLights::Lamp& lamp : drawn.lamps)
            lamp.p -= Vec3(site.land, 0);
    }
    drawn.tris = Count(drawn.mesh.indices) / 3;
}

}  // namespace

std::optional<Site> SiteOf(const PortData& port) {
    Site site{.port = port};
    site.land = FindLand(port.Town());
    if (!Biome::Land(site.land, 0.02f)) return std::nullopt;
    site.kind = Kind(port);
    site.sea = SeaDir(site.land);
    site.rule = HarborPilot::On && HarborPilot::Rule;
    if (site.rule) {
        const HarborPilot::Shore shore = HarborPilot::ShoreOf(port);
        site.shB = shore.point;
        site.shU = shore.seaward;
        site.atShore = HarborPilot::CityAtShore(port);
        site.shB = site.land + Across(site.shB - site.land);
        site.dockW = site.shB;
    } else {
        const Vec2 dock = HarborPilot::On ? HarborPilot::PierOf(port) : HarborPilot::DockOf(port);
        // Keeps the dock on the town's side of the map's seam: with land at x = 39900 and a dock
        // at x = 100, the way is -39800, turned to 200, and the dock is stored at 40100.
        site.dockW = site.land + Across(dock - site.land);
        site.pierHeading = HarborPilot::TryPierDir(port);
    }
    const auto set = PortDevelopment::SetFor(port.type, PortDevelopment::LevelOf(port));
    site.elements.assign(set.begin(), set.end());
    site.grading = {PortTier::Grade(port), PortTier::Prosperity(port), PortTier::Flag(port)};
    site.lod1 = Lod1On && !Lod1Port.empty() && Lod1Port == port.id;
    site.lamps = NightLights::On;
    // 80 map units a side in 24 cells: 25 * 25 = 625 heights, 3.33 units apart.
    site.ground = GroundPatch(site.land, GroundHalf, GroundCells, Geo::Ground);
    return site;
}

Drawn CreateSkeleton(const Site& site) {
    const PortData& p = site.port;
    const std::uint32_t hash = StableHash(p.id);
    const int kind = site.kind;
    const std::string& cu = p.culture;
    const bool muslim = Access::IsMuslim(cu);
    const bool indian = cu == "indian";
    const bool sea = cu == "southeast_asian";
    const bool jp = cu == "japanese";
    const bool euro = !muslim && !indian && !jp && !sea;
    const CityTemplate& tmpl = CityTemplate::For(cu);
    const CityStyle cs = CityStyle::For(&tmpl);
    const float su = MapU() * KindScale[kind];
    const Grid grid = GridOf(kind);

    const Vec2 toDock = site.dockW - site.land;
    // The sea that was found comes first, then the way to the dock, then +x. The length test keeps
    // a dock on the town's own point from being normalized as a zero vector. The shore rule or a
    // known pier heading may override this below.
    Vec2 seaDir = site.sea ? Vec2(std::cos(site.sea->angle), std::sin(site.sea->angle))
                  : Dot(toDock, toDock) > 1 ? Normalized(toDock)
                                            : Vec2(1, 0);
    if (site.rule && site.atShore) seaDir = site.shU;
    if (!site.rule) {
        if (site.pierHeading) {
            seaDir = HarborPilot::DirOf(*site.pierHeading, GeoMath::LatOfY(site.land.y));
        }
    }

    Sk k;
    k.R = Random(hash);
    k.ground = site.ground;
    // `ty` points inland and `tx` along the shore, and `rot` is the angle of `tx`: a sea direction
    // of (1, 0) gives a `tx` of (0, 1) and a quarter turn.
    k.tx = {-seaDir.y, seaDir.x};
    k.ty = -seaDir;
    k.s = su;
    k.rot = std::atan2(seaDir.x, -seaDir.y);
    // The frame moves from the land point towards the sea by at most half the town's depth, so a
    // town far from the water is not dragged to it. With no sea found, 1e9 lets the half depth
    // win: 3.65 town units for kind 0.
    const float reach = Min(site.sea ? site.sea->dist : 1e9f, 0.5f * grid.D() * su);
    k.o = site.land + seaDir * reach;
    std::optional<int> pierJ = LastIndexOf(tmpl.baseOrder, PortElem::Pier);
    const float pierCol = pierJ ? (*pierJ - 2) * Sk::Pitch : 0;
    // A pier at index 4 stands at (4 - 2) * 1.46 = 2.92 along the shore; moving the frame back by
    // that much puts the pier, not the town's middle, at the shore point.
    if (site.rule && site.atShore) k.o = site.shB - k.tx * (su * pierCol);
    k.lod1 = site.lod1;

    if (site.lamps) {
        k.lamps.emplace();
        // A stream of its own, so the lamps' draws from it do not shift those of `k.R`.
        k.RL = Random(hash ^ 0x5BD1E995u);
        k.lseed = hash << 6;
        k.kind = kind;
        k.asian = jp || sea || cu == "chinese";
        k.muslimC = muslim;
        k.lighthouse = p.id == "genova";
        k.winShare = (muslim ? 0.5f : 1) * (kind == 0 ? 0.2f : kind == 1 ? 0.35f : 0.5f);
    }

    for (int i = 0; i < Count(k.walls); ++i)
        k.walls[i] = K(cs.walls[i]);
    k.roof = K(cs.roof);
    k.roof2 = K(cs.roof2);
    k.stone = K(cs.stone);
    k.tall = cs.tall;
    k.dome = cu == "ottoman" ? MB::Col(0.45f, 0.58f, 0.7f) : MB::Col(0.94f, 0.92f, 0.84f);
    k.wood = MB::Col(0.45f, 0.32f, 0.2f);
    k.woodL = MB::Col(0.58f, 0.44f, 0.28f);
    const Roofs roofs = RoofsOf(cs.roofKind, cu);
    k.rk = roofs.rk;
    k.rh = roofs.rh;
    k.domes = roofs.domes;
    if (roofs.ov) k.ov = *roofs.ov;

    // Measures against the frame, so `o`, `tx`, `ty` and `s` must be final by now.
    k.FitShore();
    const StreetStyle streets = StreetStyle::For(&p);
    const Color cQuay = SurfCol(streets.quay), cMain = SurfCol(streets.main),
                cSide = SurfCol(streets.side), cPlaza = SurfCol(streets.plaza);

    Drawn drawn;
    Facts& facts = drawn.facts;
    facts.cs = cs;
    if (Organic) {
        const std::string note = BuildOrganic(k, site, {cu, muslim, indian, sea, jp, euro},
                                              {cQuay, cMain, cSide, cPlaza}, facts);
        Finish(k, site, muslim, hash, facts, drawn);
        drawn.note = Format("{0} tris={1} skipped={2}", note, drawn.tris, k.skipped);
        return drawn;
    }

    // Streets.
    k.RibX(-grid.LowerHalf() - 0.4f, grid.LowerHalf() + 0.4f, 0.3f, kind == 0 ? 0.8f : 1.2f, 0.1f,
           cQuay);
    k.RibX(-grid.B(), grid.B(), Main, kind == 0 ? 0.7f : 1.0f, 0.08f, cMain);
    for (int j = 1; j <= grid.cross; ++j) {
        k.RibX(-grid.UpperHalf(), grid.UpperHalf(), Main + 2 * RowStep * j, 0.8f, 0.08f, cSide);
    }
    for (const float v : grid.lowerLanes)
        k.RibY(v * Sk::Pitch, 0.3f, Main, 0.6f, 0.07f, cSide);
    for (const float v : grid.upperLanes) {
        k.RibY(v * UpperPitch, Main, grid.LaneEnd(), 0.6f, 0.07f, cSide);
    }

    // The places of the port.
    std::vector<PortElem> set = site.elements;
    bool magistrate = false;
    if (kind == 2 && !RegionalPalace) {
        magistrate = Has(set, PortElem::Palace);
        std::erase(set, PortElem::Palace);
    }
    const bool inland =
        site.rule ? !site.atShore : InlandSplit && RoadPossible(k.W(0, Main), site.dockW);
    std::optional<int> marketHole;
    for (int j = 0; j < Min(Count(tmpl.baseOrder), 5); ++j) {
        const PortElem e = tmpl.baseOrder[j];
        // When the harbour stands elsewhere, the shore rule takes only the pier out of the town;
        // otherwise each harbour element goes.
        const bool leftOut = inland && (site.rule ? e == PortElem::Pier : PortTier::HarborElem(e));
        k.Slot(Has(set, e) && !leftOut ? e : PortElem::None, (j - 2) * Sk::Pitch, 1.0f, muslim);
        if (e == PortElem::Market) marketHole = j - 2;
    }
    std::optional<int> palaceHole;
    for (int j = 0; j < Min(Count(tmpl.optOrder), 5); ++j) {
        const PortElem e = tmpl.optOrder[j];
        const float lx = (j - 2) * UpperPitch;
        if (e == PortElem::Palace && magistrate) {
            k.Magistrate(lx, UpperRow);
            palaceHole = j - 2;
        } else {
            k.Slot(Has(set, e) ? e : PortElem::None, lx, UpperRow, muslim);
            if (e == PortElem::Palace && Has(set, e)) palaceHole = j - 2;
        }
    }

    Vec2 dockW = site.dockW;
    std::optional<Station> station;
    if (inland && site.rule) {
        station = HarborStation(k, site.shB, site.shU, kind, muslim);
    } else if (inland) {
        // The returned point replaces the dock, and the road at the end runs to it.
        dockW = HarborOutpost(k, site.land, dockW, kind, Has(set, PortElem::Yard), muslim, cQuay,
                              kind == 0 ? 0.8f : 1.2f);
    }

    if (marketHole) k.Square(*marketHole * Sk::Pitch, 2.63f, 1.2f, 1.1f, 0.09f, cPlaza);
    if (palaceHole) k.Square(*palaceHole * UpperPitch, 4.27f, 1.7f, 1.1f, 0.09f, cPlaza);

    const Vec2 tip = k.W(pierCol, -grid.pier);
    facts.jettyTip = tip;
    facts.seaDir = seaDir;
    if (station) {
        facts.hasJetty = station->jetty;
        facts.jettyTip = station->tip;
        facts.seaDir = site.shU;
    } else if (inland) {
        // Its harbour stands by the dock, at the road's end.
    } else if (!LandB(tip, 0)) {
        // Centred at (0.2 - pier) / 2 and pier + 0.2 long, the jetty runs from its tip to just
        // inland of the frame's line: for kind 0, from -2.2 to 0.2.
        k.BoxAt(k.W(pierCol, (0.2f - grid.pier) / 2), 0.45f, grid.pier + 0.2f, 0.12f, k.wood,
                k.woodL, MB::Roof::Flat, 0, 0.05f);
        if (kind >= 1) k.L(LampKind::Torch, k.W(pierCol, 0.1f - grid.pier), 0.45f);
        facts.hasJetty = true;
    }
    if (indian) {
        for (int i = 0; i < 6; ++i) {
            const float lx = pierCol - 1.25f + 0.5f * i;
            if (k.Ok(lx, 0.15f)) k.L(LampKind::Clay, k.W(lx, 0.15f), 0.06f);
        }
    }

    const float hK = grid.blockK * (site.grading.grade == 3   ? 1.06f
                                    : site.grading.grade == 2 ? 1.03f
                                                              : 1);
    if (kind == 1) {
        k.Ware(3 * Sk::Pitch, 0.95f);
        k.Tower(-3 * Sk::Pitch, 0.9f);
    } else if (kind >= 2) {
        for (const int column : {3, 4, 5})
            k.Ware(column * Sk::Pitch, 0.95f);
        k.Block1(-3 * Sk::Pitch, 1.0f, 1.12f, hK);
        k.Tower(-4 * Sk::Pitch, 0.9f);
        k.Ware(-5 * Sk::Pitch, 0.95f);
    }
    if (k.lighthouse && !k.lighthouseDone) {
        k.L(LampKind::Lighthouse, facts.hasJetty ? tip : k.W(pierCol, 0), 1.6f);
        k.lighthouseDone = true;
    }

    // Rows of houses.
    using Row = Sk::Row;
    k.BlockRow({.ly = 2.63f,
                .pitch = Sk::Pitch,
                .n = grid.nLow,
                .lanes = grid.lowerLanes,
                .holeA = marketHole,
                .dens = grid.density,
                .hK = hK});
    if (kind >= 1) {
        k.BlockRow({.ly = 4.27f,
                    .pitch = UpperPitch,
                    .n = grid.nHigh,
                    .lanes = grid.upperLanes,
                    .holeA = palaceHole,
                    .dens = grid.density,
                    .hK = hK});
    }
    // Columns -2 to 2 at this depth belong to the five upper slots, so houses stand only on either
    // side of them.
    if (kind >= 2) {
        k.BlockRow({.ly = UpperRow,
                    .pitch = UpperPitch,
                    .n = 4,
                    .lanes = grid.upperLanes,
                    .s0 = -2,
                    .s1 = 2,
                    .dens = grid.density,
                    .hK = hK});
    }
    for (int r = 1; r <= grid.extraRows; ++r) {
        Row row{.ly = UpperRow + RowStep * r,
                .pitch = UpperPitch,
                .n = grid.nHigh,
                .dens = grid.density,
                .hK = hK * 0.9f};
        // Lanes stop at LaneEnd: for kind 2 that is 9.97, so the rows at 7.53 and 9.16 get
        // openings and the one at 10.79 does not.
        if (row.ly < grid.LaneEnd()) row.lanes = grid.upperLanes;
        // Column -1, at x = -1.9, makes room for the shrine at -2.2. Kind 1 has it in the row at
        // 7.53; larger towns have it at 8.345, between the first two extra rows, so both are
        // opened. Column 2, at 3.8, is left for the convent at (3.8, 9.16).
        if ((kind == 1 && r == 1) || (kind >= 2 && r <= 2)) row.holeA = -1;
        if (kind >= 2 && r == 2) row.holeB = 2;
        k.BlockRow(row);
    }

    // The place of worship, and its lamps.
    const float shrineY = kind == 0 ? 7.9f : kind == 1 ? 7.53f : 8.345f;
    Vec2 q = k.W(-2.2f, shrineY);
    // If the place is in the water, one row nearer the shore is tried; if that fails too, the
    // shrine is left out and counted as skipped.
    if (!Sk::Land(q)) q = k.W(-2.2f, shrineY - RowStep);
    if (Sk::Land(q)) {
        Shrine(k.mb, q, k.Foot(q, 1.6f * su), k.rot, cu, su * 0.26f, Min(kind, 2),
               {euro, muslim, indian, sea});
        if (k.lamps) {
            if (k.asian && !jp) {
                for (const float side : {-0.35f, 0.35f})
                    k.L(LampKind::Paper, k.Rel(q, side, -0.55f), 0.3f);
            } else if (jp) {
                for (const float side : {-0.4f, 0.4f}) {
                    k.L(LampKind::Door, k.Rel(q, side, -0.6f), 0.12f, 0, 0.7f, 0.8f);
                }
            } else if (indian) {
                for (const int i : {-1, 0, 1})
                    k.L(LampKind::Clay, k.Rel(q, 0.3f * i, -0.6f), 0.06f);
            } else {
                k.L(LampKind::Door, k.Rel(q, 0, -0.48f), 0.25f);
                if (euro) k.L(LampKind::TownWindow, k.Rel(q, 0, -0.46f), 0.62f, 0.3f, 0.8f, 1.6f);
            }
        }
    } else {
        ++k.skipped;
    }

    // Walls, castle and mills.
    const float B = grid.B(), D = grid.D();
    if (kind >= 2) {
        k.Convent(3.8f, 9.16f);
        // The wall stands 0.7 outside the widest row and closes three sides, leaving the shore
        // open; the mills stand 1.3 beyond it.
        const float X = B + 0.7f;
        k.WallY(-X, 0.9f, D, 0.28f, 0.42f);
        k.WallY(X, 0.9f, D, 0.28f, 0.42f);
        k.WallX(-X, X, D, 0.28f, 0.42f);
        k.Turret(-X, 0.9f);
        k.Turret(X, 0.9f);
        k.Turret(-X, D);
        k.Turret(X, D);
        k.Castle(0.4f, D);
        k.Mill(X + 1.3f, D - 2);
        k.Mill(-X - 1.3f, D - 0.8f);
    } else if (kind == 1) {
        k.Tower(0.4f, D - 0.3f);
        k.Mill(B + 1.2f, 7.5f);
        k.Mill(-1.2f - B, 8.2f);
    } else {
        k.Mill(B + 0.6f, 6.5f);
    }

    // Trees round the town.
    for (int attempt = 0, standing = 0; attempt < 4 * grid.trees && standing < grid.trees;
         ++attempt) {
        // Points fall in a rectangle larger than the town, and those within the town are refused,
        // leaving a band at the sides and behind. For kind 0, x reaches 7.75 either way and y runs
        // from 0.8 to 9.6, while |x| < 5.85 with y < 8.1 is refused. Four tries per tree bound the
        // loop where little of the band is land.
        const auto u1 = static_cast<float>(k.R.NextDouble());
        const auto u2 = static_cast<float>(k.R.NextDouble());
        const float lx = (B + 3) * (2 * u1 - 1);
        const float ly = (D + 1.5f) * u2 + 0.8f;
        if (std::abs(lx) < B + 1.1f && ly < D + 0.8f) continue;
        const Vec2 at = k.W(lx, ly);
        if (!LandB(at, 0.024f)) continue;
        TreeS(k.mb, at, k.Foot(at, 0.2f * su), k.R, muslim, su * 0.3f);
        ++standing;
    }

    facts.centre = k.W(0, Main);
    facts.inland = k.ty;
    // Comes before Finish, which takes the mesh out of the kit. Under the shore rule this road is
    // not drawn.
    const int road = site.rule ? 0 : Road(k, k.W(0, Main), dockW, 0.8f, cSide);
    Finish(k, site, muslim, hash, facts, drawn);
    drawn.note = Format("{0} kind={1} tris={2} skipped={3} road={4}", p.id, kind, drawn.tris,
                        k.skipped, road);
    return drawn;
}

}  // namespace Korvane::Towns
