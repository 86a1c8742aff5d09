/*
 * Turns the sea and the wind into a ship's heave, pitch, roll and heel, one time step per call.
 * Ride fades the waves in or out, samples the water under the hull, caps the motion or lets
 * springs chase it, and may then hold the ship within a room set by her draught. When she follows
 * the waves, Rock has to store the surface before Follow and KeptInWater read it. WindHeel works
 * apart from this, with an eased heel and a wobble of its own.
 */
#include "render/ships/ship_motion.h"

#include "core/easing.h"
#include "map/sea/sea_waves.h"
#include "map/ship_scale.h"
#include "render/ships/hull_physics.h"

namespace Korvane {

using namespace ShipMotion;

namespace {

constexpr float ShortestPeriod = 0.3f;

Attitude FlatLimit() {
    return {MaxHeave, MaxPitchDeg, MaxRollDeg};
}

Attitude FollowLimit() {
    return {FollowMaxHeave, FollowMaxDeg, FollowMaxDeg};
}

Attitude Damping() {
    return {HeaveDamp, PitchDamp, RollDamp};
}

Attitude SmoothDamping() {
    return {HeaveDamp, SmoothPitchDamp, SmoothRollDamp};
}

using Limiter = float (*)(float value, float limit);

float HardCap(float value, float limit) {
    return Clamp(value, -limit, limit);
}

// Leaves values up to 70% of the limit untouched and bends the rest so that they near the limit
// without passing it. With a limit of 10, 7 stays 7 and 10 becomes about 9.3. A limit of zero or
// less returns before the division.
float SoftCap(float value, float limit) {
    if (limit <= 0) return 0;
    const float over = std::abs(value) / limit - 0.7f;
    return over <= 0 ? value : Sign(value) * limit * (0.7f + 0.3f * std::tanh(over / 0.3f));
}

Attitude Limited(Attitude value, Attitude limit, Limiter cap = HardCap) {
    return {cap(value.heave, limit.heave), cap(value.pitch, limit.pitch),
            cap(value.roll, limit.roll)};
}

float SlopeDegrees(float slope) {
    return std::atan(slope) * RadToDeg;
}

Attitude Gained(Attitude sea, float share, float seaRating) {
    const float gain = share * (1.15f - 0.4f * Clamp01(seaRating));
    return {gain * HeaveK * sea.heave, gain * PitchK * sea.pitch, gain * RollK * sea.roll};
}

Attitude SeaAtFourPoints(const Afloat& ship) {
    const auto height = [&](Vec2 offset) { return SeaWaves::HeightAt(ship.position + offset); };
    const Vec2 abeam = Vec2(ship.forward.y, -ship.forward.x) * (0.9f * ship.halfB);
    const float bow = height(ship.forward * (0.8f * ship.bowD));
    const float stern = height(ship.forward * (-0.8f * ship.sternD));
    const float right = height(abeam);
    const float left = height(-abeam);
    return {(bow + stern + right + left) / 4,
            std::atan2(bow - stern, 0.8f * (ship.bowD + ship.sternD)) * RadToDeg,
            std::atan2(right - left, 1.8f * ship.halfB) * RadToDeg};
}

// The plane that best fits five points along the keel.
Attitude SeaAlongKeel(const Afloat& ship, const HullBody& hull) {
    const float reach = 0.45f * hull.HullLenM * ship.mSc;
    Attitude sum;
    for (const float along : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) {
        const auto [height, slope] = SeaWaves::Sample(
            ship.position + ship.forward * (hull.hullMidY * ship.mSc + along * reach));
        sum.heave += height;
        sum.pitch += along * height;
        sum.roll += Cross(slope, ship.forward);
    }
    // A least-squares slope: the squares of the five steps add up to 2.5. On a slope of 0.1 with a
    // reach of 10 the heights run from -1 to 1, their weighted sum is 2.5, and 2.5 / 25 gives back
    // 0.1.
    return {sum.heave / 5, SlopeDegrees(sum.pitch / (2.5f * reach)), SlopeDegrees(sum.roll / 5)};
}

// Waves much shorter than the hull pass under it unfelt.
float Response(float length) {
    return SmoothEdge(0.45f, 1.1f, SeaWaves::Lam(0) / Max(length, 0.01f));
}

}  // namespace

float WaveRide::Spring::Step(float target, float period, float damping, float seconds) {
    const float rate = TwoPi / Max(period, ShortestPeriod);
    // Splitting the time keeps each step short against the swing: a period of 2 s over 0.1 s takes
    // 2 steps. The cap of 8 bounds the work.
    const int steps = Clamp(CeilToInt(4 * rate * seconds), 1, 8);
    for (int step = 0; step < steps; ++step) {
        // The velocity goes first and the value then uses the new one; with both taken from the
        // old state, the swing would gain energy.
        velocity +=
            seconds / steps * (Square(rate) * (target - value) - 2 * damping * rate * velocity);
        value += seconds / steps * velocity;
    }
    return value;
}

Attitude WaveRide::Ride(const Afloat& ship, const HullBody& hull, bool onWaves, float seconds) {
    const bool riding = onWaves && WavesEnabled && ship.bowD > 0.01f && SeaWaves::Active() &&
                        SeaWaves::NearView(ship.position);
    // A full fade takes about 0.83 s, so a ship entering or leaving the waves doesn't jump. The
    // springs are stopped only once the share is exactly 0.
    waveK = MoveTowards(waveK, riding ? 1 : 0, 1.2f * seconds);
    if (waveK == 0) {
        Stop();
        return {};
    }
    followNow = HullRock && FollowWave3D && SeaWaves::RealOn();
    // The springs are given at most 0.1 s, so that one long frame can't throw them.
    Attitude attitude =
        HullRock ? Rock(ship, hull, Min(seconds, 0.1f))
                 : Limited(Gained(SeaAtFourPoints(ship), waveK, ship.seaRating), FlatLimit());
    if (!SeaWaves::Physical) attitude.heave *= ShipScale::WorldModelK;
    return HeaveFix ? KeptInWater(attitude, ship, hull) : attitude;
}

Attitude WaveRide::Rock(const Afloat& ship, const HullBody& hull, float seconds) {
    const Attitude sea = SeaAlongKeel(ship, hull);
    const float lengthwise = Response(hull.HullLenM * ship.mSc);
    const Attitude felt{lengthwise * sea.heave, lengthwise * sea.pitch,
                        Response(3 * hull.HullBeamM * ship.mSc) * sea.roll};
    // Follow aims at this surface and KeptInWater measures from it. Its heave comes from the raw
    // sea, not the felt one, so it keeps to the water's height in short waves too.
    surface = {FollowHeaveK * waveK * sea.heave, waveK * felt.pitch, waveK * felt.roll};
    if (followNow && PitchSmooth) return Follow(ship, hull, seconds);

    const Attitude target = Gained(felt, waveK, ship.seaRating);
    const Attitude damping = Damping();
    const Attitude rocked{heave.Step(target.heave, hull.PitchPeriod, damping.heave, seconds),
                          pitch.Step(target.pitch, hull.PitchPeriod, damping.pitch, seconds),
                          roll.Step(target.roll, hull.RollPeriod, damping.roll, seconds)};
    return followNow ? Follow(ship, hull, seconds) : Limited(rocked, FlatLimit());
}

Attitude WaveRide::Follow(const Afloat& ship, const HullBody& hull, float seconds) {
    const float breaking = BreakWaves ? Clamp01(1.6f * ship.speedShare) : 0;
    Attitude target{surface.heave * Lerp(1, BreakHeaveK, breaking),
                    surface.pitch * Lerp(1, BreakPitchK, breaking), surface.roll};
    float pitchPeriod = hull.PitchPeriod;
    if (PitchSmooth) {
        // The target is capped here and the springs' result again below, since a spring can
        // overshoot a target that is within the limit.
        target = Limited(target, FollowLimit(), SoftCap);
        pitchPeriod *= 1 + SmoothHeavyK * InverseLerp(0.8f, 1.25f, hull.HullK);
    }
    const Attitude damping = PitchSmooth ? SmoothDamping() : Damping();
    return Limited(
        {heave.Step(target.heave, hull.PitchPeriod * FollowHeavePeriodK, damping.heave, seconds),
         pitch.Step(target.pitch, pitchPeriod, damping.pitch, seconds),
         roll.Step(target.roll, hull.RollPeriod, damping.roll, seconds)},
        FollowLimit(), PitchSmooth ? SoftCap : HardCap);
}

Attitude WaveRide::KeptInWater(Attitude attitude, const Afloat& ship, const HullBody& hull) const {
    const bool drawn = HullBody::DrawnDraught && hull.DrawnDraughtM > 0;
    // A hull with no rated draught is taken to draw a quarter of her beam.
    const float rated = hull.DraughtFullM * ship.mSc;
    const float draught = drawn       ? ship.mSc * hull.DrawnDraughtM
                          : rated > 0 ? rated
                                      : Max(0.05f, ship.halfB) / 2;
    const float length = Max(ship.bowD + ship.sternD, 0.1f);
    Vec2 shares = !drawn      ? Vec2(HeaveDraughtShare, EndLiftShare)
                  : followNow ? Vec2(FollowHeaveShare, FollowEndShare)
                              : Vec2(DrawnHeaveShare, DrawnEndLiftShare);
    if (followNow && SmallBoost > 0) {
        // Dividing by mSc brings the length back to metres. The boost is whole up to SmallLenM0
        // and fades out for longer hulls; it raises the heave share in full and the end share by
        // half as much.
        const float small =
            1 - Clamp01((length / ship.mSc - SmallLenM0) / Max(1.0f, SmallLenM1 - SmallLenM0));
        shares *= 1.0f + Vec2(1, 0.5f) * SmallBoost * small;
    }
    const auto angleAt = [&](float arm) {
        // The tilt that lifts the end of the arm by draught * shares.y: a lift of 1 on an arm of
        // 10 gives about 5.7 degrees. The clamp keeps a short arm within what asin accepts.
        return std::asin(Clamp01(draught * shares.y / arm)) * RadToDeg;
    };
    Attitude room{draught * shares.x, angleAt(length / 2), angleAt(Max(ship.halfB, 0.05f))};
    if (!followNow) return Limited(attitude, room);

    // When following, the room is measured from the water's surface instead of from level, so a
    // ship may climb a tall wave and still stay close to it.
    Attitude off{attitude.heave - surface.heave, attitude.pitch - surface.pitch,
                 attitude.roll - surface.roll};
    if (PitchSmooth) {
        const auto dig = [](float offset) { return BreakWaves && offset < 0 ? BreakDigK : 1; };
        // SoftCap answers 0 for a limit of zero, so these floors keep a little movement for a hull
        // with hardly any room.
        room = {Max(room.heave, 1e-4f) * dig(off.heave), Max(room.pitch, 0.5f) * dig(off.pitch),
                Max(room.roll, 0.5f)};
    }
    off = Limited(off, room, PitchSmooth ? SoftCap : HardCap);
    return {surface.heave + off.heave, surface.pitch + off.pitch, surface.roll + off.roll};
}

float WindHeel::Heel(ShipWind wind, float drive, float stiffness, float rollPeriod, float waveShare,
                     float seconds) {
    if (!HeelEnabled) return 0;
    const float abeam = std::sin(wind.relDeg * DegToRad);
    const float pressure = std::pow(Clamp01(wind.strength / 0.6f), 1.3f);
    // With the wind 30 degrees off the bow the factors give 0.5 * 0.75 = 0.375 of the heel it
    // would cause from abeam. The sign of the sine picks the side.
    const float steady =
        abeam * pressure * MaxHeelDeg * stiffness * (0.5f + 0.5f * std::abs(abeam));
    Ease(heelNow, drive * steady, 1.4f, seconds);

    const float rate = HullRock ? TwoPi / Max(rollPeriod, ShortestPeriod) : 0.85f;
    // The phase is summed step by step, so a new roll period changes the pace without a jump.
    // Wrapping at a full turn suits both sines below.
    wobPh = Repeat(wobPh + rate * seconds, TwoPi);
    const float wobble = (0.6f * drive + 0.4f) * (1.2f * pressure + 0.5f) * std::sin(wobPh) +
                         0.3f * std::sin(2 * wobPh);
    // Waves already rock her, so a full share of them leaves a fifth of the wobble.
    return heelNow + wobble * (1 - 0.8f * waveShare);
}

}  // namespace Korvane
