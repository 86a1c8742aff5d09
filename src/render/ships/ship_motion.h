// How a hull answers the map's waves, and how it heels under the wind.
#pragma once

#include "core/vector.h"
#include "render/ships/ship_flags.h"

namespace Korvane {

class HullBody;

namespace ShipMotion {

inline bool WavesEnabled = true;
inline bool HullRock = true;      // by springs; otherwise the hull lies on four points of the sea
inline bool FollowWave3D = true;  // where the water really rises, the hull rises with it
inline bool PitchSmooth = true;   // and meets its limits softly
inline bool BreakWaves = true;    // under way she digs harder into them
inline bool HeaveFix = true;      // no more of her than is plausible ever leaves the water
inline bool HeelEnabled = true;

// On a sea that is only painted with waves: gains, limits (degrees; heave in scene units) and
// the springs' damping ratios.
inline float PitchK = 0.8f, RollK = 0.6f, HeaveK = 0.3f;
inline float MaxPitchDeg = 12, MaxRollDeg = 14, MaxHeave = 0.8f;
inline float PitchDamp = 0.6f, RollDamp = 0.45f, HeaveDamp = 0.7f;
// On one that rises and falls.
inline float FollowHeaveK = 0.9f, FollowHeavePeriodK = 0.6f;
inline float FollowMaxDeg = 25, FollowMaxHeave = 1.5f;
inline float SmoothPitchDamp = 0.88f, SmoothRollDamp = 0.8f;
inline float SmoothHeavyK = 0.25f;  // heavy hulls pitch more slowly
// Gains of pitch, heave and of the downward limits at full speed.
inline float BreakPitchK = 1.22f, BreakHeaveK = 1.12f, BreakDigK = 1.05f;
// The shares of the draught by which she may heave, and by which an end or a side may lift:
// by her rated draught, by the draught drawn in her model, and while she follows the water.
inline float HeaveDraughtShare = 0.1f, EndLiftShare = 0.35f;
inline float DrawnHeaveShare = 0.25f, DrawnEndLiftShare = 0.6f;
inline float FollowHeaveShare = 0.35f, FollowEndShare = 0.45f;
// Hulls shorter than SmallLenM1 may leave the water more, fully so below SmallLenM0.
inline float SmallBoost = 0.8f, SmallLenM0 = 10, SmallLenM1 = 26;
inline float MaxHeelDeg = 11;

}  // namespace ShipMotion

// Heave is in scene units, upwards. Pitch lifts the bow and roll the starboard side, in degrees.
struct Attitude {
    float heave = 0;
    float pitch = 0;
    float roll = 0;
};

// A hull as it lies on the map, in scene units.
struct Afloat {
    Vec2 position{0};
    Vec2 forward{0, 1};
    float mSc = 1;  // to a metre of the model
    float bowD = 0;
    float sternD = 0;
    float halfB = 0;
    float seaRating = 0.6f;
    float speedShare = 0;
};

class WaveRide {
public:
    // Off the waves she eases back to lying level.
    Attitude Ride(const Afloat& ship, const HullBody& hull, bool onWaves, float seconds);
    void Stop() { *this = {}; }
    // How fully she rides them, 0 to 1.
    float Share() const { return waveK; }

private:
    struct Spring {
        float Step(float target, float period, float damping, float seconds);
        float value = 0;
        float velocity = 0;
    };

    Attitude Rock(const Afloat& ship, const HullBody& hull, float seconds);
    Attitude Follow(const Afloat& ship, const HullBody& hull, float seconds);
    Attitude KeptInWater(Attitude attitude, const Afloat& ship, const HullBody& hull) const;

    float waveK = 0;
    Spring heave, pitch, roll;
    bool followNow = false;
    Attitude surface;  // of the water under her, while she follows it
};

class WindHeel {
public:
    explicit WindHeel(float phase = 0) : wobPh(phase) {}

    // In degrees, as a roll. `stiffness` scales it for the rig, and `waveShare` calms her own sway.
    float Heel(ShipWind wind, float drive, float stiffness, float rollPeriod, float waveShare,
               float seconds);

private:
    float heelNow = 0;
    float wobPh;
};

}  // namespace Korvane
