/*
 * Decides when a moving ship leaves a new mark on the water and when old ones go, and gives the
 * shape of her hull and bow wave. Record and SpawnV2 first drop what is spent, even when she makes
 * no waves, then add a mark at the front if she has gone far enough. The lists therefore stay
 * ordered by age, which the pruning at the back relies on.
 */
#include "render/ships/wake_trail.h"

namespace Korvane {
namespace {

using T = WakeTuning;

// The budget may shrink between calls, so surplus marks go too. A mark more than a second in the
// future means that the clock was set back.
template <class Marks>
void DropSpent(Marks& marks, int most, double now) {
    while (!marks.empty() &&
           (Count(marks) > most || marks.back().Spent(now) >= 1 || marks.back().t0 > now + 1))
        marks.pop_back();
}

template <class Marks>
void Push(Marks& marks, int most, const typename Marks::value_type& mark) {
    // Room is made first, so the budget has to be at least 1.
    if (Count(marks) >= most) marks.pop_back();
    marks.push_front(mark);
}

// Marks are spread so that the budget lasts their life, and set closer in a turn.
template <class Marks>
bool Due(const Marks& marks, int most, float life, const WakeFrame& frame) {
    if (marks.empty()) return true;
    const double sailed = frame.pathS - marks.front().s;
    // With 20 marks, 9 seconds of life and speed 5, one falls due every 45 / 18 = 2.5 units,
    // unless 0.3 of her length is more.
    return sailed >= Max(0.3f * frame.L, life * frame.spd / Max(most - 2, 2)) ||
           (sailed >= 0.1f * frame.L && AngleBetween(marks.front().dir, frame.fwd) >= 5);
}

void SpawnCrest(std::deque<WakeTrail::Crest>& arm, float side, const WakeFrame& frame) {
    const int most = frame.budget.crests;
    DropSpent(arm, most, frame.now);
    if (frame.hArm <= 1e-6f || frame.armNow <= 0.002f || frame.spd <= 1e-6f) return;
    const float life = Max(T::CrestLifeK * frame.crestLife, 0.5f);
    const float spacing =
        Max(Max(life * frame.spd, 0.5f * frame.L) / Max(most - 2, 2), 0.1f * frame.L);
    if (!arm.empty() && frame.pathS - arm.front().s < spacing) return;
    // Its outward speed is hers times the tangent of Kelvin's angle, so crests spawned one after
    // another line up along that angle.
    Push(arm, most,
         {{frame.pos + Vec2d(frame.Shoulder(side)), frame.right * side, frame.pathS, frame.now,
           life, frame.armNow},
          WakeFrame::ArmSlope() * frame.spd,
          frame.hArm,
          frame.wArm});
}

}  // namespace

float WakeFrame::BowProf(float fromBow) const {
    // From 0.75 at the stem to full at 6% of the length, then down to 0 at 40%; 3% gives 0.875.
    if (fromBow < T::BowPeakT) return gBow * Lerp(0.75f, 1, fromBow / T::BowPeakT);
    return gBow * (1 - SmoothEdge(T::BowPeakT, T::BowShoulderT, fromBow));
}

Vec2 WakeFrame::HullPoint(float u, float side) const {
    return fwd * Lerp(aB, aF, (u + 1) / 2) + right * (side * hbW * hull->HullU(u));
}

Vec2 WakeFrame::HullNormal(float u, float side) const {
    if (std::abs(u) > 0.9999f) return fwd * Sign(u);
    const float ahead = Min(u + 0.012f, 1);
    const float astern = Max(u - 0.012f, -1);
    // The step is cut short near the ends, so the change is divided by the span really measured.
    const float narrowing = (hull->HullU(astern) - hull->HullU(ahead)) * hbW / (ahead - astern);
    return Normalized(fwd * narrowing + right * (side * (aF - aB) / 2));
}

void WakeTrail::Record(const WakeFrame& frame) {
    const int most = frame.budget.records;
    DropSpent(records, most, frame.now);
    // Distance limits the trail as well as age.
    while (!records.empty() && frame.pathS - records.back().s > T::MaxTrailL * frame.L)
        records.pop_back();
    if (Max(frame.trailAlpha, frame.armNow) <= 0.002f || !Due(records, most, frame.life, frame))
        return;
    Push(records, most,
         {{frame.pos, frame.fwd, frame.pathS, frame.now, frame.life, frame.trailAlpha},
          frame.armNow});
}

void WakeTrail::SpawnV2(const WakeFrame& frame) {
    SpawnCrest(crests[0], -1, frame);
    SpawnCrest(crests[1], 1, frame);

    const int most = frame.budget.slicks;
    DropSpent(slicks, most, frame.now);
    const float life = T::SlickLifeK * frame.crestLife;
    if (frame.slA <= 0.003f || !Due(slicks, most, life, frame)) return;
    Push(slicks, most,
         {{frame.pos + Vec2d(frame.SternPoint()), frame.fwd, frame.pathS, frame.now, life,
           frame.slA},
          frame.SlickWidth(),
          frame.sCells});
}

}  // namespace Korvane
