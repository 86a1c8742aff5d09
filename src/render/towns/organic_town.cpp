/*
 * Plans a port town in a flat local frame, x along the shore and y inland, and draws it through
 * the kit `Sk`. `Build` first fixes the frame, the scale and the main spots, then lays the
 * waterfront or town wall, the plaza, the streets, the great buildings and the shrine. These claim
 * circles of ground and leave a list of streets; the houses come after them, filling the streets
 * and then the gaps wherever no circle is in the way. Trees and lights follow, and the results go
 * into `Facts`. The passes draw from the kit's one generator, so a draw added, dropped or moved
 * changes what is built after it.
 */
#include "render/towns/organic_town.h"

#include "core/format.h"
#include "core/text.h"
#include "render/harbour/port_tier.h"
#include "render/towns/roads.h"
#include "render/towns/shrines.h"
#include "render/towns/signatures.h"
#include "render/towns/special_buildings.h"
#include "render/towns/town_skeleton.h"

#include <algorithm>
#include <cmath>

namespace Korvane::Towns {
namespace {

using LampKind = NightLights::Kind;
using Roof = MB::Roof;

// These tables go by the site's kind. `Build` indexes the first two with it as it is, so it must
// lie between 0 and 3.
constexpr std::array<float, 4> PlanScale{0.62f, 0.8f, 0.92f, 1.0f};
constexpr std::array<float, 4> HouseHeight{0.85f, 1.0f, 1.1f, 1.22f};
constexpr std::array<int, 4> HouseTarget{22, 70, 125, 165};
constexpr std::array<int, 4> OutskirtTrees{6, 10, 14, 18};
constexpr std::array<float, 4> JettyLength{2.2f, 3.0f, 3.8f, 4.5f};

// The names stand in the order of the values of `Sig`, whose number is the index; a new value
// needs its name at the same place.
std::string_view SigName(Sig sig) {
    constexpr std::array<std::string_view, 14> Names{
        "None",  "Lisbon",   "Seville",    "London", "Amsterdam", "Antwerp", "Venice",
        "Genoa", "Istanbul", "Alexandria", "Goa",    "Calicut",   "Malacca", "Japan"};
    return Names[static_cast<int>(sig)];
}

// A piece of claimed ground, in plan units.
struct Circle {
    Vec2 c;
    float r;
};

// Holds the plan of one town while it is built. It keeps references to its arguments, so it must
// not outlive them.
class Layout {
public:
    Layout(Sk& kit, const Site& site, const Culture& culture, const Streets& colours, Facts& facts)
        : k(kit), site(site), cu(culture), col(colours), facts(facts), kind(site.kind), su(kit.s) {}

    std::string Build();

private:
    // The y of the bowed shore line at x: 1 in the middle and, at a scale of 1, 1.4 at x = 5.
    float Arc(float x) const { return 0.016f * x * x / g + 1; }
    // Scales a plan point by `g` but leaves the first 1.2 units from the shore at full depth, so
    // the waterfront keeps its size in a small town. With g = 0.62, (0.9, 3.8) becomes (0.558,
    // 2.812).
    Vec2 Pl(float x, float y) const { return {g * x, y <= 1.2f ? y : 1.2f + (y - 1.2f) * g}; }
    // As `Pl`, but pushed back by `yO`, which makes room for the front wall of a continental town.
    Vec2 Up(float x, float y) const { return Pl(x, y) + Vec2(0, yO); }
    bool Has(PortElem e) const { return std::ranges::find(set, e) != set.end(); }

    void Res(Vec2 c, float r) { res.push_back({c, r}); }
    // Circles that just touch do not block each other, as the comparison is strict.
    bool Free(Vec2 c, float r) const {
        return std::ranges::none_of(res, [&](const Circle& circle) {
            const Vec2 d = circle.c - c;
            return Dot(d, d) < (circle.r + r) * (circle.r + r);
        });
    }
    void Street(std::vector<Vec2> points, float wu, float h, Color colour);
    // Claims the ground even when the site lacks the element and the slot is passed as `None`, so
    // callers that want no gap test `Has` first.
    void Place(PortElem e, Vec2 c, float r) {
        k.Slot(Has(e) ? e : PortElem::None, c.x, c.y, cu.muslim);
        Res(c, r);
    }
    Vec2 W(Vec2 local) const { return k.W(local.x, local.y); }

    void Continental();
    void Coastal();
    void Plaza();
    void StreetPlan();
    void Grandees();
    void Worship();
    void Houses();
    void Trees();
    void Lights();

    bool InTown(Vec2 q) const;
    bool TryHouse(Vec2 q);
    float Hz(Vec2 q);
    void House(Vec2 q, float ang, Vec2 toStreet, float h);

    Sk& k;
    const Site& site;
    const Culture& cu;
    const Streets& col;
    Facts& facts;
    const int kind;
    const float su;

    Sig sig = Sig::None;
    bool cont = false;
    bool road = false;
    std::vector<PortElem> set;
    // False only when `Build` has struck a palace from the set; a site that never had one leaves
    // it true. `Grandees` tells the two cases apart by it.
    bool palaceOk = true;
    // From 0 to 1; it raises house heights, the share of stone houses and the number of trees, and
    // widens the plaza from kind 1 up.
    float density = 0;
    float g = 1;
    float hK = 1;
    Color flag;
    // The house style: 1 for timbered houses (London), 2 for narrow brick ones (Amsterdam and
    // Antwerp), 0 for the culture's common house.
    int hs = 0;
    // `xw` is half the town's width and `yBack` the y of its back line, both already scaled by
    // `g`.
    float yO = 0, xw = 0, yBack = 0;
    Vec2 pc{0}, shrineSpot{0}, palaceSpot{0}, palaceSquare{0}, crest{0}, convent{0}, bastion{0};
    float pw = 0, pd = 0;
    // Claims are only added, so whatever should keep houses off must be reserved before `Houses`
    // runs.
    std::vector<Circle> res;
    std::vector<std::vector<Vec2>> streets;
    // The house centres in plan units; their number is also the count held against the target.
    std::vector<Vec2> placed;
    Vec2 tip{0};
    bool jetty = false;
    std::array<Color, 4> bricks{};
    Color slate, beam, plaster, stoneHouse;
    float stoneShare = 0;
};

// Draws a street, claims the ground along it and keeps its points for `Houses`, which lines it
// with buildings.
void Layout::Street(std::vector<Vec2> points, float wu, float h, Color colour) {
    k.Rib(points, wu, h, colour);
    // Half the width, brought to plan units by `su`, and a small margin.
    const float r = wu / (2 * su) + 0.08f;
    for (int i = 1; i < Count(points); ++i) {
        const Vec2 a = points[i - 1], b = points[i];
        // Circles at most 0.4 apart leave no gap for a house: a segment of length 1 gets n = 3 and
        // so four circles. The lower bound of 1 keeps a segment of no length from dividing by
        // zero.
        const int n = Max(static_cast<int>(std::ceil(Length(b - a) / 0.4f)), 1);
        for (int j = 0; j <= n; ++j)
            Res(a + (b - a) * (static_cast<float>(j) / n), r);
    }
    // Comes last, as the move empties the points that the loop reads.
    streets.push_back(std::move(points));
}

// Runs the passes in their needed order: spots and sizes before anything is drawn, claims before
// houses. Returns a line of text that sums up the town.
std::string Layout::Build() {
    // Setup.
    const PortData& p = site.port;
    sig = Signatures ? SigOf(p.id) : Sig::None;
    cont = site.rule && !site.atShore;
    set = site.elements;
    // Without regional palaces a town of kind 2 loses its palace, and `Grandees` puts the
    // magistrate's house on the spot.
    if (kind == 2 && !RegionalPalace) {
        palaceOk = !Has(PortElem::Palace);
        std::erase(set, PortElem::Palace);
    }
    const float prosperity = site.grading.prosperity;
    const int grade = site.grading.grade;
    const float extra = kind == 2 ? 0.1f : kind >= 3 ? 0.2f : 0;
    // Prosperity counts only above 0.4. At 0.7 with grade 2 and kind 2 it gives 0.5 * 0.6 + 0.15 +
    // 0.1 = 0.55.
    density = Clamp01(Clamp01((prosperity - 0.4f) / 0.6f) * 0.6f + (grade - 1) * 0.15f + extra);
    g = PlanScale[kind];
    hK = HouseHeight[kind] * (1 + 0.22f * density);
    flag = K(site.grading.flag);
    hs = sig == Sig::London ? 1 : sig == Sig::Amsterdam || sig == Sig::Antwerp ? 2 : 0;
    // The list must exist before the banner loop below, which reads it without a test.
    k.tops.emplace();

    // The frame.
    if (cont) {
        Vec2 d = site.shB - site.land;
        // Points from the town to the shore. If the two are no more than one unit apart the
        // direction means little, or cannot be normalised at all, and a fixed one is taken.
        d = Dot(d, d) > 1 ? Normalized(d) : Vec2(0, -1);
        k.ty = -d;
        // `tx` turned a quarter counter-clockwise is `ty`, and `rot` is the angle of `tx`; the
        // three must agree. For d = (0, -1) they are (1, 0), (0, 1) and 0.
        k.tx = {-d.y, d.x};
        k.rot = std::atan2(d.x, -d.y);
        // The origin goes towards the shore from `site.land`, so that the town, which grows inland
        // from its gate, stands around that point.
        k.o = site.land + d * (g * 5.5f * su);
        k.Flat();
    } else if (site.rule) {
        k.o = site.shB;
        k.FitShore();
    } else {
        // Here the kit's frame is used as it came. A road takes the place of the pier, the yard
        // and the jetty in `Coastal`.
        road = InlandSplit && RoadPossible(k.W(0, 3.5f), site.dockW);
    }

    yO = cont ? 0.8f : 0;
    xw = 7.4f * g;
    // The same line as y = 12.4 in `Up`, since (12.4 - 1.2) * g is 11.2 * g.
    yBack = 11.2f * g + 1.2f + yO;
    pc = Up(0.9f, 3.8f);
    shrineSpot = kind >= 1 ? Up(-2.8f, 7) : Up(-1.9f, 5.6f);
    palaceSpot = Up(2, 7.5f);
    palaceSquare = Up(2, 6.35f);
    crest = Up(-0.3f, 10.3f);
    convent = Up(-5.5f, 8.6f);
    // Not run through `Up`: the bastion stays at the water's edge and only its x follows the
    // scale.
    bastion = {-5.9f * g, 0.75f};
    if (kind == 0) {
        pw = 1.5f;
        pd = 1.2f;
    } else {
        pw = (2.7f + 0.5f * density) * g;
        pd = (2.0f + 0.3f * density) * g;
    }

    cont ? Continental() : Coastal();
    Plaza();
    StreetPlan();
    Grandees();
    Worship();
    if (density >= 0.5f || k.lod1) {
        for (const Vec3& top : *k.tops)
            k.Banner(Vec2(top), top.z, 0.55f, flag);
    }
    bricks = {Cc(0.58f, 0.28f, 0.2f), Cc(0.5f, 0.25f, 0.19f), Cc(0.66f, 0.36f, 0.26f),
              Cc(0.44f, 0.22f, 0.17f)};
    slate = Cc(0.3f, 0.32f, 0.36f);
    beam = Cc(0.24f, 0.17f, 0.12f);
    plaster = Cc(0.95f, 0.93f, 0.86f);
    stoneShare = 0.08f + 0.45f * density;
    const auto toward = [](float from, float to) { return from + (to - from) * 0.3f; };
    // Three tenths of the way from the culture's stone to a pale one, so a red of 0.5 becomes
    // 0.626.
    stoneHouse = {toward(k.stone.r, 0.92f), toward(k.stone.g, 0.89f), toward(k.stone.b, 0.82f),
                  toward(k.stone.a, 1)};
    Houses();
    Trees();
    Lights();

    facts.hasJetty = jetty;
    facts.jettyTip = tip;
    facts.centre = k.W(pc.x, pc.y + 0.6f);
    facts.inland = k.ty;
    // Half the town's greater extent with a margin, in ground units. With g = 1 on the coast it is
    // max(8.4, 6.95) * su.
    facts.ext = su * Max(xw + 1, (yBack + 1.5f) / 2);
    return Format("{0} organic kind={1} {2} sig={3} houses={4}", p.id, kind,
                  cont ? "continental" : "coastal", SigName(sig), Count(placed));
}

// The inland form: a walled rectangle with its gate towards the shore, and a harbour station
// standing apart at the shore point.
void Layout::Continental() {
    Gatehouse(k, flag, kind, col.plaza);
    Res({0, 0.1f}, 1.5f);
    const float hW = kind >= 2 ? 0.46f : 0.38f;
    // The front wall comes in two pieces, leaving the stretch from -1 to 1 to the gatehouse.
    k.WallX(-xw, -1, 0.4f, 0.3f, hW);
    k.WallX(1, xw, 0.4f, 0.3f, hW);
    k.WallY(-xw, 0.4f, yBack, 0.3f, hW);
    k.WallY(xw, 0.4f, yBack, 0.3f, hW);
    k.WallX(-xw, xw, yBack, 0.3f, hW);
    for (const Vec2& corner :
         {Vec2(-xw, 0.4f), Vec2(xw, 0.4f), Vec2(-xw, yBack), Vec2(xw, yBack)}) {
        const Vec2 at = W(corner);
        if (!Sk::Land(at)) continue;
        k.Cy(at, 8, 0.32f, 0, 0.3f, 0.85f, k.stone);
        k.Spire(at, 0.36f, 0.85f, 1.3f, k.roof, 8);
    }
    // The front skips turrets within 1.4 of the gate. For xw = 7.4 the x values are -5, -2.6,
    // -0.2, 2.2 and 4.6; the back wall gets all five, the front all but -0.2. The corners have
    // their own towers.
    for (float x = 2.4f - xw; x < xw - 1.2f; x += 2.4f) {
        if (std::abs(x) > 1.4f) k.Turret(x, 0.4f);
        k.Turret(x, yBack);
    }
    for (float y = 3; y < yBack - 1; y += 2.6f) {
        k.Turret(-xw, y);
        k.Turret(xw, y);
    }
    const Station station = HarborStationB(k, site.shB, site.shU, kind, cu.muslim,
                                           Has(PortElem::Yard), sig == Sig::Seville, col.quay);
    tip = station.tip;
    jetty = station.jetty;
    if (Has(PortElem::Tavern)) Place(PortElem::Tavern, Up(-2.3f, 1.5f), 0.65f);
    facts.seaDir = site.shU;
    // None for kind 0, one for kind 1 and two above that.
    for (int i = 0; i < Min(Clamp(kind, 0, 3), 2); ++i) {
        const Vec2 q = Up(2.6f + 1.4f * i, 1.4f);
        k.Ware(q.x, q.y);
        Res(q, 0.7f);
    }
}

// The shore form: quay, shore street and port buildings along the arc, then the jetty and what the
// culture adds at the water.
void Layout::Coastal() {
    k.RibX(-6.8f * g, 6.8f * g, 0.3f, kind == 0 ? 0.8f : 1.2f, 0.1f, col.quay);
    std::vector<Vec2> shore;
    for (int i = 0; i < 9; ++i) {
        const float x = (-6.4f + 1.6f * i) * g;
        shore.push_back({x, Arc(x) + 0.95f});
    }
    // The first street stored, so `Houses` lines the waterfront before any other.
    Street(std::move(shore), 0.8f, 0.08f, col.side);
    facts.seaDir = -k.ty;
    if (!road) {
        k.Slot(Has(PortElem::Pier) ? PortElem::Pier : PortElem::None, 0, 1, cu.muslim);
    }
    // The landing stays clear of houses even when a road leaves out the pier.
    Res({0, 1}, 0.7f);
    if (!road && Has(PortElem::Yard)) {
        const float lx = -3.1f * g;
        k.Slot(PortElem::Yard, lx, Arc(lx), cu.muslim);
        Res({lx, Arc(lx)}, 0.8f);
    }
    if (Has(PortElem::Tavern)) {
        const float lx = 1.8f * g, ly = Arc(lx) + 0.05f;
        k.Slot(PortElem::Tavern, lx, ly, cu.muslim);
        Res({lx, ly}, 0.65f);
    }
    const int nWare = Clamp(kind, 0, 3);
    if (nWare > 0 && sig != Sig::Lisbon && sig != Sig::Venice) {
        for (int j = 0; j < nWare; ++j) {
            const float lx = (3.5f + 1.35f * j) * g;
            k.Ware(lx, Arc(lx) - 0.05f);
            Res({lx, Arc(lx)}, 0.7f);
        }
    }
    if (kind >= 1 && sig != Sig::Lisbon && sig != Sig::Seville && sig != Sig::Genoa &&
        sig != Sig::Alexandria) {
        SeaBastion(k, bastion, kind);
    }
    // Claimed even in towns that have no bastion.
    Res(bastion, 0.9f);
    const float C = JettyLength[Min(kind, 3)];
    tip = k.W(0, -C);
    if (!road) {
        // A jetty is built only if its far end is not on land; `tip` is set either way, so readers
        // must look at `jetty` first.
        jetty = !LandB(tip, 0);
        if (jetty) {
            // Centre and length make the deck run from y = 0.2 ashore to the tip: for C = 3, a
            // length of 3.2 about -1.4.
            k.BoxAt(k.W(0, (0.2f - C) / 2), 0.45f, C + 0.2f, 0.12f, k.wood, k.woodL, Roof::Flat, 0,
                    0.05f);
            if (kind >= 1) k.L(LampKind::Torch, k.W(0, 0.1f - C), 0.45f);
        }
    }
    if (cu.indian || sig == Sig::Goa || sig == Sig::Calicut) {
        Ghats(k, -1.6f * g, 1.5f);
        Res({-1.6f * g, 0.6f}, 0.8f);
        // Six lamps 0.4 apart span the two units about the steps; spots that the kit refuses go
        // dark.
        for (int j = 0; j < 6; ++j) {
            const float lx = -1.6f * g - 1 + 0.4f * j;
            if (k.Ok(lx, 0.15f)) k.L(LampKind::Clay, k.W(lx, 0.15f), 0.06f);
        }
    }
    // The stilt houses claim no ground, as at y = 0.05 they lie in front of the line where
    // `InTown` begins to allow houses.
    if (sig == Sig::Malacca) {
        for (const float lx : {-1.15f * g, -1.95f * g, -4.5f * g})
            StiltHouse(k, k.W(lx, 0.05f));
    }
}

// Lays the square and sets the market, shop, guild and bank round its edges, each with a claim of
// its own.
void Layout::Plaza() {
    k.Square(pc.x, pc.y, pw, pd, 0.09f, col.plaza);
    // The circle covers only the middle of the square; the buildings and arcades at the edges
    // claim the rest.
    Res(pc, 0.55f * Min(pw, pd));
    Place(PortElem::Market, {pc.x, pc.y + pd / 2 + 0.5f}, 0.65f);
    if (kind >= 1 || Has(PortElem::Shop))
        Place(PortElem::Shop, {pc.x - pw / 2 - 0.55f, pc.y - 0.2f}, 0.55f);
    if (Has(PortElem::Guild)) Place(PortElem::Guild, {pc.x + pw / 2 + 0.55f, pc.y - 0.2f}, 0.6f);
    if (Has(PortElem::Bank))
        Place(PortElem::Bank, {pc.x + pw / 2 + 0.5f, pc.y + pd / 2 + 0.55f}, 0.6f);
    if (kind >= 1) {
        const float yA = pc.y - pd / 2 - 0.24f;
        // Two front arcades leave a gap of 0.8 between them, where the main street comes in.
        Arcade(k, pc.x - pw / 2, pc.x - 0.4f, yA, 1, hK);
        Arcade(k, pc.x + 0.4f, pc.x + pw / 2, yA, 1, hK);
        Res({pc.x - 0.3f * pw, yA}, 0.25f * pw);
        Res({pc.x + 0.3f * pw, yA}, 0.25f * pw);
        if (kind != 1) {
            const float yB = pc.y + pd / 2 + 0.2f;
            Arcade(k, pc.x - pw / 2, pc.x - 0.65f, yB, -1, hK);
            Res({pc.x - 0.35f * pw, yB}, 0.2f * pw);
        }
    }
    if (kind >= 1 && sig != Sig::Amsterdam && sig != Sig::Antwerp && sig != Sig::Venice) {
        const Vec2 c = W(pc);
        const float h1 = 0.3f + 0.15f * density;
        k.Cy(c, 10, 0.28f, 0, 0.28f, 0.07f, k.stone);
        k.Cy(c, 6, 0.05f, 0.07f, 0.05f, h1, k.stone);
        // The bowl's top and the column's rise by the same share of the density, so the bowl stays
        // 0.06 high.
        k.Cy(c, 8, 0.12f, h1, 0.06f, 0.36f + 0.15f * density, k.stone);
    }
    if (density >= 0.35f || kind >= 2) {
        for (int i = 0; i < 4; ++i) {
            // The lowest bit of `i` picks left or right and its half picks front or back, which
            // gives the four corners, 0.2 inside the edge.
            const Vec2 q = k.W(pc.x + (pw / 2 - 0.2f) * (i % 2 == 0 ? -1 : 1),
                               i < 2 ? pc.y - (pd / 2 - 0.2f) : pc.y + (pd / 2 - 0.2f));
            if (Sk::Land(q)) {
                TreeS(k.mb, q, k.Foot(q, 0.2f * su), k.R, cu.muslim || cu.sea || cu.indian,
                      su * 0.2f);
            }
        }
    }
    if (site.grading.grade >= 2 || kind >= 3) {
        k.Banner(k.W(pc.x - pw / 2, pc.y - pd / 2), 0, 0.9f, flag);
        k.Banner(k.W(pc.x + pw / 2, pc.y - pd / 2), 0, 0.9f, flag);
    }
}

// Lays the streets in order of rank. `Houses` walks them in that order until its target is met, so
// the later ones are the first to go short.
void Layout::StreetPlan() {
    const Vec2 pA{0, cont ? 0.9f : 1.55f};
    Street({pA, {0.25f * g, (pA.y + pc.y - pd / 2) / 2}, {pc.x - 0.1f, pc.y - pd / 2 - 0.05f}},
           kind == 0 ? 0.7f : 1.0f, 0.085f, col.main);
    Street({{pc.x - pw / 2 + 0.1f, pc.y + pd / 2 + 0.05f},
            Up(-0.9f, 5.7f),
            Up(0.5f, 6.1f),
            {palaceSquare.x - 0.95f, palaceSquare.y}},
           0.75f, 0.08f, col.side);
    // Begins at the second point of the street above, so the two meet in a fork, and stops short
    // of the shrine.
    Street({Up(-0.9f, 5.7f), Up(-1.9f, 6), {shrineSpot.x + 0.4f, shrineSpot.y - 1.15f}}, 0.6f,
           0.075f, col.side);
    if (kind >= 1) {
        Street({{palaceSquare.x - 0.95f, palaceSquare.y + 0.5f},
                Up(0.9f, 8.5f),
                Up(0.1f, 9.3f),
                {crest.x, crest.y - 1.15f}},
               0.6f, 0.075f, col.side);
        // The wave of the back street takes its phase from the length of the port's id, so each
        // port keeps its shape and no draw is spent on it.
        const auto n = static_cast<float>(ToUtf16(site.port.id).size());
        std::vector<Vec2> back;
        for (int i = 0; i < 7; ++i)
            back.push_back(Up(-6.3f + 2.1f * i, 5.2f + 0.35f * std::sin(n + 1.3f * i)));
        Street(std::move(back), 0.6f, 0.075f, col.side);
    }
    static constexpr float Town[] = {-1.6f, 1.8f};
    static constexpr float City[] = {-4, -1.7f, 3, 5};
    static constexpr float Capital[] = {-5.4f, -3.9f, -1.7f, 2.9f, 4.6f, 6};
    const std::span<const float> lanes = kind == 0   ? std::span<const float>(Town)
                                         : kind == 1 ? std::span<const float>(City)
                                                     : std::span<const float>(Capital);
    for (const float X : lanes) {
        // One draw a lane bends it by up to 0.3: for 0.75 the bend is 0.15, so the middle moves
        // 0.15 to the right and the end 0.075 to the left.
        const float jit = (static_cast<float>(k.R.NextDouble()) - 0.5f) * 0.6f;
        const Vec2 start = cont ? Vec2(g * X, yO / 2 + 1) : Vec2(g * X, Arc(g * X) + 1.25f);
        Street({start, {g * (X + jit), yO + 2.2f * g + 1.2f}, Up(X - jit / 2, 5.2f)}, 0.6f, 0.07f,
               col.side);
    }
}

void Layout::Grandees() {
    if (Has(PortElem::Palace)) {
        Place(PortElem::Palace, palaceSpot, 1.1f);
        k.Square(palaceSquare.x, palaceSquare.y, 1.8f, 1.0f, 0.09f, col.plaza);
        Res(palaceSquare, 0.6f);
        k.Top(W(palaceSpot), 1.75f);
    } else if (!palaceOk) {
        k.Magistrate(palaceSpot.x, palaceSpot.y);
        k.Square(palaceSquare.x, palaceSquare.y, 1.4f, 0.9f, 0.09f, col.plaza);
        Res(palaceSpot, 1.0f);
        Res(palaceSquare, 0.5f);
    }
    if (sig != Sig::Lisbon && sig != Sig::London && sig != Sig::Istanbul && sig != Sig::Japan) {
        if (kind >= 2) {
            k.Castle(crest.x, crest.y);
            k.Top(W(crest), 1.65f);
        } else if (kind == 1) {
            // The tower needs no claim of its own: at the scale of kind 1 it stands about 1.32
            // from the crest, within the circle of 1.6 claimed below.
            const Vec2 at = Up(0.4f, 8.8f);
            k.Tower(at.x, at.y);
        }
    }
    Res(crest, 1.6f);
    if (kind >= 2 && sig != Sig::Seville) {
        k.Convent(convent.x, convent.y);
        Res(convent, 0.9f);
    }
    if (Has(PortElem::Mansion)) {
        const Vec2 v = Up(-9.2f, 10);
        Villa(k, PortElem::Mansion, v, false, su);
        Res(v, 1.2f);
    }
    if (Has(PortElem::Estate)) {
        const Vec2 v = Up(9, 10.8f);
        Villa(k, PortElem::Estate, v, true, su);
        Res(v, 1.3f);
    }
    if (kind == 0) {
        k.Mill(4.4f * g, 4.8f * g + 1.2f);
    } else {
        // Dividing by `g` undoes the scaling of that part, so the mills stand 1.6 units outside
        // the town's side at any scale.
        const Vec2 left = Up(-(7.4f + 1.6f / g), 8.5f), right = Up(7.4f + 1.6f / g, 8);
        k.Mill(left.x, left.y);
        k.Mill(right.x, right.y);
        if (kind >= 2) {
            const Vec2 far = Up(7.4f + 1.2f / g, 11.6f);
            k.Mill(far.x, far.y);
        }
    }
    // On the coast only the sides and the back are walled, from y = 2.4 on; the waterfront stays
    // open.
    if (!cont && kind >= 2) {
        k.WallY(-xw, 2.4f, yBack, 0.28f, 0.42f);
        k.WallY(xw, 2.4f, yBack, 0.28f, 0.42f);
        k.WallX(-xw, xw, yBack, 0.28f, 0.42f);
        for (const Vec2& at :
             {Vec2(-xw, 2.4f), Vec2(xw, 2.4f), Vec2(-xw, yBack), Vec2(xw, yBack), Vec2(0, yBack)}) {
            k.Turret(at.x, at.y);
        }
    }
    if (sig == Sig::Amsterdam || sig == Sig::Antwerp) {
        for (const Vec2& at : {Vec2(-0.6f - xw, yO + 2.6f), Vec2(xw + 0.6f, yO + 2.6f),
                               Vec2(-0.6f - xw, yBack - 1.2f), Vec2(xw + 0.6f, yBack - 1.2f),
                               Vec2(-2.6f * g, yBack + 0.7f), Vec2(2.6f * g, yBack + 0.7f)}) {
            k.Mill(at.x, at.y);
        }
    }
}

// Lets the town's signature draw its landmarks first, then builds the common shrine if the
// signature did not supply one, and lights its front.
void Layout::Worship() {
    const SigSites sites{.shrine = shrineSpot,
                         .crest = crest,
                         .pc = pc,
                         .bastion = bastion,
                         .front = {4.7f * g, Arc(4.7f * g) + 0.05f},
                         .flankR = Up(6.4f, 3),
                         .torii = {0, cont ? yO + 1.3f : 2.15f},
                         .g = g};
    std::vector<Reserved> kept;
    const bool doneShrine = Signature(k, sig, cont, sites, kept);
    // The signature's landmarks report their ground in `kept`, which must be claimed here before
    // the houses come.
    for (const Reserved& circle : kept)
        Res(circle.c, circle.r);
    Res(shrineSpot, sig == Sig::None ? 1.4f : 2.0f);
    Vec2 c = W(shrineSpot);
    if (!doneShrine) {
        // A spot in the water is tried once more 1.6 units nearer the shore; if that fails too,
        // the shrine is counted as skipped and gets no lights.
        if (!Sk::Land(c)) c = k.W(shrineSpot.x, shrineSpot.y - 1.6f);
        if (!Sk::Land(c)) {
            ++k.skipped;
            return;
        }
        // For su = 1, kind 2 and a density of 0.5, this is 0.26 * 1.18 * 1.05, about 0.322, before
        // the sea view's factor.
        const float scale = su * 0.26f * (kind >= 2 ? 1.18f : 1) * (1 + 0.1f * density) *
                            (CinematicSeaView ? CineShrineK : 1);
        Shrine(k.mb, c, k.Foot(c, 6 * scale), k.rot, cu.name, scale, Min(kind, 2),
               {cu.euro, cu.muslim, cu.indian, cu.sea});
    } else if (!Sk::Land(c)) {
        return;
    }
    if (!k.lamps) return;
    // Japan must be left out here, or the lamps of its own branch would never be reached.
    if (k.asian && !cu.jp) {
        for (const float side : {-0.35f, 0.35f})
            k.L(LampKind::Paper, k.Rel(c, side, -0.55f), 0.3f);
    } else if (cu.jp) {
        for (const float side : {-0.4f, 0.4f}) {
            k.L(LampKind::Door, k.Rel(c, side, -0.6f), 0.12f, 0, 0.7f, 0.8f);
        }
    } else if (cu.indian) {
        for (const int i : {-1, 0, 1})
            k.L(LampKind::Clay, k.Rel(c, 0.3f * i, -0.6f), 0.06f);
    } else {
        k.L(LampKind::Door, k.Rel(c, 0, -0.48f), 0.25f);
        if (cu.euro) k.L(LampKind::TownWindow, k.Rel(c, 0, -0.46f), 0.62f, 0.3f, 0.8f, 1.6f);
    }
}

// Inside walls a house centre keeps 0.45 from the sides and the back and 0.55 from the front wall
// at y = 0.4. An open town may spill a little past its edges.
bool Layout::InTown(Vec2 q) const {
    if (cont) return std::abs(q.x) < xw - 0.45f && q.y > 0.95f && q.y < yBack - 0.45f;
    return std::abs(q.x) < 7.6f * g + 0.3f && q.y > 0.55f && q.y < yBack + 0.6f;
}

// Tests a house centre in plan units and records it on success; a refusal changes nothing. The
// caller must then build the house, as the spot is taken and counted.
bool Layout::TryHouse(Vec2 q) {
    if (!InTown(q) || !Free(q, 0.36f)) return false;
    for (const Vec2& other : placed) {
        const Vec2 d = other - q;
        // The square of 0.7, the least distance between two house centres.
        if (Dot(d, d) < 0.49f) return false;
    }
    // The centre and four points 0.3 around it must all be good ground, so that no house hangs
    // over the water.
    for (const Vec2& at :
         {q, q + Vec2(0.3f, 0), q - Vec2(0.3f, 0), q + Vec2(0, 0.3f), q - Vec2(0, 0.3f)}) {
        if (!k.Ok(at.x, at.y)) return false;
    }
    placed.push_back(q);
    return true;
}

// Takes one draw for a height of 0.5 to 0.82 of `hK`, raised near the plaza and lowered on the
// waterfront. For kind 3 at full density hK is 1.488, so a draw of 0.5 gives 0.98, or 1.13 by the
// plaza.
float Layout::Hz(Vec2 q) {
    const auto u = static_cast<float>(k.R.NextDouble());
    float h = hK * (0.5f + 0.32f * u);
    if (Distance(q, pc) < 3) h *= 1.15f;
    if (q.y < 2.3f && !cont) h *= 0.88f;
    return h;
}

// Builds one house in the town's style. The number of draws differs between styles, so each has to
// be a statement of its own to keep its order.
void Layout::House(Vec2 q, float ang, Vec2 toStreet, float h) {
    const Vec2 c = W(q);
    const auto u1 = static_cast<float>(k.R.NextDouble());
    const auto u2 = static_cast<float>(k.R.NextDouble());
    float w = 0.62f + 0.24f * u1;
    const float d = 0.55f + 0.15f * u2;
    float lampH = h;
    if (hs == 1) {
        const Color roof = k.Rf();
        const float lower = h / 2;
        k.BxR(c, w, d, lower, ang, Cc(0.8f, 0.74f, 0.6f), roof, Roof::Flat, 0);
        k.BxR(c, w + 0.1f, d + 0.1f, 0.035f, ang, beam, beam, Roof::Flat, 0, lower - 0.02f);
        // The upper storey is wider than the lower one and lifted by its height, so it juts out
        // over the beam at its foot.
        k.BxR(c, w + 0.08f, d + 0.08f, lower, ang, plaster, roof, Roof::Gable, 0.34f, lower);
        for (const int i : {-1, 0, 1}) {
            // Just in front of the upper wall, 0.005 clear of it, so the posts show; they are
            // spread along the front at a third of its width.
            const Vec2 at = c + toStreet * ((d + 0.09f) / 2 * k.s) +
                            Vec2(-toStreet.y, toStreet.x) * (w * i * 0.33f * k.s);
            k.BxR(at, 0.03f, 0.012f, 0.48f * h, ang, beam, beam, Roof::Flat, 0, lower);
        }
    } else if (hs == 2) {
        const auto u3 = static_cast<float>(k.R.NextDouble());
        const Color brick = bricks[k.R.Next(4)];
        const float nw = 0.44f + 0.08f * u3;
        const float H = 1.3f * h;
        // Turned by a quarter, the ridge runs away from the street and the narrow gable faces it.
        k.BxR(c, d + 0.12f, nw, H, ang + Pi / 2, brick, slate, Roof::Gable, 0.32f);
        for (int i = 0; i < 3; ++i) {
            // Three slabs of 0.86, 0.6 and 0.34 of the front's width, each 0.11 higher, make the
            // stepped gable.
            k.BxR(c + toStreet * ((d + 0.12f) / 2 * k.s), nw * (0.86f - 0.26f * i), 0.05f, 0.11f,
                  ang, brick, brick, Roof::Flat, 0, H + 0.11f * i);
        }
        // The windows are set out from these, so they must follow the narrower front and the
        // greater height.
        w = nw;
        lampH = H;
    } else {
        bool useRoof = true;
        // One house in five gets a dome-coloured pyramid for a roof, but only cultures with domes
        // spend a draw on the choice.
        if (k.domes) useRoof = k.R.NextDouble() >= 0.2;
        const auto z = static_cast<float>(k.R.NextDouble());
        const Color walls = z < stoneShare ? MB::Jit(stoneHouse, k.R, 0.05f) : k.Wl();
        if (useRoof) {
            const Color top = k.Rf();
            // `k.rk` is a plain number here and has to match the order of `MB::Roof`: flat, gable,
            // pyramid.
            k.BxR(c, w, d, k.tall * h, ang, walls, top, static_cast<Roof>(k.rk), k.rh);
        } else {
            k.BxR(c, w, d, k.tall * h, ang, walls, k.dome, Roof::Pyramid, 0.3f);
        }
    }
    k.Windows(c, w, d, lampH);
}

// Fills the town up to its target: first both sides of each street, then scattered spots for what
// is still missing.
void Layout::Houses() {
    const int target = HouseTarget[Min(kind, 3)];
    for (const std::vector<Vec2>& street : streets) {
        for (int i = 1; i < Count(street); ++i) {
            const Vec2 a = street[i - 1], b = street[i];
            const float L = Length(b - a);
            if (L < 0.3f) continue;
            const Vec2 way = W(b) - W(a);
            const float ang = std::atan2(way.y, way.x);
            if (!(L - 0.3f > 0.45f)) continue;
            const Vec2 u = (b - a) / L;
            const Vec2 n(-u.y, u.x);
            // Keeps clear of both ends of the segment, where streets meet. A length of 3 gives t =
            // 0.45, 1.37 and 2.29, so at most six houses.
            for (float t = 0.45f; t < L - 0.3f; t += 0.92f) {
                const Vec2 base = a + u * t;
                for (const float side : {-1.0f, 1.0f}) {
                    // Leaves only the loop over the two sides. The outer loops run on but come to
                    // this test before any draw, so the generator stands still.
                    if (Count(placed) >= target) break;
                    // Drawn before the spot is tested, so a refused house uses up a draw too.
                    const auto v = static_cast<float>(k.R.NextDouble());
                    const Vec2 q = base + n * ((0.8f + 0.1f * v) * side);
                    if (!TryHouse(q)) continue;
                    Vec2 toStreet = W(base) - W(q);
                    toStreet = Dot(toStreet, toStreet) > 0.000001f ? Normalized(toStreet) : -k.ty;
                    const float h = Hz(q);
                    House(q, ang, toStreet, h);
                }
            }
        }
    }
    const float xr = cont ? xw - 0.5f : 7.2f * g;
    const float yMin = cont ? 1.0f : 1.6f;
    // Eight tries for each house of the target, then the town stays smaller, as on a narrow site
    // with much water.
    for (int attempt = 0; attempt < target * 8 && Count(placed) < target; ++attempt) {
        const auto u1 = static_cast<float>(k.R.NextDouble());
        const auto u2 = static_cast<float>(k.R.NextDouble());
        const auto u3 = static_cast<float>(k.R.NextDouble());
        const Vec2 q((2 * u1 - 1) * xr, yMin + u2 * (yBack - 1.4f));
        // Thins the houses out from the plaza: every spot passes within 1.35 units, 65 in 100 at
        // 4.5, and 20 in 100 from 8.55 on.
        if (u3 > Clamp(1.15f - Distance(q, pc) / 9, 0.2f, 1.0f)) continue;
        if (!TryHouse(q)) continue;
        const auto v = static_cast<float>(k.R.NextDouble());
        // Houses off the streets stand up to 0.2 radians askew and face the shore.
        const float ang = k.rot + (v - 0.5f) * 0.4f;
        const float h = Hz(q);
        House(q, ang, -k.ty, h);
    }
}

// Plants an avenue along the main street of large dense towns and then loose trees outside the
// town.
void Layout::Trees() {
    const bool palms = cu.muslim || cu.sea || cu.indian;
    if (density >= 0.45f && kind >= 2) {
        for (float ly = cont ? 1.2f : 1.9f; ly < pc.y - pd / 2 - 0.2f; ly += 1.1f) {
            for (const float lx : {0.12f * g - 0.55f, 0.12f * g + 0.55f}) {
                const Vec2 at = k.W(lx, ly);
                if (Sk::Land(at)) TreeS(k.mb, at, k.Foot(at, 0.2f * su), k.R, palms, su * 0.2f);
            }
        }
    }
    // Kind 3 at full density wants 18 + 8 = 26 trees; after four tries for each the rest are left
    // out.
    const int n = OutskirtTrees[Min(kind, 3)] + RoundToInt(density * 8);
    for (int attempt = 0, standing = 0; attempt < 4 * n && standing < n; ++attempt) {
        const auto u1 = static_cast<float>(k.R.NextDouble());
        const auto u2 = static_cast<float>(k.R.NextDouble());
        const float lx = (xw + 3) * (2 * u1 - 1);
        const float ly = 0.8f + (yBack + 1.5f) * u2;
        // Refuses spots in the town and a margin round it, so the trees stand only at the sides
        // and behind.
        if (std::abs(lx) < xw + 0.9f && ly < yBack + 0.7f) continue;
        const Vec2 at = k.W(lx, ly);
        if (!LandB(at, 0.024f)) continue;
        TreeS(k.mb, at, k.Foot(at, 0.2f * su), k.R, cu.muslim, su * 0.3f);
        ++standing;
    }
}

void Layout::Lights() {
    // The flag in the kit keeps the light from being set twice; without a jetty it stands at the
    // frame's origin.
    if (k.lighthouse && !k.lighthouseDone) {
        k.L(LampKind::Lighthouse, jetty ? tip : k.W(0, 0), 1.6f);
        k.lighthouseDone = true;
    }
    if (CinematicSeaView && CineGlowK > 0 && k.lamps) {
        const Vec2 q = k.W(pc.x, pc.y + 1.2f);
        if (Sk::Land(q)) {
            k.L(LampKind::TownGlow, q, 1.3f, 0,
                CineGlowK * (cu.muslim ? 0.8f : 1) * (0.75f + 0.2f * kind), (xw + 1) * 0.7f);
        }
    }
}

}  // namespace

// Matches the port's id exactly, case included. Two ids share Japan, and an id not in the table
// has no signature.
Sig SigOf(std::string_view id) {
    struct Entry {
        std::string_view id;
        Sig sig;
    };
    static constexpr Entry Sigs[] = {
        {"lisboa", Sig::Lisbon},         {"sevilla", Sig::Seville},
        {"londres", Sig::London},        {"amsterdam", Sig::Amsterdam},
        {"amberes", Sig::Antwerp},       {"venezia", Sig::Venice},
        {"genova", Sig::Genoa},          {"constantinopla", Sig::Istanbul},
        {"alexandria", Sig::Alexandria}, {"goa", Sig::Goa},
        {"calicut", Sig::Calicut},       {"malaca", Sig::Malacca},
        {"hirado", Sig::Japan},          {"nagasaki", Sig::Japan}};
    for (const Entry& entry : Sigs) {
        if (entry.id == id) return entry.sig;
    }
    return Sig::None;
}

// Each call starts from a fresh `Layout`, so nothing carries over between towns but what the kit
// itself holds, its generator among it.
std::string BuildOrganic(Sk& k, const Site& site, const Culture& culture, const Streets& colours,
                         Facts& facts) {
    return Layout(k, site, culture, colours, facts).Build();
}

}  // namespace Korvane::Towns
