// What a ship leaves behind her on the water, and the sizes of the waves that she makes now.
// Lengths are scene units; places are exact, and the sea's own height is left to the shader.
#pragma once

#include "core/vector.h"
#include "render/ships/hull_shape.h"

#include <deque>

namespace Korvane {

// What each level of quality may spend.
struct WakeBudget {
    int side;  // stations of the collar along each side
    int records;
    int subdivisions;
    int crests;
    int slicks;
};

// One frame of a wake.
struct WakeFrame {
    // The bow wave's peak and its shoulder, as shares of the length from the bow.
    static constexpr float BowPeakT = 0.06f;
    static constexpr float BowShoulderT = 0.4f;
    static constexpr float ArmShoulderU = 0.45f;  // where the arms leave the hull
    static constexpr float ArmSlope = 0.35353f;   // the tangent of Kelvin's 19.47 degrees

    // The bow wave's share of its full size at `fromBow` of the length.
    float BowProf(float fromBow) const;
    // These three are measured from `pos`. The side is -1 to port, 1 to starboard.
    Vec2 HullPoint(float u, float side) const;
    Vec2 Shoulder(float side) const { return fwd * aS + right * (side * off0); }
    Vec2 SternPoint() const { return fwd * (aB - 0.1f * K); }
    Vec2 HullNormal(float u, float side) const;
    float SlickWidth() const { return Max(wRim + eps, 0.4f * hbW); }

    WakeBudget budget{};
    const HullShape* hull = nullptr;
    double now = 0;
    Vec2d pos;
    Vec2 fwd, right;
    float K = 1;  // scene units to a metre
    float L = 1;  // her length
    float spd = 0;
    float speedRatio = 0;  // of the speed that her length allows
    double pathS = 0;      // the way sailed
    double sCells = 0;     // the same in cells of foam
    float cellLen = 1;
    float life = 0;       // of a record, in seconds
    float crestLife = 0;  // and what crests and slicks go by

    float aF = 0, aB = 0, aS = 0;  // along her: the bow, the stern and the shoulder
    float hbW = 0;                 // half her beam
    float eps = 0;                 // the gap between hull and foam
    float off0 = 0;                // of the shoulder from the centre line

    // Strengths and alphas, then widths and heights.
    float gBow = 0, bowHit = 0, rippleA = 0, rimA = 0, armNow = 0, trailAlpha = 0, slA = 0;
    float wBow = 0, wRim = 0, wArm = 0, wFlatArm = 0, hBow = 0, hArm = 0;
};

// Each list has its newest entry first.
struct WakeTrail {
    struct Mark {
        // From 0 when it is made to 1 when it is gone.
        float Spent(double now) const { return Clamp01(Age(now) / Max(life, 0.05f)); }
        float Age(double now) const { return Max(static_cast<float>(now - t0), 0); }

        Vec2d p;
        Vec2 dir;
        double s = 0;  // the way that she had sailed
        double t0 = 0;
        float life = 0;
        float alpha = 0;
    };
    struct Rec : Mark {
        float arm = 0;
    };
    // It runs outwards along `dir`.
    struct Crest : Mark {
        float speed = 0, h0 = 0, w0 = 0;
    };
    struct Slick : Mark {
        float w0 = 0;
        double sC = 0;
    };

    // For the flat wake.
    void Record(const WakeFrame& frame);
    // For the wake with waves.
    void SpawnV2(const WakeFrame& frame);

    std::deque<Rec> records;
    std::array<std::deque<Crest>, 2> crests;  // port, starboard
    std::deque<Slick> slicks;
};

}  // namespace Korvane
