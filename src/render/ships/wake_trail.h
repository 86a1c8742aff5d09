// What a ship leaves behind her on the water, and the sizes of the waves that she makes now.
// Lengths are scene units; places are exact, and the sea's own height is left to the shader.
#pragma once

#include "core/vector.h"
#include "render/ships/hull_shape.h"

#include <cmath>
#include <deque>

namespace Korvane {

// The wake's tunings; a ShipWake offers them as its own. Lengths marked L are in ship lengths,
// M in metres and Kn in knots; alphas and factors are plain shares.
struct WakeTuning {
    static inline bool Enabled = true;  // as a component also has Enabled(), name it WakeTuning's
    static inline bool WaveWakeV2 = true;    // with crests and a slick; otherwise flat
    static inline bool SpeedByShare = true;  // on the map, the share of her top speed counts
    static inline bool WakeOnWaves = true;   // it rises and falls with the sea
    static inline bool OneFoam =
        true;  // every wake draws with the one material; off, each with its own
    static inline bool HullWaterline = true;  // the collar round the hull
    static inline bool FoamLevel = true;      // the bow wave does not swing with her pitching
    static inline bool WakeParity = true;     // it is as many lengths long as a real one would be
    static inline bool WakeProcTex = true;    // the foam is generated; otherwise "Wake/wake_foam"
    static inline bool ShoreRun = true;       // wakes wash the nearest shores
    static inline float RefSpeed = 12;        // scene units a second that count as full speed
    static inline float FullSpeedMs = 6;      // her wake's speed at `RefSpeed`, when not by share
    static inline float WakeMaxKn = 20;
    // Her share of top speed counts from the first to the second; the rate smooths it.
    static inline float ShareOn = 0.05f, ShareFull = 0.85f, ShareRate = 4;
    static inline float ShoreReachL = 6;
    static inline float WakeLiftEps = 0.02f;  // above the sea
    static inline float WakeZBias = -3;       // of the depth, in the depth buffer's steps
    static inline float LifeS = 9, LifeMinS = 3, LifeMaxS = 18;
    static inline float MaxTrailL = 16;  // of the way sailed
    static inline float FoamCellM = 1.6f;
    // Her length in pixels from which the collar, the arms and anything at all are drawn.
    static inline float HullPx = 20, ArmPx = 6, MinPx = 2;
    static inline float ParityMin = 0.15f, ParityMax = 2;

    static inline float RimW0M = 0.16f, RimWSpdM = 0.45f;
    static inline float RimA0 = 0.28f, RimASea = 0.25f, RimASpd = 0.25f;
    static inline float RimLapK = 0.2f;  // how much the rim's width laps
    static inline float RippleKn0 = 0.4f, RippleKn1 = 2, RippleA = 0.14f, RippleWM = 0.3f;
    static inline float BowKn0 = 1.5f, BowKn1 = 6, BowHK = 1, BowHMaxM = 1.2f;
    static inline float BowW0M = 0.35f, BowWSpdM = 2.2f, BowA = 0.6f;
    // The bow wave's peak and its shoulder, as shares of the length from the bow.
    static inline float BowPeakT = 0.06f, BowShoulderT = 0.4f;
    static inline float BowHitK = 0.6f;  // of a slam into a sea
    static inline float ContactShadowA = 0.35f, ContactShadowW = 1.2f;

    static inline float ArmDeg = 19.47f;  // Kelvin's half-angle
    static inline float ArmKn0 = 2, ArmKn1 = 6, ArmA = 0.42f;
    static inline float ArmW0M = 0.5f, ArmWSpdM = 0.9f;
    static inline float ArmGrowK = 0.05f;      // of width, for each unit of the way
    static inline float ArmShoulderU = 0.45f;  // where the arms leave the hull, from -1 astern
    static inline float ArmMaxL = 9;
    static inline float TrailA = 0.6f, TrailSpread = 0.07f;
    static inline float TrailMaxHalfK = 2.6f;  // half beams
    static inline float TrailBoilL = 0.3f;
    static inline float CrestWK = 0.1f, CrestHK = 0.85f;
    static inline float CrestLifeK = 0.85f, CrestDecay = 1.8f;
    static inline float CrestSpreadK = 1.6f, CrestFoamAge = 0.35f;
    static inline float CrestSlowK = 0.3f, CrestAK = 1.9f;
    static inline float SlickA = 0.6f, SlickLifeK = 1, SlickGrowK = 1.6f, SlickCellK = 2.2f;
    static inline float SlickW0K = 0.4f;  // half beams
    // What the shader makes of a ridge's water, and of the slick's gloss, eddies and edges.
    static inline float RidgeWaterA = 0.9f, SlickGlossA = 0.38f, SlickEddyA = 0.5f,
                        SlickEdgeA = 0.7f;

    static constexpr int ArmLead = 3;  // points of the bow wave that lead into each arm
};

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
    static float ArmSlope() { return std::tan(WakeTuning::ArmDeg * DegToRad); }

    // The bow wave's share of its full size at `fromBow` of the length.
    float BowProf(float fromBow) const;
    // These three are measured from `pos`. The side is -1 to port, 1 to starboard.
    Vec2 HullPoint(float u, float side) const;
    Vec2 Shoulder(float side) const { return fwd * aS + right * (side * off0); }
    Vec2 SternPoint() const { return fwd * (aB - 0.1f * K); }
    Vec2 HullNormal(float u, float side) const;
    float SlickWidth() const { return Max(wRim + eps, WakeTuning::SlickW0K * hbW); }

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
