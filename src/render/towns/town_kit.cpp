/*
 * Lays out and draws a town in a frame of its own, lx along the shore and ly inland, in units of
 * `s`. W turns such a pair into a world point, shifted by the shore offsets that FitShore
 * measures, so FitShore has to run before rows can follow the coast. BoxAt, Cy and Slab hand
 * shapes to `mb`, houses and landmarks are built from these, and Slot and Magistrate also record
 * places. Colours and sizes come from the stream R, and the lamps' need from RL, so the order of
 * calls decides how a town looks.
 */
#include "render/towns/town_kit.h"

#include "core/maths.h"

#include <cmath>

namespace Korvane::Towns {
namespace {

using LampKind = NightLights::Kind;

constexpr float RowStep = 1.63f;    // from one row of the town to the next, inland
constexpr float TuckUnder = 0.05f;  // of a unit: walls reach this far into the ground

constexpr Color Col(float r, float g, float b) {
    return {r, g, b, 1};
}

}  // namespace

// Blends the four heights round the point. The grid has n_ cells a side and so n_ + 1 heights a
// row, stored row by row in y. Points outside take the edge's height. Capping i at n_ - 1 keeps
// the read at i + 1 inside: with n_ = 4 and u = 4, i is 3 and fu is 1. An empty patch gives 0.
float GroundPatch::At(Vec2 point) const {
    if (heights_.empty()) return 0;
    const Vec2 at = (point - origin_) / step_;
    const float u = Clamp(at.x, 0.0f, static_cast<float>(n_));
    const float v = Clamp(at.y, 0.0f, static_cast<float>(n_));
    const int i = Min(static_cast<int>(u), n_ - 1);
    const int j = Min(static_cast<int>(v), n_ - 1);
    const float fu = u - i;
    const float fv = v - j;
    const auto h = [&](int a, int b) { return heights_[(j + b) * (n_ + 1) + i + a]; };
    return Lerp(Lerp(h(0, 0), h(1, 0), fu), Lerp(h(0, 1), h(1, 1), fu), fv);
}

Vec2 Sk::W(float lx, float ly) const {
    return o + tx * (s * lx) + ty * (s * (ly + Off(lx)));
}

// The offsets are samples one Pitch apart, with lx = 0 at index OffN; lx = 1.5 Pitch falls halfway
// between samples OffN + 1 and OffN + 2. Beyond the ends the last sample holds.
float Sk::Off(float lx) const {
    const float a = lx / Pitch + OffN;
    if (a <= 0) return off.front();
    if (a >= 2 * OffN) return off.back();
    const int i = static_cast<int>(std::floor(a));
    return Lerp(off[i], off[i + 1], a - i);
}

// Finds the shore in each column by steps of half a unit. From land it walks seaward while the
// next step is still land, to -3 at most; from water it walks inland until it meets land or
// reaches 8. With land as far as -1.2 it stops at -1, the last step on land. The points are built
// from `o` and not with W, because W reads the very offsets being measured.
void Sk::FitShore() {
    std::array<float, 2 * OffN + 1> raw{};
    for (int i = 0; i <= 2 * OffN; ++i) {
        const Vec2 base = o + tx * ((i - OffN) * Pitch * s);
        float c = 0;
        if (Land(base)) {
            while (c > -3 && Land(base + ty * (s * (c - 0.5f))))
                c -= 0.5f;
        } else {
            c = 0.5f;
            while (c < 8 && !Land(base + ty * (s * c)))
                c += 0.5f;
        }
        raw[i] = c;
    }
    for (int i = 0; i <= 2 * OffN; ++i) {
        const float smooth = (2 * raw[i] + raw[Max(i - 1, 0)] + raw[Min(i + 1, 2 * OffN)]) / 4;
        // Smoothing may move a column inland but never seaward of the shore found. For raw values
        // 0, 2, 0 the middle smooths to 1 and stays 2, while a 0 beside the 2 becomes 0.5.
        off[i] = Max(raw[i], smooth);
    }
}

// Takes the lowest of five ground heights, the centre and four points at `radius`, and goes a
// little below it, so that walls on a slope leave no gap on the downhill side.
float Sk::Foot(Vec2 c, float radius) const {
    float lowest = G(c);
    for (const Vec2& side : {tx, ty, -tx, -ty})
        lowest = Min(lowest, G(c + side * radius));
    return lowest - TuckUnder * s;
}

// For things that may stand over water: one point of land among eight on the circle is enough.
bool Sk::Near(Vec2 c, float rU) const {
    if (Land(c)) return true;
    for (int i = 0; i < 8; ++i) {
        const float a = i * Pi / 4;
        if (Land(c + Vec2(std::cos(a), std::sin(a)) * (s * rU))) return true;
    }
    return false;
}

void Sk::Top(Vec2 c, float h) {
    if (tops) tops->push_back({c, h});
}

void Sk::Rec(PortElem e, Vec2 c, bool magistrate) {
    if (e != PortElem::None) slots.push_back({e, c, tx, ty, s, magistrate});
}

// Each lamp made takes the next value of lseed, so lamps differ, and without a list the seed stays
// put. The height goes in negated.
void Sk::L(LampKind lampKind, Vec2 at, float hU, float need, float strK, float radK) {
    if (!lamps) return;
    lamps->push_back(
        NightLights::Make(lampKind, {at, -(G(at) + s * hU)}, s, lseed++, need, strK, radK));
}

// A draw from 0 to 1, stretched by the share of lit windows: winShare 0.5 gives 0 to 2. The floor
// of 0.01 keeps a share of 0 from dividing by zero.
float Sk::Need() {
    return static_cast<float>(RL.NextDouble()) / Max(winShare, 0.01f);
}

void Sk::Windows(Vec2 c, float w, float d, float hU, bool always) {
    if (!lamps) return;
    // About one window per 0.45 of width: a front of 0.9 has two, at 0.225 either side of the
    // middle, and 1.67 has four.
    const int n = Clamp(RoundToInt(w / 0.45f), 1, 5);
    const float spacing = w / n;
    const std::array<float, 2> twoFloors{0.3f, 0.68f};
    const std::array<float, 1> oneFloor{0.4f};
    // The test is strict, so a house of exactly 0.7, as the tavern is, has one row.
    const std::span<const float> floors =
        hU > 0.7f ? std::span<const float>(twoFloors) : std::span<const float>(oneFloor);
    for (const float height : floors) {
        for (int j = 0; j < n; ++j) {
            const Vec2 at =
                c + tx * (s * spacing * (j - (n - 1) * 0.5f)) - ty * (s * (d / 2 + 0.03f));
            if (always) {
                // No Need here, so these windows leave RL where it was.
                L(LampKind::TavernWindow, at, height * hU);
            } else {
                L(LampKind::TownWindow, at, height * hU, Need());
            }
        }
    }
}

void Sk::DoorLamp(Vec2 c, float d, bool coffee) {
    const Vec2 at = c - ty * (s * (d / 2 + 0.08f));
    if (asian) {
        L(LampKind::Paper, at, 0.32f);
    } else if (coffee) {
        L(LampKind::Brazier, at, 0.12f);
    } else {
        L(LampKind::Door, at, 0.3f);
    }
}

// The sizes given to Windows and DoorLamp repeat those of the boxes in Slot; a building resized
// there needs the same change here, or its lamps float off the wall or sink into it.
void Sk::SlotLamps(PortElem e, Vec2 c) {
    if (!lamps) return;
    switch (e) {
        case PortElem::Market:
            if (kind < 1) break;
            for (const float side : {-0.62f, 0.62f}) {
                if (asian) {
                    L(LampKind::Paper, Rel(c, side, -0.45f), 0.35f);
                } else {
                    L(LampKind::Brazier, Rel(c, side, -0.45f), 0.14f);
                }
            }
            break;
        case PortElem::Pier:
            L(asian ? LampKind::Paper : LampKind::PierLantern, Rel(c, 0, -0.38f), 0.32f);
            break;
        case PortElem::Tavern:
            Windows(c, 0.9f, 0.75f, 0.7f, true);
            DoorLamp(c, 0.75f, muslimC);
            break;
        case PortElem::Shop:
            Windows(c, 0.75f, 0.7f, 0.55f);
            if (asian) DoorLamp(c, 0.7f, false);
            break;
        case PortElem::Yard: L(LampKind::YardFire, Rel(c, 0.4f, 0.1f), 0.1f); break;
        case PortElem::Bank: Windows(c, 0.9f, 0.8f, 0.95f); break;
        case PortElem::Guild: Windows(c, 1.0f, 0.8f, 0.85f); break;
        case PortElem::Palace:
            Windows(c, 1.67f, 1.0f, 1.0f);
            for (const float side : {-0.45f, 0.45f})
                L(LampKind::Torch, Rel(c, side, -0.62f), 0.35f);
            break;
        default: break;
    }
}

// The top is measured from the ground at the centre, while the walls reach down to Foot. With s =
// 1, ground 10 and foot 9.7, a box of h = 1 is made 1.3 high from 9.7, so its top is at 11. With a
// lift both ends rise by it. A roof that is not flat carries RoofTag in its colour's alpha, so an
// alpha passed in is lost.
void Sk::BoxAt(Vec2 c, float w, float d, float h, Color wall, Color top, MB::Roof kindOfRoof,
               float rhU, float lift) {
    if (kindOfRoof != MB::Roof::Flat) top = top.WithAlpha(MB::RoofTag);
    const float foot = Foot(c, 0.5f * s * Max(w, d));
    const float sunk = G(c) - foot;
    mb.House({.centre = c,
              .width = s * w,
              .depth = s * d,
              .height = s * h + sunk,
              .rotation = rot,
              .wall = wall,
              .roof = top,
              .roofKind = kindOfRoof,
              .roofHeight = s * rhU,
              .lift = s * lift + foot,
              .overhang = ov * s});
}

// BoxAt reads its rotation from `rot`, so the member is swapped for one call and put back; later
// parts of the town would be turned too otherwise.
void Sk::BxR(Vec2 c, float w, float d, float h, float r, Color wall, Color top, MB::Roof kindOfRoof,
             float rhU, float lift) {
    const float saved = std::exchange(rot, r);
    BoxAt(c, w, d, h, wall, top, kindOfRoof, rhU, lift);
    rot = saved;
}

void Sk::Dm(Vec2 c, float r, float h0, Color color, int n) {
    mb.Dome(c, s * r, Foot(c, s * r) + s * h0, color, n);
}

// A prism with a top radius of 0, turned by half a side: with n = 4 that is an eighth of a turn.
void Sk::Spire(Vec2 c, float r, float h0, float h1, Color color, int n) {
    Cy(c, n, r, h0, 0, h1, color, Pi / n);
}

// Each merlon stands in the middle of an equal share of the edge, at least two a side: a width of
// 1.2 gives six, at 0.1, 0.3 and 0.5 either side of the centre. `h` is the wall's height and is
// passed on as the lift.
void Sk::Battl(Vec2 c, float w, float d, float h, Color color) {
    const int nx = Max(2, RoundToInt(w / 0.2f));
    const int ny = Max(2, RoundToInt(d / 0.2f));
    for (int i = 0; i < nx; ++i) {
        const float lx = (i + 0.5f) * w / nx - w / 2;
        for (const float side : {-1.0f, 1.0f}) {
            BoxAt(c + tx * (s * lx) + ty * (s * side * d / 2), 0.07f, 0.06f, 0.08f, color, color,
                  MB::Roof::Flat, 0, h);
        }
    }
    for (int j = 0; j < ny; ++j) {
        const float ly = (j + 0.5f) * d / ny - d / 2;
        for (const float side : {-1.0f, 1.0f}) {
            BoxAt(c + tx * (s * side * w / 2) + ty * (s * ly), 0.06f, 0.07f, 0.08f, color, color,
                  MB::Roof::Flat, 0, h);
        }
    }
}

// The cloth reaches half of `len` along tx and tapers: for len = 1 it is 0.4 high at the pole and
// 0.34 at the tip.
void Sk::Banner(Vec2 c, float h0, float len, Color color) {
    Cy(c, 3, 0.018f, h0, 0.018f, h0 + len, MB::Col(0.18f, 0.15f, 0.12f));
    const float ground = G(c);
    const Vec2 tip = c + tx * (s * len / 2);
    const auto at = [&](Vec2 p, float h) { return MB::P(p, ground + s * h); };
    mb.Tri(at(c, h0 + len), at(tip, h0 + len - 0.04f), at(tip, 0.62f * len + h0), color);
    mb.Tri(at(c, h0 + len), at(tip, 0.62f * len + h0), at(c, 0.62f * len + h0 - 0.02f), color);
}

// Both heights count from Foot at the lower radius, so on a slope the whole shape sinks, whereas
// BoxAt keeps its top and only lengthens its walls.
void Sk::Cy(Vec2 c, int n, float r0, float h0, float r1, float h1, Color color, float rotAdd) {
    const float ground = Foot(c, s * r0);
    mb.Frustum(c, n, {s * r0, ground + s * h0}, {s * r1, ground + s * h1}, rot + rotAdd, color);
}

// Every corner takes its own ground height, so the sheet tilts with the slope. `h` is in world
// units, not multiplied by `s` as in BoxAt; Strip and the ribs do the same.
void Sk::Patch(Vec2 c, float w, float d, float h, Color color) {
    const Vec2 x = tx * (0.5f * w * s);
    const Vec2 y = ty * (0.5f * d * s);
    const auto at = [&](Vec2 p) { return MB::P(p, G(p) + h); };
    const Vec3 a = at(c - x - y), b = at(c + x - y), cc = at(c + x + y), dd = at(c - x + y);
    mb.Tri(a, b, cc, color);
    mb.Tri(a, cc, dd, color);
}

void Sk::Square(float lx, float ly, float w, float d, float h, Color color) {
    if (Ok(lx, ly)) Patch(W(lx, ly), w, d, h, color);
}

void Sk::Strip(Vec2 a, Vec2 b, Vec2 half, float h, Color color) {
    if (!Land(a) || !Land(b)) return;
    const auto at = [&](Vec2 p) { return MB::P(p, G(p) + h); };
    mb.Tri(at(a - half), at(b - half), at(b + half), color);
    mb.Tri(at(a - half), at(b + half), at(a + half), color);
}

// Each stretch is cut into pieces of at most 1.2 units, so a ribbon follows the ground, and Strip
// drops only the pieces that have an end in water. A stretch 3 units long gives three pieces.
// Points that nearly coincide are passed over, since `half` divides by the length. `wu` is in
// world units.
void Sk::Rib(std::span<const Vec2> points, float wu, float h, Color color) {
    for (int i = 1; i < Count(points); ++i) {
        const Vec2 a = W(points[i - 1].x, points[i - 1].y);
        const Vec2 b = W(points[i].x, points[i].y);
        const float length = Distance(a, b);
        if (length < 0.0001f) continue;
        const int n = Max(static_cast<int>(std::ceil(length / (1.2f * s))), 1);
        const Vec2 half = Vec2(-(b - a).y, (b - a).x) * (wu / 2 / length);
        for (int j = 0; j < n; ++j) {
            Strip(a + (b - a) * (static_cast<float>(j) / n),
                  a + (b - a) * (static_cast<float>(j + 1) / n), half, h, color);
        }
    }
}

// W is asked again at each cut, so the street bends with the shore offsets; one long strip would
// run straight across them. Max keeps n at 1 or more.
void Sk::RibX(float x0, float x1, float ly, float wu, float h, Color color) {
    const int n = Max(static_cast<int>(std::ceil((x1 - x0) / Pitch)), 1);
    for (int k = 0; k < n; ++k) {
        Strip(W(x0 + (x1 - x0) * k / n, ly), W(x0 + (x1 - x0) * (k + 1) / n, ly), ty * (wu / 2), h,
              color);
    }
}

void Sk::RibY(float lx, float y0, float y1, float wu, float h, Color color) {
    const int n = Max(static_cast<int>(std::ceil((y1 - y0) / RowStep)), 1);
    for (int k = 0; k < n; ++k) {
        Strip(W(lx, y0 + (y1 - y0) * k / n), W(lx, y0 + (y1 - y0) * (k + 1) / n), tx * (wu / 2), h,
              color);
    }
}

// The top is level, set by the higher end's ground, and the foot goes down to the lower end's, so
// a wall on a slope grows taller downhill. Two long sides and the top are drawn, with no end
// faces. `hw` and `h1` are in world units; the callers multiply by `s`.
void Sk::Slab(Vec2 a, Vec2 b, Vec2 nrm, float hw, float h1, Color side, Color top) {
    const float base = Min(Foot(a, hw), Foot(b, hw));
    const float crest = Max(G(a), G(b)) + h1;
    const auto low = [&](Vec2 p) { return MB::P(p, base); };
    const auto high = [&](Vec2 p) { return MB::P(p, crest); };
    const Vec2 a1 = a - nrm * hw, b1 = b - nrm * hw, a2 = a + nrm * hw, b2 = b + nrm * hw;
    for (const auto& [p, q] : {std::pair{a1, b1}, {a2, b2}}) {
        mb.Tri(low(p), low(q), high(q), side);
        mb.Tri(low(p), high(q), high(p), side);
    }
    mb.Tri(high(a1), high(b1), high(b2), top);
    mb.Tri(high(a1), high(b2), high(a2), top);
}

void Sk::SegWall(Vec2 a, Vec2 b, float thick, float hgt) {
    const Vec2 way = b - a;
    if (Dot(way, way) < 0.000001f) return;
    const Vec2 nrm = Normalized(Vec2(-way.y, way.x));
    const Color top = MB::Jit(stone, R, 0.04f);
    // One end on land is enough here, while WallX and WallY want both.
    if (Land(a) || Land(b)) Slab(a, b, nrm, thick * s / 2, hgt * s, stone, top);
}

void Sk::WallX(float x0, float x1, float ly, float thick, float hgt) {
    // Drawn once, before the loop, so a run has one shade, and R moves on even where no piece
    // finds land.
    const Color top = MB::Jit(stone, R, 0.04f);
    const int n = Max(static_cast<int>(std::ceil((x1 - x0) / Pitch)), 1);
    for (int k = 0; k < n; ++k) {
        const Vec2 a = W(x0 + (x1 - x0) * k / n, ly), b = W(x0 + (x1 - x0) * (k + 1) / n, ly);
        if (Land(a) && Land(b)) Slab(a, b, ty, thick * s / 2, hgt * s, stone, top);
    }
}

void Sk::WallY(float lx, float y0, float y1, float thick, float hgt) {
    const Color top = MB::Jit(stone, R, 0.04f);
    const int n = Max(static_cast<int>(std::ceil((y1 - y0) / RowStep)), 1);
    for (int k = 0; k < n; ++k) {
        const Vec2 a = W(lx, y0 + (y1 - y0) * k / n), b = W(lx, y0 + (y1 - y0) * (k + 1) / n);
        if (Land(a) && Land(b)) Slab(a, b, tx, thick * s / 2, hgt * s, stone, top);
    }
}

Color Sk::Wl() {
    const int pick = R.Next(static_cast<int>(walls.size()));
    return MB::Jit(walls[pick], R, 0.08f);
}

Color Sk::Rf() {
    const bool second = R.Next(2) == 1;
    return MB::Jit(second ? roof2 : roof, R, 0.1f);
}

// Where `domes` is set, about one house in five gets a low pyramid in the dome's colour. The wall
// is drawn before the roof in both branches, and a domed house draws no roof colour, so R advances
// by different amounts. Box and windows have to share the height tall * h.
void Sk::Hs(Vec2 c, float w, float d, float h) {
    Color top;
    MB::Roof roofKind = static_cast<MB::Roof>(rk);
    float roofHeight = rh;
    if (domes) {
        const double u = R.NextDouble();
        const Color wall = Wl();
        if (u < 0.2) {
            top = dome;
            roofKind = MB::Roof::Pyramid;
            roofHeight = 0.3f;
        } else {
            top = Rf();
        }
        BoxAt(c, w, d, tall * h, wall, top, roofKind, roofHeight);
    } else {
        const Color wall = Wl();
        top = Rf();
        BoxAt(c, w, d, tall * h, wall, top, roofKind, roofHeight);
    }
    Windows(c, w, d, tall * h);
}

void Sk::Block1(float lx, float ly, float w, float hK) {
    // Drawn before the test, so this number is spent even where no house fits.
    const auto u = static_cast<float>(R.NextDouble());
    if (Ok(lx, ly)) Hs(W(lx, ly), w, 0.9f, (0.35f * u + 0.5f) * hK);
}

bool Sk::HasLane(std::span<const float> lanes, float at) {
    for (const float lane : lanes) {
        if (std::abs(lane - at) <= 0.01f) return true;
    }
    return false;
}

// Walks the lots from -n to n, leaving out the two holes and the stretch s0 to s1. A lot may join
// the next one if that is open too and no lane runs between them, which `lanes` holds as i + 0.5.
// The draw for joining comes last in the condition, so it is taken only when the other tests pass.
void Sk::BlockRow(const Row& row) {
    const auto open = [&](int i) {
        return i != row.holeA && i != row.holeB && !(i >= row.s0 && i <= row.s1);
    };
    for (int i = -row.n; i <= row.n; ++i) {
        if (!open(i)) continue;
        if (R.NextDouble() > row.dens) continue;
        const auto v = static_cast<float>(R.NextDouble());
        float b = row.pitch - 0.34f;
        float lx = i * row.pitch;
        const int j = i + 1;
        const bool merged =
            j <= row.n && open(j) && !HasLane(row.lanes, i + 0.5f) && R.NextDouble() < 0.8;
        if (merged) {
            // The joined house is centred between the two lots and also fills the gap of 0.34
            // between them: with a pitch of 1.3 it is 2.26 wide, against 0.96 for one lot.
            lx = i * row.pitch + row.pitch / 2;
            b = 2 * row.pitch - 0.34f;
        }
        if (Ok(lx - 0.4f * b, row.ly) && Ok(lx + 0.4f * b, row.ly) && Ok(lx, row.ly + 0.4f)) {
            Hs(W(lx, row.ly), b, 0.9f, (0.35f * v + 0.5f) * row.hK);
        }
        // The next lot is used up, even when the joined house found no land.
        if (merged) ++i;
    }
}

void Sk::Turret(float lx, float ly) {
    if (Ok(lx, ly)) BoxAt(W(lx, ly), 0.5f, 0.5f, 0.85f, stone, stone, MB::Roof::Flat, 0);
}

void Sk::Tower(float lx, float ly) {
    if (!Ok(lx, ly)) {
        ++skipped;
        return;
    }
    const Vec2 q = W(lx, ly);
    BoxAt(q, 0.8f, 0.65f, 0.45f, stone, stone, MB::Roof::Flat, 0);
    BoxAt(q, 0.45f, 0.4f, 1.25f, stone, roof, MB::Roof::Pyramid, 0.3f);
    // The first tower or bastion to get here takes the town's only lighthouse lamp. Other towers
    // burn a fire when their ly is below 1, and those farther inland stay dark.
    if (lighthouse && !lighthouseDone) {
        L(LampKind::Lighthouse, q, 1.75f);
        lighthouseDone = true;
    } else if (ly < 1) {
        L(LampKind::TowerFire, q, 1.62f);
    }
}

void Sk::Ware(float lx, float ly) {
    if (!Ok(lx, ly)) return;
    BoxAt(W(lx, ly), 1.2f, 0.75f, 0.45f, MB::Col(0.8f, 0.72f, 0.58f), MB::Col(0.42f, 0.3f, 0.24f),
          MB::Roof::Gable, 0.3f);
}

void Sk::Convent(float lx, float ly) {
    if (!Ok(lx, ly)) {
        ++skipped;
        return;
    }
    const Vec2 q = W(lx, ly);
    const Color wall = MB::Col(0.9f, 0.87f, 0.8f);
    BoxAt(q, 1.4f, 0.7f, 0.6f, wall, roof, static_cast<MB::Roof>(rk), rh);
    BoxAt(Rel(q, 0.5f, 0.15f), 0.3f, 0.3f, 1.0f, wall, roof2, MB::Roof::Pyramid, 0.35f);
    Windows(q, 1.4f, 0.7f, 0.6f);
}

void Sk::Mill(float lx, float ly) {
    if (!Ok(lx, ly)) return;
    const Vec2 q = W(lx, ly);
    const float ground = Foot(q, 0.24f * s);
    mb.Frustum(q, 6, {0.24f * s, ground}, {0.18f * s, ground + 0.75f * s}, 0,
               MB::Col(0.9f, 0.88f, 0.82f));
    mb.Frustum(q, 6, {0.22f * s, ground + 0.75f * s}, {0, ground + s}, 0, wood);
    // The vanes turn on a point 0.26 seaward of the axis, clear of the body's base radius of 0.24.
    const Vec2 hub = q - ty * (0.26f * s);
    const float centre = ground + 0.78f * s;
    const auto vane = [&](Vec2 from, Vec2 to, float low, float high) {
        mb.Tri(MB::P(from, low), MB::P(to, low), MB::P(to, high), woodL);
        mb.Tri(MB::P(from, low), MB::P(to, high), MB::P(from, high), woodL);
    };
    vane(hub - tx * (0.55f * s), hub + tx * (0.55f * s), centre - 0.04f * s, centre + 0.04f * s);
    vane(hub - tx * (0.04f * s), hub + tx * (0.04f * s), centre - 0.55f * s, centre + 0.55f * s);
}

void Sk::Castle(float lx, float ly) {
    // The second try is one row towards the sea, where Magistrate and Slot move inland.
    if (!Ok(lx, ly)) ly -= RowStep;
    if (!Ok(lx, ly)) {
        ++skipped;
        return;
    }
    const Vec2 q = W(lx, ly);
    const Color c = MB::Jit(stone, R, 0.04f);
    BoxAt(q, 2.2f, 1.5f, 0.7f, c, Col(0.86f * c.r, 0.86f * c.g, 0.86f * c.b), MB::Roof::Flat, 0);
    BoxAt(Rel(q, 0, 0.15f), 1.0f, 0.8f, 1.25f, c, roof, MB::Roof::Pyramid, 0.4f);
    for (const float y : {-0.75f, 0.75f}) {
        for (const float x : {-1.1f, 1.1f}) {
            // The towers are centred on the corners of the 2.2 by 1.5 base, so a change to that
            // box has to move them too.
            const Vec2 at = Rel(q, x, y);
            const float ground = Foot(at, 0.3f * s);
            mb.Frustum(at, 6, {0.3f * s, ground}, {0.27f * s, ground + 1.1f * s}, 0, c);
            mb.Frustum(at, 6, {0.33f * s, ground + 1.1f * s}, {0, ground + 1.55f * s}, 0,
                       roof.WithAlpha(MB::RoofTag));
        }
    }
    for (const float x : {-0.3f, 0.3f})
        L(LampKind::Torch, Rel(q, x, -0.82f), 0.45f);
}

void Sk::Magistrate(float lx, float ly) {
    if (!Ok(lx, ly)) ly += 0.9f;
    if (!Ok(lx, ly)) {
        ++skipped;
        return;
    }
    const Vec2 q = W(lx, ly);
    Rec(PortElem::Palace, q, true);
    // The place is recorded by now, but with `lod1` neither the building nor its windows are
    // added.
    if (lod1) return;
    const Color wall = MB::Col(0.88f, 0.85f, 0.78f);
    BoxAt(q, 1.45f, 0.9f, 0.82f, wall, roof, MB::Roof::Pyramid, 0.28f);
    BoxAt(Rel(q, 0, 0.05f), 0.36f, 0.36f, 1.55f, wall, roof2, MB::Roof::Pyramid, 0.35f);
    Windows(q, 1.45f, 0.9f, 0.82f);
}

// Tries the spot given, then 0.9 and 1.8 further inland, before counting the place as skipped. The
// place is recorded where it ended up, ahead of any drawing. With `lod1` the body is left out for
// the elements Lod1Elem names, yet SlotLamps still runs, so their lamps are lit all the same.
void Sk::Slot(PortElem e, float lx, float ly, bool muslim) {
    if (!Ok(lx, ly)) ly += 0.9f;
    if (!Ok(lx, ly)) ly += 0.9f;
    if (!Ok(lx, ly)) {
        ++skipped;
        return;
    }
    const Vec2 q = W(lx, ly);
    Rec(e, q, false);
    const MB::Roof own = static_cast<MB::Roof>(rk);
    if (!(lod1 && Lod1Elem(e))) {
        switch (e) {
            case PortElem::Market:
                BoxAt(q, 1.05f, 0.75f, 0.32f, MB::Col(0.86f, 0.82f, 0.72f),
                      MB::Col(0.86f, 0.66f, 0.3f), MB::Roof::Pyramid, 0.22f);
                break;
            case PortElem::Pier: {
                // Wl goes into a local so that the wall's draws come before the roof's; as two
                // arguments their order would be open.
                const Color wall = Wl();
                BoxAt(q, 0.7f, 0.6f, 0.45f, wall, Rf(), own, rh);
                break;
            }
            case PortElem::Tavern: {
                const Color wall = Wl();
                BoxAt(q, 0.9f, 0.75f, 0.7f, wall, Rf(), own, rh);
                break;
            }
            case PortElem::Shop: {
                const Color wall = Wl();
                BoxAt(q, 0.75f, 0.7f, 0.55f, wall, Rf(), own, rh);
                break;
            }
            case PortElem::Yard:
                BoxAt(Rel(q, 0, 0.15f), 1.05f, 0.55f, 0.3f, wood, woodL, MB::Roof::Flat, 0);
                BoxAt(Rel(q, 0, -0.45f), 0.28f, 0.9f, 0.22f, MB::Col(0.32f, 0.22f, 0.14f),
                      MB::Col(0.62f, 0.5f, 0.34f), MB::Roof::Flat, 0);
                break;
            case PortElem::Bank:
                BoxAt(q, 0.9f, 0.8f, 0.95f, MB::Col(0.88f, 0.86f, 0.8f),
                      MB::Col(0.36f, 0.4f, 0.46f), MB::Roof::Pyramid, 0.25f);
                break;
            case PortElem::Guild: {
                const Color wall = Wl();
                BoxAt(q, 1.0f, 0.8f, 0.85f, wall, Rf(), own, rh);
                BoxAt(Rel(q, 0.35f, 0.2f), 0.3f, 0.3f, 1.5f, stone, roof, MB::Roof::Pyramid, 0.45f);
                break;
            }
            case PortElem::Palace: {
                const Color wall = MB::Col(0.93f, 0.88f, 0.76f);
                if (muslim) {
                    BoxAt(q, 1.67f, 1.0f, 1.0f, wall, wall, MB::Roof::Flat, 0);
                    // The dome starts from Foot plus the building's height, and Foot is never
                    // above the ground at the centre, so no gap opens over the flat roof.
                    mb.Dome(q, 0.42f * s, Foot(q, 0.8f * s) + s, dome, 6);
                    for (const float side : {-0.95f, 0.95f}) {
                        const Vec2 at = Rel(q, side, -0.4f);
                        const float ground = Foot(at, 0.12f * s);
                        mb.Frustum(at, 6, {0.12f * s, ground}, {0.09f * s, ground + 1.9f * s}, 0,
                                   wall);
                        mb.Frustum(at, 6, {0.11f * s, ground + 1.9f * s}, {0, ground + 2.4f * s}, 0,
                                   dome);
                    }
                } else {
                    const Color top = MB::Col(0.3f, 0.38f, 0.52f);
                    BoxAt(q, 1.67f, 1.0f, 1.0f, wall, top, MB::Roof::Gable, 0.35f);
                    BoxAt(q, 0.6f, 1.1f, 1.35f, wall, top, MB::Roof::Pyramid, 0.5f);
                    for (const float side : {-0.8f, 0.8f}) {
                        BoxAt(Rel(q, side, -0.42f), 0.3f, 0.3f, 1.6f, wall, top, MB::Roof::Pyramid,
                              0.6f);
                    }
                }
                break;
            }
            default:
                // Elements without a building of their own, None among them, become two small
                // houses side by side, each moved in depth by up to 0.15. Position and height are
                // drawn before Hs takes its colours.
                for (const float side : {-0.33f, 0.33f}) {
                    const auto u = static_cast<float>(R.NextDouble());
                    const auto v = static_cast<float>(R.NextDouble());
                    Hs(Rel(q, side, (u - 0.5f) * 0.3f), 0.5f, 0.55f, 0.25f * v + 0.5f);
                }
        }
    }
    SlotLamps(e, q);
}

}  // namespace Korvane::Towns
