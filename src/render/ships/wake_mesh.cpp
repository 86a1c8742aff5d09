/*
 * Turns one frame of a wake and its trail into strips of vertices, placed relative to the ship so
 * that floats stay precise far from the origin. The collar is laid row by row from stations along
 * the hull; arms and trails first gather knots, which Ribbon smooths into a curve and sweeps with
 * a cross-section. In both cases each new row is joined to the one directly before it, so rows of
 * different strips must not be interleaved. The knots and stations are static scratch lists, so
 * two builds must not run at the same time.
 */
#include "render/ships/wake_mesh.h"

#include "engine/assets/mesh_data.h"
#include "render/ships/wake_trail.h"

#include <algorithm>

namespace Korvane {
namespace {

// The kinds of vertex.
constexpr float FlatFoam = 0;
// The kind travels in the green of the vertex colour. Rows are joined only to rows of their own
// kind, so it is never blended between two.
constexpr float Shadow = 0.3f;
constexpr float FlatArm = 0.6f;
constexpr float Ridge = 0.8f;
constexpr float Slick = 1;

using T = WakeTuning;

constexpr float CellPeriod = 1024;  // the foam's pattern repeats a whole number of times in it

struct Vertex {
    Vec2 at;
    float lift = 0, age = 0, kind = 0, foam = 0, alpha = 0;
    Vec2 slope;  // uphill
    Vec4 pattern;
};

// A control point of a ribbon.
struct Knot {
    Vec2 at;
    // The age is the share of life spent, from 0 to 1, while the seconds are its true age. A zero
    // `outward` means that the ribbon may lie either way round.
    float halfWidth = 0, alpha = 0, age = 0, foam = 0, height = 0, along = 0, seconds = 0;
    Vec2 outward;
};

// One vertex of a cross-section. Its x is in half widths, and height, alpha and foam are shares of
// the knot's own. The slope is the rise for one half width, before scaling by the knot's height.
struct Column {
    float x, height, alpha, foam, slope;
};

// The slopes come from the neighbouring columns: at the crest (0.5 - 0.55) / (0.4 + 0.45) =
// -0.05882. Whoever changes a height or an x has to work them out again.
constexpr Column RidgeProfile[] = {{-1, 0, 0, 0.5f, 1},
                                   {-0.45f, 0.55f, 1, 1, 1},
                                   {0, 1, 1, 1, -0.05882f},
                                   {0.4f, 0.5f, 1, 1, -1},
                                   {1, 0, 0, 0.5f, -0.83333f}};
constexpr Column SlickProfile[] = {{-1, 0, 1, 0.5f, 0},
                                   {-0.5f, 0, 1, 1, 0},
                                   {0, 0, 1, 1, 0},
                                   {0.5f, 0, 1, 1, 0},
                                   {1, 0, 1, 0.5f, 0}};
constexpr Column FlatArmProfile[] = {{-1, 0, 0, 0, 0}, {0, 0, 1, 1, 0}, {1, 0, 0, 0, 0}};
// Two bright streaks with thinner foam between them, fading to nothing at both edges.
constexpr Column FlatTrailProfile[] = {{-1, 0, 0, 0, 0},
                                       {-0.5f, 0, 0.9f, 1, 0},
                                       {0, 0, 0.75f, 0.4f, 0},
                                       {0.5f, 0, 0.9f, 1, 0},
                                       {1, 0, 0, 0, 0}};

// The collar at one place along the hull.
struct Station {
    // From -1 at the stern to 1 at the bow.
    float u;
    Vec2 at, normal;
    float bow;  // the bow wave's share there
    float width, alpha;
};

// The place is left out, as Ribbon takes it from the spline. The rest is blended linearly, so
// widths and alphas cannot overshoot the values of their knots.
Knot Between(const Knot& from, const Knot& to, float t) {
    Knot knot{.outward = Lerp(from.outward, to.outward, t)};
    for (const auto field : {&Knot::halfWidth, &Knot::alpha, &Knot::age, &Knot::foam, &Knot::height,
                             &Knot::along, &Knot::seconds}) {
        knot.*field = Lerp(from.*field, to.*field, t);
    }
    return knot;
}

class Builder {
public:
    Builder(MeshData& target, const WakeFrame& wakeFrame, const WakeLook& wakeLook)
        : mesh(target), frame(wakeFrame), look(wakeLook) {}

    void Collar();
    void Arm(const std::deque<WakeTrail::Crest>& crests, float side);
    void SlickTrail(const std::deque<WakeTrail::Slick>& slicks);
    void FlatArmOf(const std::deque<WakeTrail::Rec>& records, float side);
    void FlatTrail(const std::deque<WakeTrail::Rec>& records);

private:
    void Add(const Vertex& vertex);
    // Joins the last `columns` vertices to as many before them.
    void JoinRow(int columns);
    Station StationAt(int index, float fadeIn) const;
    void RaisedRow(const Station& station);
    void FlatRow(const Station& station);
    void LeadIn(float side);
    // Sweeps a profile along the knots, and forgets them.
    // A flat ribbon starts along `startHint`, one with waves along its first leg.
    void Ribbon(float kind, std::span<const Column> profile, int subdivisions,
                std::optional<Vec2> startHint = std::nullopt);
    void CrossSection(const Knot& knot, Vec2 across, float kind, std::span<const Column> profile);
    Vec2 Local(Vec2d place) const { return Vec2(place - frame.pos); }

    // Shared by all builders so that their memory is reused from wake to wake. Ribbon leaves
    // `knots` empty even when it draws nothing, and the next ribbon relies on that.
    static inline std::vector<Knot> knots;
    static inline std::vector<Station> stations;

    MeshData& mesh;
    const WakeFrame& frame;
    const WakeLook& look;
};

void Builder::Add(const Vertex& vertex) {
    // Up is towards negative z, hence the signs of the lift and of the normal. The normal is not
    // of unit length.
    mesh.positions.emplace_back(vertex.at, -vertex.lift);
    mesh.normals.emplace_back(-vertex.slope, -1);
    mesh.colors.emplace_back(Clamp01(vertex.age), vertex.kind, Clamp01(vertex.foam),
                             Clamp01(vertex.alpha));
    mesh.uv0.push_back(vertex.pattern);
}

void Builder::JoinRow(int columns) {
    // With 15 vertices in rows of 5, `here` runs from 10 to 13 and the first quad is 5, 6, 11, 10.
    // The row before must have the same number of columns.
    const uint32_t end = mesh.positions.size();
    for (uint32_t here = end - columns; here + 1 < end; ++here)
        mesh.AddQuad(here - columns, here - columns + 1, here + 1, here);
}

// They run up the port side and down the starboard.
Station Builder::StationAt(int index, float fadeIn) const {
    const float side = Sign(index - frame.budget.side);
    // With 8 stations a side, index 0 is the stern, 4 amidships, 8 the bow and 16 the stern again.
    // The cosine sets the stations closer together towards both ends, where the hull curves most.
    const float u = -std::cos(index * Pi / frame.budget.side);
    const float fromBow = (1 - u) / 2;
    const float bow = frame.BowProf(fromBow);
    // Ripples are full at the bow and gone a quarter of the length behind it.
    const float ripple = frame.rippleA * (1 - Smooth01(4 * fromBow));
    // The rim swells and shrinks by a fifth at the default tuning. The phase shifts along the hull
    // and between the sides, so they do not pulse together. The sine is taken in double, as a
    // float would lose the phase after a long run.
    const float lapping =
        1 + T::RimLapK * static_cast<float>(std::sin(1.3 * frame.now + 5 * u + 1.7 * side));
    const Vec2 normal = frame.HullNormal(u, side);
    return {
        u,
        frame.HullPoint(u, side) + normal * frame.eps,
        normal,
        bow,
        frame.wBow * bow + frame.wRim * lapping + ripple * T::RippleWM * frame.K,
        Min(fadeIn * (ripple + frame.rimA + bow * (T::BowA + 0.25f * T::BowHitK * frame.bowHit)),
            0.92f)};
}

void Builder::RaisedRow(const Station& station) {
    constexpr std::array Out = {0.0f, 0.28f, 0.55f, 0.8f, 1.0f};
    constexpr std::array Height = {0.8f, 1.0f, 0.55f, 0.18f, 0.0f};
    // A coordinate for the pattern with its 0 on the crest, negative towards the hull and 1 at the
    // outer edge.
    constexpr std::array Across = {-0.25f, 0.0f, 0.45f, 0.78f, 1.0f};
    constexpr std::array Alpha = {1.0f, 0.95f, 1.0f, 0.55f, 0.0f};
    const std::array foam = {0.9f, 1.0f, 0.45f * station.bow, 0.12f * station.bow, 0.0f};
    const float crest = frame.hBow * station.bow;
    for (int column = 0; column < Count(Out); ++column) {
        const int inner = Max(column - 1, 0);
        const int outer = Min(column + 1, Count(Out) - 1);
        // The rise between the neighbouring columns over their distance; the end columns use
        // themselves as the missing neighbour. Column 1 gets (0.55 - 0.8) / 0.55 = -0.45 of crest
        // over width. The width has to be above 0.
        const float slope =
            crest * (Height[outer] - Height[inner]) / (station.width * (Out[outer] - Out[inner]));
        Add({station.at + station.normal * (Out[column] * station.width),
             Height[column] * crest,
             column < 2 ? 0.3f - 0.3f * station.bow : 0.5f,
             Ridge,
             Lerp(0.45f, 1, station.bow) * foam[column],
             station.alpha * Alpha[column],
             station.normal * slope,
             {4 * station.u, Across[column], 0, Clamp01(4 * crest / frame.K) * Height[column]}});
    }
}

void Builder::FlatRow(const Station& station) {
    const auto [u, at, normal, bow, width, alpha] = station;
    const float crest = frame.hBow * bow;
    Add({at, 0.6f * crest, 0.35f - 0.3f * bow, FlatFoam, 0.3f + 0.5f * bow, alpha});
    Add({at + normal * (0.35f * width), crest, 0.3f - 0.3f * bow, FlatFoam, 0.25f + 0.6f * bow,
         0.9f * alpha});
    Add({at + normal * width, 0, 0.5f, FlatFoam});
}

void Builder::Collar() {
    // At the default tuning the collar fades in from 20 to 60 pixels, so it does not pop up as she
    // comes nearer.
    const float fadeIn = SmoothEdge(T::HullPx, 3 * T::HullPx, look.pixels);
    stations.clear();
    for (int index = 0; index <= 2 * frame.budget.side; ++index) {
        const Station& station = stations.emplace_back(StationAt(index, fadeIn));
        look.waves ? RaisedRow(station) : FlatRow(station);
        // The counts must match the vertices that RaisedRow and FlatRow add.
        if (index > 0) JoinRow(look.waves ? 5 : 3);
    }
    if (T::ContactShadowA <= 0 || stations.size() < 2) return;
    const float shade = Min(Lerp(0.6f, 1, frame.gBow) * fadeIn * T::ContactShadowA, 0.6f);
    // The shadow needs its own pass over the kept stations, because JoinRow reaches only the row
    // directly before.
    for (const Station& station : stations) {
        // Over the after part of the hull the width shrinks to 0, which draws the shadow in to the
        // hull at the stern.
        const float width = station.width * (1 - SmoothEdge(0.55f, 1, (1 - station.u) / 2));
        Add({.at = station.at + station.normal * (0.8f * width), .kind = Shadow, .alpha = shade});
        Add({.at = station.at + station.normal * (width + 0.5f * frame.K * T::ContactShadowW),
             .kind = Shadow});
        if (&station != &stations.front()) JoinRow(2);
    }
}

void Builder::CrossSection(const Knot& knot, Vec2 across, float kind,
                           std::span<const Column> profile) {
    // Keeps the slope and the division below finite for a ribbon without width.
    const float halfWidth = Max(knot.halfWidth, 1e-6f);
    // Full from a height of 0.15 metres; 0.06 metres gives 0.4. A slick sends its half width in
    // foam cells instead, the same unit as its `along`.
    const float steepness = Clamp01(knot.height / (0.15f * frame.K));
    for (const Column& column : profile) {
        Add({knot.at + across * (halfWidth * column.x),
             knot.height * column.height,
             knot.age,
             kind,
             knot.foam * column.foam,
             knot.alpha * column.alpha,
             across * (knot.height * column.slope / halfWidth),
             {knot.along, column.x, knot.seconds,
              kind == Slick ? halfWidth / frame.cellLen : steepness * column.height}});
    }
}

void Builder::Ribbon(float kind, std::span<const Column> profile, int subdivisions,
                     std::optional<Vec2> startHint) {
    const int last = Count(knots) - 1;
    const bool seen =
        std::ranges::any_of(knots, [](const Knot& knot) { return knot.alpha > 0.004f; });
    // The flat arms ask for one subdivision fewer than the budget, which may come to 0.
    const int steps = Max(subdivisions, 1);
    const Vec2 firstLeg = last > 0 ? Normalized(knots[1].at - knots[0].at) : Vec2(0);
    Vec2 direction = startHint ? *startHint : firstLeg != Vec2(0) ? firstLeg : Vec2(0, 1);
    for (int sample = 0; seen && last > 0 && sample <= steps * last; ++sample) {
        // The last sample stays on the last leg with t = 1. With 4 knots and 2 steps, samples 0 to
        // 6 are drawn, and sample 6 is leg 2 at (6 - 4) / 2 = 1.
        const int index = Min(sample / steps, last - 1);
        const float t = static_cast<float>(sample - steps * index) / steps;
        // A Catmull-Rom spline.
        const Vec2 p0 = knots[Max(index - 1, 0)].at, p1 = knots[index].at;
        // At the ends, the end knot stands in for the neighbour that is missing.
        const Vec2 p2 = knots[index + 1].at, p3 = knots[Min(index + 2, last)].at;
        const Vec2 linear = p2 - p0;
        const Vec2 square = 2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3;
        const Vec2 cube = 3.0f * (p1 - p2) + p3 - p0;
        // Twice the true derivative, which does not matter as only its direction is used.
        Vec2 tangent = linear + (2.0f * square + 3.0f * cube * t) * t;
        // Where the curve stands still the leg's direction serves, and where two knots coincide
        // the direction of the sample before is kept.
        if (LengthSquared(tangent) < 1e-12f) tangent = p2 - p1;
        if (LengthSquared(tangent) >= 1e-12f) direction = Normalized(tangent);

        Knot knot = Between(knots[index], knots[index + 1], t);
        knot.at = p1 + (linear + (square + cube * t) * t) * (t / 2);
        const Vec2 across(direction.y, -direction.x);
        const bool hinted = LengthSquared(knot.outward) > 1e-6f;
        // Flipped where needed so that the column at x = 1 lies outwards. Otherwise the uneven
        // ridge would be mirrored on one of the two arms.
        CrossSection(knot, hinted && Dot(across, knot.outward) < 0 ? -across : across, kind,
                     profile);
        if (sample > 0) JoinRow(Count(profile));
    }
    knots.clear();
}

float CrestAlpha(float strength) {
    return Min(T::CrestAK * strength, 0.95f);
}

// An arm grows out of the bow wave.
void Builder::LeadIn(float side) {
    // With the default tuning the shoulder lies at 0.275 of the length from the bow and the peak
    // at 0.09, so the three points fall at 0.09, 0.152 and 0.213. The shoulder itself is left to
    // Arm, which adds it next.
    const float shoulder = (1 - T::ArmShoulderU) / 2;
    const float peak = Min(1.5f * T::BowPeakT, 0.8f * shoulder);
    for (int lead = 0; lead < T::ArmLead; ++lead) {
        const float t = static_cast<float>(lead) / T::ArmLead;
        const float fromBow = Lerp(peak, shoulder, t);
        const float bow = frame.BowProf(fromBow);
        const float collar = bow * frame.wBow + frame.wRim;
        const Vec2 normal = frame.HullNormal(1 - 2 * fromBow, side);
        // The first point has the height of the bow wave but no alpha, so the arm emerges from the
        // collar without a visible start.
        knots.push_back({.at = frame.HullPoint(1 - 2 * fromBow, side) +
                               normal * (collar * SmoothLerp(0.3f, 0.8f, t) + frame.eps),
                         .halfWidth = SmoothLerp(0.55f * collar, frame.wArm, t),
                         .alpha = std::pow(t, 1.5f) * CrestAlpha(frame.armNow),
                         .foam = 1,
                         .height = SmoothLerp(bow * frame.hBow, frame.hArm, t),
                         .outward = normal});
    }
}

void Builder::Arm(const std::deque<WakeTrail::Crest>& crests, float side) {
    if (frame.gBow > 0.01f && frame.armNow > 0.004f) LeadIn(side);
    // The arm as it is now at the hull, so that the ribbon stays attached to her between two
    // spawned crests.
    knots.push_back({frame.Shoulder(side), frame.wArm, CrestAlpha(frame.armNow), 0, 1, frame.hArm,
                     0, 0, frame.right * side});
    const int beforeCrests = Count(knots);
    for (const WakeTrail::Crest& crest : crests) {
        const float spent = crest.Spent(frame.now);
        const float age = crest.Age(frame.now);
        // The place is worked out from the age, and the stored crest never changes. At speed 2 and
        // half way through a life of 10 seconds, it has run 2 * 5 * (1 - 0.3 * 0.5) = 8.5 units.
        knots.push_back(
            {Local(crest.p) + crest.dir * (crest.speed * age * (1 - T::CrestSlowK * spent)),
             crest.w0 * (1 + T::CrestSpreadK * spent),
             std::pow(1 - spent, 1.2f) * CrestAlpha(crest.alpha), spent,
             1 - Smooth01(spent / T::CrestFoamAge),
             crest.h0 * std::exp(-T::CrestDecay * spent) * (1 - SmoothEdge(0.7f, 1, spent)), 0, age,
             crest.dir});
        // The first spent crest is still added, with no alpha, so that the ribbon fades out
        // towards it.
        if (spent >= 1) break;
    }
    // When the list ends on a crest that still shows, its end is softened. Two crests are needed,
    // so that the shoulder's knot is not dimmed.
    if (Count(knots) >= beforeCrests + 2 && knots.back().alpha > 0) {
        knots.back().alpha = 0;
        knots.back().height *= 0.4f;
        knots.end()[-2].alpha *= 0.6f;
    }
    Ribbon(Ridge, RidgeProfile, frame.budget.subdivisions);
}

void Builder::SlickTrail(const std::deque<WakeTrail::Slick>& slicks) {
    // Whole periods are taken off in double before the cast: 5000 cells become 904. All knots lose
    // the same amount, so the pattern stays continuous and does not jump when the offset changes.
    const double wrapped = std::floor(frame.sCells / CellPeriod) * CellPeriod;
    knots.push_back({frame.SternPoint(), frame.SlickWidth(), frame.slA, 0, 1, 0,
                     static_cast<float>(frame.sCells - wrapped)});
    for (const WakeTrail::Slick& slick : slicks) {
        const float spent = slick.Spent(frame.now);
        // It widens fast by half a half beam in the first 15% of its life, then steadily, to 2.1
        // half beams more at the end.
        const float spread = (0.5f * Smooth01(spent / 0.15f) + T::SlickGrowK * spent) * frame.hbW;
        knots.push_back({Local(slick.p),
                         Min(slick.w0 + spread, 1.3f * T::TrailMaxHalfK * Max(frame.hbW, 1e-4f)),
                         slick.alpha * std::pow(1 - spent, 1.2f), spent,
                         1 - Smooth01(spent / 0.14f), 0, static_cast<float>(slick.sC - wrapped),
                         slick.Age(frame.now)});
        if (spent >= 1) break;
    }
    Ribbon(Slick, SlickProfile, frame.budget.subdivisions);
}

void Builder::FlatArmOf(const std::deque<WakeTrail::Rec>& records, float side) {
    const auto add = [&](const WakeTrail::Rec& record) {
        const float sailed = frame.pathS - record.s;
        const float spent = record.Spent(frame.now);
        const bool gone = spent >= 1 || sailed > T::ArmMaxL * frame.L;
        const Vec2 out = Vec2(record.dir.y, -record.dir.x) * side;
        // The arm is not stored but derived from her track: it stands farther out by the tangent
        // of Kelvin's angle, about 3.5 units for 10 sailed.
        knots.push_back({Local(record.p) + record.dir * frame.aS +
                             out * (frame.off0 + WakeFrame::ArmSlope() * sailed),
                         frame.wFlatArm + T::ArmGrowK / 2 * sailed,
                         gone ? 0
                              : record.arm * std::pow(1 - spent, 1.5f) *
                                    SmoothLerp(0.5f, 1, sailed / (0.3f * frame.L)),
                         spent});
        return !gone;
    };
    // A record made up for this moment, so that the arm begins at her and not at the last stored
    // place.
    add({{frame.pos, frame.fwd, frame.pathS, frame.now, 1}, frame.armNow});
    for (const WakeTrail::Rec& record : records) {
        if (!add(record)) break;
    }
    Ribbon(FlatArm, FlatArmProfile, frame.budget.subdivisions - 1, frame.fwd);
}

void Builder::FlatTrail(const std::deque<WakeTrail::Rec>& records) {
    const float boil = Max(T::TrailBoilL * frame.L, 1e-4f);
    // Takes a Mark, as the strength of the arm plays no part here.
    const auto add = [&](const WakeTrail::Mark& record) {
        const float sailed = frame.pathS - record.s;
        const float spent = record.Spent(frame.now);
        // A strip a little wider than the stern at first, growing with the way sailed and quickly
        // over the first 1.5 lengths. The cap below stops it at 2.6 half beams.
        const float width = Max(frame.eps + frame.wRim, 0.3f * frame.hbW) +
                            T::TrailSpread * sailed +
                            0.6f * frame.hbW * Smooth01(sailed / (1.5f * frame.L));
        knots.push_back(
            {Local(record.p) + record.dir * (frame.aB - 0.1f * frame.K),
             Min(width, T::TrailMaxHalfK * Max(frame.hbW, 1e-4f)),
             Min(record.alpha * std::pow(1 - spent, 1.3f) * SmoothLerp(1.5f, 1, sailed / boil),
                 0.92f),
             Lerp(0.15f, 1, spent), SmoothLerp(0.6f, 0, sailed / (2 * boil))});
        return spent < 1;
    };
    add({frame.pos, frame.fwd, frame.pathS, frame.now, 1, frame.trailAlpha});
    for (const WakeTrail::Rec& record : records) {
        if (!add(record)) break;
    }
    Ribbon(FlatFoam, FlatTrailProfile, frame.budget.subdivisions, -frame.fwd);
}

}  // namespace

// The look must match how the trail is filled: waves read the crests and slicks of SpawnV2, flat
// ribbons the records of Record. A ship 10 pixels long gets arms and a trail but no collar. The
// old mesh is cleared in any case.
void BuildWakeMesh(MeshData& mesh, const WakeFrame& frame, const WakeTrail& trail,
                   const WakeLook& look) {
    mesh.Clear();
    Builder builder(mesh, frame, look);
    if (look.collar && look.pixels >= T::HullPx) builder.Collar();
    for (int arm = 0; arm < 2 && look.pixels >= T::ArmPx; ++arm) {
        const float side = arm == 0 ? -1 : 1;
        look.waves ? builder.Arm(trail.crests[arm], side) : builder.FlatArmOf(trail.records, side);
    }
    look.waves ? builder.SlickTrail(trail.slicks) : builder.FlatTrail(trail.records);
}

}  // namespace Korvane
