// What stands on the harbour's ground: the stone quay with its stairs, bollards, lanterns and
// goods, the piers and the slipway, the terrace walls, the town itself and the trees of the hills.
// The port's kind and its set of buildings decide how much there is.
#include "core/maths.h"
#include "model/port_data.h"
#include "render/harbour/harbour_scene.h"
#include "render/harbour/port_development.h"
#include "render/towns/port_city.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Korvane::PortHarbor {
namespace {

// Lays out the port's ground from the shared scene.L: its kind, quay half-length qh, town depth
// and width, and whether it has side piers or a slipway. The quay front lies near y 0, piers run
// out to negative y and the town climbs to positive y. BuildQuay refills scene.busy with the spots
// its objects take. BuildTown hands one reserved list from the main buildings to the landmarks and
// lastly to Houses, which fills what is left, so that order matters. Random draws come from seeds
// made of stable text, so the same layout gives the same picture again.
constexpr Color StoneC{0.66f, 0.62f, 0.55f, 1};
constexpr Color StoneL{0.8f, 0.77f, 0.7f, 1};
constexpr Color StoneWet{0.3f, 0.3f, 0.24f, 1};
constexpr Color WoodD{0.28f, 0.19f, 0.11f, 1};
constexpr Color Trunk{0.33f, 0.24f, 0.15f, 1};
constexpr Color PalmTrunk{0.42f, 0.32f, 0.2f, 1};
constexpr Color Foliage{0.2f, 0.38f, 0.17f, 1};

struct Stairs {
    float west = 0, east = 0;
    int steps = 4;
};

// With only the main pier, the stairs stand halfway between the middle and each quay end. With
// side piers they stand outside those, and not symmetrically: qh 100 and sideX 60 give west -80
// and east 74.
Stairs StairsOf(const Layout& L) {
    if (!L.twoSide) return {-L.qh / 2, L.qh / 2, L.kind > 0 ? 7 : 4};
    return {-(L.sideX + (L.qh - L.sideX) / 2), L.sideX + 0.35f * (L.qh - L.sideX), 7};
}

// Nested boxes make the flight: box k reaches 0.45 further out than the last and has a lower top,
// so only its outer strip shows as a tread. The last top ends at -0.4. With quayH 2 and 4 steps
// the tops are 1.4, 0.8, 0.2 and -0.4.
void Stair(Br& b, float s, int steps, Color stone) {
    const Layout& L = scene.L;
    for (int k = 1; k <= steps; ++k) {
        const float next = L.quayH - (L.quayH + 0.4f) * (k + 1) / steps;
        // The contact height is the top of the next tread, as long as that tread exists and rises
        // above 0.05. In the example above, k = 1 gets 0.8, k = 2 gets 0.2 and k = 3 gets none.
        b.contactH = DetailV2 && k < steps && next > 0.05f ? next : NotSet;
        b.Box(s - 1.6f, -0.3f - 0.45f * k, -3, s + 1.6f, -0.3f,
              L.quayH - (L.quayH + 0.4f) * k / steps, stone, Br::Mul(StoneL, 0.95f));
    }
    // The caller goes on using this brush, so the contact height must not leak into its later
    // shapes.
    b.contactH = NotSet;
}

bool BesideAPier(float x) {
    const Layout& L = scene.L;
    return std::abs(x) < L.mainHw + 2 ||
           (L.twoSide && std::abs(std::abs(x) - L.sideX) < L.sideHw + 2);
}

bool Has(std::span<const PortElem> set, PortElem e) {
    return std::ranges::find(set, e) != set.end();
}

// Rows stand 24 apart and each is 8 % of townHalfX narrower per side than the one before. A cell
// is dropped when its rectangle cuts a reserved one; the comparisons are strict, so touching edges
// are allowed. Houses are not added to the list, since the step of v + 1.6 already keeps
// neighbours apart.
void Houses(MB& mb, int rows, int seed, float r0, std::vector<Reserved>& reserved) {
    const Layout& L = scene.L;
    const float v = L.kind == 0 ? 12 : 13;
    for (int i = 0; i < rows; ++i) {
        const float half = (1 - 0.08f * i) * L.townHalfX;
        const float front = r0 + 24 * i;
        for (float x = v / 2 - half; x <= half - v / 2; x += v + 1.6f) {
            const bool overlaps = std::ranges::any_of(reserved, [&](const Reserved& r) {
                return x - v / 2 < r.x + r.w && r.x < x + v / 2 && front < r.y + r.d &&
                       r.y < front + 0.8f * v;
            });
            if (overlaps) continue;
            // The seed depends on the row and the position, not on a running count, so reserving
            // one more plot leaves the other houses as they were.
            const int cellSeed = SeedPlus(seed, 977 * i + RoundToInt(3 * x));
            // Both tested bits are clear in about one seed of four, which leaves gaps between the
            // houses of the smallest kind.
            if (L.kind == 0 && (cellSeed & 24) == 0) continue;
            Br b = Brush(mb, x, front + 0.4f * v, Ground(x, front), v);
            PortCity::Plinth(b, -0.5f, -0.4f, 0.5f, 0.4f, 0.3f, scene.style);
            HouseCell(b, cellSeed, i < 2, i < 3);
        }
    }
}

enum class Tree { Cypress, Broadleaf, Palm };

}  // namespace

void BuildQuay(MB& mb) {
    const Layout& L = scene.L;
    Br b = Brush(mb, 0, 0, 0, 1);
    const Color stone = L.kind == 0 ? Color{0.58f, 0.55f, 0.5f, 1} : StoneC;
    b.tag = Br::TagStone;
    b.Box(-L.qh, -0.3f, -3, L.qh, L.apron, L.quayH, stone, Br::Mul(stone, 1.04f));
    b.Box(-L.qh, -0.32f, -0.25f, L.qh, -0.28f, 0.35f, StoneWet);
    if (L.kind > 0) {
        b.Box(-L.qh - 0.15f, -0.45f, L.quayH - 0.25f, L.qh + 0.15f, 0.7f, L.quayH + 0.1f, StoneL);
    }
    const Stairs stairs = StairsOf(L);
    Stair(b, stairs.west, stairs.steps, stone);
    Stair(b, stairs.east, stairs.steps, stone);
    b.tag = 1;

    // Cleared before the first object is set, so that a rebuild does not keep the spots of the old
    // quay. Each entry is x, y and a reach that grows with the object.
    scene.busy.clear();
    b.tag = Br::TagWood;
    for (float x = 6 - L.qh; x <= L.qh - 6; x += 11) {
        if (BesideAPier(x) || std::abs(x - stairs.west) < 2.5f ||
            std::abs(x - stairs.east) < 2.5f) {
            continue;
        }
        b.Ring(x, 0.35f, 0.24f, L.quayH, 0.24f, L.quayH + 0.62f, 8, WoodD, 0.3f);
        b.Cyl(x, 0.35f, 0.3f, L.quayH + 0.62f, L.quayH + 0.72f, WoodD, 8);
        scene.busy.push_back({x, 0.35f, 0.35f});
    }
    b.tag = 1;
    for (float x = 14 - L.qh; x <= L.qh - 14; x += 30) {
        LanternPost(b, x, L.apron - 2.5f, L.quayH, false, TruncToInt(7 * x));
        scene.busy.push_back({x, L.apron - 2.5f, 1.2f});
    }
    // Seeded by the rounded half-length alone: two quays of equal length start from the same
    // draws.
    Random random(StableSeed("quay" + std::to_string(RoundToInt(L.qh))));
    const int piles = L.kind == 0 ? 3 : 2 * L.kind + 4;
    for (int i = 0; i < piles; ++i) {
        float x = L.qh * (1.7f * static_cast<float>(random.NextDouble()) - 0.85f);
        if (std::abs(x) < L.mainHw + 4) x += 10;
        // Keeps the piles between y 3 and 4 short of the apron's inner edge.
        const float y = 3 + (L.apron - 7) * static_cast<float>(random.NextDouble());
        GoodsPile(b, x, y, L.quayH, random, 3, 2.6f);
        scene.busy.push_back({x, y, 3.6f});
    }
    if (DetailV2) DockProps(b, stairs.west, stairs.east);
}

void BuildPiers(MB& mb) {
    const Layout& L = scene.L;
    Br b = Brush(mb, 0, 0, 0, 1);
    Pier(b, 0, L.mainHw, L.mainLen, 1);
    if (L.twoSide) {
        Pier(b, L.sideX, L.sideHw, L.sideLen, 2);
        Pier(b, -L.sideX, L.sideHw, L.sideLen, 3);
    }
    // The pier's spot lies 6 inside its outer end, since the pier runs towards negative y.
    scene.elemPos[PortElem::Pier] = {0, 6 - L.mainLen, 7, 14};
    if (L.hasSlip) Slipway(b);
}

void BuildTerraceWalls(MB& mb) {
    if (!geo.terraced) return;
    const Layout& L = scene.L;
    Br b = Brush(mb, 0, 0, 0, 1);
    b.tag = Br::TagStone;
    const Color wall = Br::Mul(StoneC, 0.88f);
    for (int j = 1; j <= L.tRows; ++j) {
        const float w = TerraceWallY(j);
        // Relies on TerraceWallY growing with j, because the first wall beyond the town ends the
        // loop.
        if (w > L.townDepth + 8) break;
        for (const float side : {-1.0f, 1.0f}) {
            const float inner = StreetHalf * side, outer = (L.townHalfX + 8) * side;
            const float middle = (inner + outer) / 2;
            // The ground is measured half a unit before and behind the wall line, at the middle of
            // each half only. Where it rises less than 0.4 there, that half gets no wall. The wall
            // starts 0.5 below the lower ground and ends 0.75 above the upper one.
            const float lower = NearGround(middle, w - 0.5f);
            const float upper = NearGround(middle, w + 0.5f);
            if (upper - lower < 0.4f) continue;
            // On the side of -1 the outer end has the smaller x, so the ends are put in order for
            // Box.
            const float x0 = Min(inner, outer), x1 = Max(inner, outer);
            b.Box(x0, w - 0.7f, lower - 0.5f, x1, w + 0.05f, upper + 0.75f, wall, StoneL);
            b.Box(x0, w - 0.78f, upper + 0.62f, x1, w - 0.62f, upper + 0.8f, StoneL);
        }
    }
    b.tag = 1;
}

void BuildTown(MB& mb, const PortData& port) {
    const Layout& L = scene.L;
    const std::span<const PortElem> set =
        PortDevelopment::SetFor(port.type, PortDevelopment::LevelOf(port));
    // One row for each 24 of depth behind the apron and a margin of 6. A townDepth of 100 and an
    // apron of 20 give 74 / 24, rounded to 3 rows.
    const int rows = RoundToInt((L.townDepth - L.apron - 6) / 24);
    const int d = StableSeed(port.id);
    std::vector<Reserved> reserved;
    const float r0 = L.apron + 6;
    const float f = L.kind == 0 ? 16 : 20;

    // Plots in units of f, nearest the middle first. The index advances only when a building is
    // placed, so a missing one leaves no gap: without a market the tavern takes -1.15.
    constexpr std::array<float, 4> Places{-1.15f, 1.15f, -2.35f, 2.35f};
    int place = 0;
    for (const PortElem e : {PortElem::Market, PortElem::Tavern, PortElem::Shop, PortElem::Guild}) {
        if (!Has(set, e)) continue;
        PlaceMain(mb, e, Places[place] * f, r0, f, SeedPlus(d, 31 * place), reserved);
        ++place;
    }
    // The condition asks for room for a plot of width f centred at 3.55 f: with f = 20 the town
    // must reach beyond 81.
    if (L.kind > 0 && L.townHalfX > f / 2 + 3.55f * f) {
        for (const float x : {-3.55f * f, 3.55f * f})
            PlaceLook(mb, "warehouse", x, r0, f, SeedPlus(d, 77), reserved, PortElem::None);
    }
    if (L.hasSlip) {
        PlaceLook(mb, "warehouse", L.slipX, L.slipY1 + 1.5f, 14, SeedPlus(d, 55), reserved,
                  PortElem::None);
    }
    // Needs a row behind the front one. The row is 1 or 2 by kind, but no further than the last:
    // kind 3 with 2 rows uses row 1.
    if (Has(set, PortElem::Palace) && rows > 1) {
        const int m = L.kind >= 2 ? 2 : 1;
        PlaceMain(mb, PortElem::Palace, 0, r0 + 24 * Min(rows - 1, m), 1.5f * f, SeedPlus(d, 101),
                  reserved);
    }
    struct Church {
        const char* kind;
        float back, size;
    };
    // Indexed by kind, which must therefore stay within 0 to 3. The middle number brings the
    // church forward from the last row's front.
    constexpr std::array<Church, 4> Churches{
        {{"chapel", 0, 14}, {"church", 12, 24}, {"church", 12, 30}, {"cathedral", 12, 30}}};
    const Church& church = Churches[L.kind];
    Landmark(mb, church.kind, -0.42f * L.townHalfX, r0 + 24 * (rows - 1) - church.back, church.size,
             reserved);
    if (L.kind >= 2) {
        Landmark(mb, "castle", 0.62f * L.townHalfX, r0 + 24 * (rows - 1) + 6, L.kind == 2 ? 34 : 42,
                 reserved);
    }
    if (L.kind >= 1) Landmark(mb, "tower", 7 - L.qh, 2, 11, reserved);
    // Keeps the street free through the whole depth. It must be in the list before Houses reads
    // it.
    reserved.push_back({-StreetHalf, L.apron, 2 * StreetHalf, L.townDepth});
    Houses(mb, rows, d, r0, reserved);
}

void BuildTrees(MB& mb, const PortData& port) {
    const Layout& L = scene.L;
    const std::string& c = scene.cultureId;
    const bool palms = c == "arab" || c == "indian" || c == "southeast_asian";
    const bool cypresses = c == "portuguese" || c == "spanish" || c == "italian" || c == "ottoman";
    Br b = Brush(mb, 0, 0, 0, 1);
    Random random(StableSeed(port.id + "|trees"));
    // This counts attempts, not trees: a rejected spot is not replaced. Accepted trees draw more
    // numbers than rejected ones, so a change to any test below also moves the trees that follow.
    for (int attempt = 0; attempt < 90 + 40 * L.kind; ++attempt) {
        const auto a = static_cast<float>(random.NextDouble());
        const auto bDraw = static_cast<float>(random.NextDouble());
        const float x = (L.qh + 520) * (2 * a - 1), y = L.apron + 10 + 620 * bDraw;
        if (InTown(x, y) || y - ShoreY(x) < 12) continue;
        const float h0 = Ground(x, y);
        if (h0 < 0.5f || h0 > 90) continue;
        const float size = 0.8f + 0.6f * static_cast<float>(random.NextDouble());
        const Color leaves = MB::Jit(Foliage, random, 0.25f);
        Tree tree = palms ? Tree::Palm : Tree::Broadleaf;
        // The extra number is drawn only for the cypress cultures, as && stops early otherwise.
        // About 55 % of their trees become cypresses and the rest stay broadleaf.
        if (cypresses && random.NextDouble() < 0.55) tree = Tree::Cypress;
        switch (tree) {
            case Tree::Cypress:
                b.Cyl(x, y, 0.2f * size, h0, h0 + 0.8f, Trunk, 4);
                b.Frus(x, y, size, h0 + 0.6f, 0, h0 + 9 * size, 7, Br::Mul(leaves, 0.85f), 0.3f);
                break;
            case Tree::Broadleaf:
                // The crown hides the trunk's top from a camera that always looks down.
                b.Ring(x, y, 0.25f * size, h0, 0.25f * size, h0 + 1.8f * size, 5, Trunk, 0.3f);
                b.Blob(x, y, h0 + 4.2f * size, 2.8f * size, leaves, 7);
                break;
            case Tree::Palm:
                b.Cyl(x, y, 0.22f * size, h0, h0 + 7 * size, PalmTrunk, 5);
                b.Frus(x, y, 2.6f * size, h0 + 7 * size, 0.3f * size, h0 + 7.8f * size, 7, leaves,
                       0.3f);
                break;
        }
    }
}

}  // namespace Korvane::PortHarbor
