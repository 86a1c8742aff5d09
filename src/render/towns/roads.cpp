/*
 * Lays the road from a town to its dock and draws harbours at other points of the shore.
 * RoadPossible and Road both rest on Sample, so the question and the drawing judge the same points
 * by the same rule. The harbour functions borrow the town's kit: SubSk turns it to the new
 * stretch, FitShore is called next, then the parts are drawn, and the kit gets its old state back
 * on return. Points must therefore be taken from the kit while the SubSk still lives.
 */
#include "render/towns/roads.h"

#include "render/towns/signatures.h"

#include <cmath>
#include <utility>

namespace Korvane::Towns {
namespace {

using LampKind = NightLights::Kind;

// A road cut into `n` pieces has n + 1 points, with `land` in step with `points`. `last` is the
// index of the last point on land, and `u` the unit direction to the dock.
struct Samples {
    std::vector<Vec2> points;
    std::vector<bool> land;
    int last = -1;
    int n = 0;
    Vec2 u{0};
    float length = 0;
};

std::optional<Samples> Sample(Vec2 from, Vec2 dock) {
    const Vec2 d = dock - from;
    Samples samples;
    samples.length = Length(d);
    if (samples.length < RoadMin) return std::nullopt;
    samples.u = d / samples.length;
    // Rounding up keeps each piece at 3 units or less: a length of 10 gives 4 pieces of 2.5.
    samples.n = static_cast<int>(std::ceil(samples.length / 3));
    int count = 0;
    for (int i = 0; i <= samples.n; ++i) {
        const Vec2 point = from + samples.u * (samples.length * i / samples.n);
        const bool land = LandB(point, 0.004f);
        samples.points.push_back(point);
        samples.land.push_back(land);
        if (land) {
            ++count;
            samples.last = i;
        }
    }
    // At least half of the points must be on land: of 5 points, 2 are too few and 3 will do. The
    // second test refuses a road whose land ends at its first point, since it would have no piece
    // to draw.
    if (samples.n + 1 > 2 * count || samples.last < 1) return std::nullopt;
    return samples;
}

// Turns the kit to another stretch of the town's shore for as long as it lives; the lamps get
// seeds of their own, and the lighthouse is never the station's.
class SubSk {
public:
    SubSk(Sk& kit, Vec2 o, Vec2 u, bool keepTops)
        : k(kit),
          o(kit.o),
          tx(kit.tx),
          ty(kit.ty),
          rot(kit.rot),
          off(kit.off),
          lighthouse(kit.lighthouse),
          lseed(kit.lseed),
          skipped(kit.skipped) {
        if (!keepTops) tops = std::exchange(k.tops, std::nullopt);
        // Here `o` is the parameter, which hides the member of that name; the member keeps the
        // kit's old origin for the destructor.
        k.o = o;
        // The second axis points inland, against `u`. For a sea at (0, -1) the axes are (1, 0) and
        // (0, 1) and the rotation is 0.
        k.tx = {-u.y, u.x};
        k.ty = -u;
        k.rot = std::atan2(u.x, -u.y);
        k.lseed += 4096;
        k.skipped = 0;
        k.lighthouse = false;
    }
    ~SubSk() {
        const int own = k.skipped;
        k.o = o;
        k.tx = tx;
        k.ty = ty;
        k.rot = rot;
        // The constructor leaves the offsets alone, but they are saved too, so that a new fit to
        // this shore does not stay with the town.
        k.off = off;
        k.lighthouse = lighthouse;
        k.lseed = lseed;
        k.skipped = skipped + own;
        // Empty when the tops were kept or the kit had none; then the kit's own list stays as it
        // is.
        if (tops) k.tops = std::move(tops);
    }
    SubSk(const SubSk&) = delete;
    SubSk& operator=(const SubSk&) = delete;

private:
    Sk& k;
    Vec2 o, tx, ty;
    float rot;
    std::array<float, 2 * Sk::OffN + 1> off;
    bool lighthouse;
    std::uint32_t lseed;
    int skipped;
    std::optional<std::vector<Vec3>> tops;
};

float JettyLength(int kind) {
    return kind == 0 ? 2.2f : kind == 1 ? 3.0f : kind == 2 ? 3.8f : 4.5f;
}

// Gives the tip even when it falls on land, but then draws nothing and leaves `jetty` false. The
// deck reaches 0.2 inland of the shore: at length 3 it is 3.2 long about -1.4, from -3 to 0.2.
Station Jetty(Sk& k, int kind, float length) {
    Station station{k.W(0, -length), false};
    station.jetty = !LandB(station.tip, 0);
    if (station.jetty) {
        k.BoxAt(k.W(0, (0.2f - length) / 2), 0.45f, length + 0.2f, 0.12f, k.wood, k.woodL,
                MB::Roof::Flat, 0, 0.05f);
        if (kind >= 1) k.L(LampKind::Torch, k.W(0, 0.1f - length), 0.45f);
    }
    return station;
}

}  // namespace

bool RoadPossible(Vec2 from, Vec2 dock) {
    return Sample(from, dock).has_value();
}

int Road(Sk& k, Vec2 from, Vec2 dock, float wu, Color color) {
    const std::optional<Samples> samples = Sample(from, dock);
    if (!samples) return 0;
    const Vec2 m = Vec2(-samples->u.y, samples->u.x) * (wu / 2);
    const auto at = [&](Vec2 p, float h) { return MB::P(p, k.G(p) + h); };
    int pieces = 0;
    for (int j = 0; j < samples->last; ++j) {
        // A piece with either end in the water is left out, so an inlet breaks the road and the
        // count.
        if (!samples->land[j] || !samples->land[j + 1]) continue;
        const Vec2 a = samples->points[j], b = samples->points[j + 1];
        k.mb.Quad(at(a - m, 0.06f), at(b - m, 0.06f), at(b + m, 0.06f), at(a + m, 0.06f), color);
        ++pieces;
    }
    // A deck carries on from the last land point towards the dock, for 5 units at most. With
    // length 20, 7 pieces and `last` 5, 5.7 remain and 5 are built. It is not counted in the
    // result.
    if (samples->last < samples->n) {
        const Vec2 start = samples->points[samples->last];
        const float reach =
            Min(samples->length - samples->length * samples->last / samples->n, 5.0f);
        const Vec2 end = start + samples->u * reach;
        k.mb.Quad(at(start - m, 0.22f), at(end - m, 0.22f), at(end + m, 0.22f),
                  at(start + m, 0.22f), k.woodL);
    }
    return pieces;
}

Station HarborStation(Sk& k, Vec2 b, Vec2 u, int kind, bool muslim) {
    const SubSk sub(k, b, u, false);
    k.FitShore();
    k.Slot(PortElem::Pier, 0, 1, muslim);
    return Jetty(k, kind, JettyLength(kind));
}

Station HarborStationB(Sk& k, Vec2 b, Vec2 u, int kind, bool muslim, bool yard, bool oro,
                       Color cQuay) {
    const SubSk sub(k, b, u, true);
    k.FitShore();
    k.RibX(-2.3f, 1.8f, 0.3f, kind == 0 ? 0.8f : 1.1f, 0.1f, cQuay);
    k.Slot(PortElem::Pier, 0, 1, muslim);
    if (yard) k.Slot(PortElem::Yard, -1.55f, 1, muslim);
    if (oro) TorreDelOro(k, k.W(1.5f, 0.55f));
    return Jetty(k, kind, JettyLength(kind));
}

Vec2 HarborOutpost(Sk& k, Vec2 anchor, Vec2 dock, int kind, bool yard, bool muslim, Color cQuay,
                   float wq) {
    Vec2 v = anchor - dock;
    float a = Length(v);
    // An anchor on the dock has no direction, so a fixed one stands in and the division is
    // avoided.
    const Vec2 u = a > 0.01f ? v / a : Vec2(0, 1);
    a = Min(a, 40.0f);
    Vec2 c = dock;
    // Walks from the dock towards the anchor, half a unit at a time and at most 40 units, to the
    // first firm ground; if there is none, the dock itself is used.
    for (float t = 0; t < a; t += 0.5f) {
        if (LandB(dock + u * t, 0.012f)) {
            c = dock + u * t;
            break;
        }
    }
    const std::optional<SeaWay> sea = SeaDir(c);
    const Vec2 w = sea ? Vec2(std::cos(sea->angle), std::sin(sea->angle)) : -u;
    const float e = sea ? sea->dist : 1e9f;
    const SubSk sub(k, c + w * Min(e, 1.5f * k.s), w, false);
    k.FitShore();
    k.RibX(-3.796f, 3.796f, 0.3f, wq, 0.1f, cQuay);
    k.Slot(PortElem::Pier, 0, 1, muslim);
    if (yard) k.Slot(PortElem::Yard, -1.46f, 1, muslim);
    k.Tower(-2.92f, 0.9f);
    k.Ware(1.46f, 0.95f);
    if (kind >= 2) k.Ware(2.92f, 0.95f);
    Jetty(k, kind, kind == 0 ? 2.2f : kind == 1 ? 3.0f : 3.8f);
    // Worked out before `sub` is destroyed, so the point is measured in the turned frame, inland
    // of the new harbour.
    return k.W(0, 1.9f);
}

}  // namespace Korvane::Towns
