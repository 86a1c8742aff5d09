// The few lamps and hulls, the nearest to the camera, that the water mirrors. Whoever draws water
// fills a set and applies it first.
#pragma once

#include "core/color.h"
#include "core/vector.h"

#include <array>
#include <span>

namespace Korvane {

struct ShownShip;

namespace WaterRefl {

inline constexpr int MaxLamps = 12;
inline constexpr int MaxHulls = 8;

inline bool FresnelPhys = true;
inline float FresnelF0 = 0.02f;
inline float FresnelBalance = 1;
inline float FresnelCap = 0.95f;

inline bool LightRefl = true;
inline float LightK = 0.16f;
inline float LightCap = 0.3f;
inline float LightFacing = 1;
inline bool LightOcclude = true;  // a hull hides its own lamps from the water ahead of it
inline float LightSoft = 1;       // 0..1, how softly a lamp's streak fades
inline int LightMax = MaxLamps;
inline float LightSharp = 90;
inline float LightGain = 8;
inline float LightReachM = 16;
inline bool MergeShipLamps = true;  // all of a ship's lamps give one streak
inline float MergedCap = 1.1f;      // the most strength of that streak
inline float MergedReach = 1.15f;   // its reach against that of a single lamp

inline bool HullRefl = true;
inline float HullReflK = 1;
inline float HullShadowK = 1;
inline float HullUnderK = 0.6f;

struct Hull {
    Vec2 centre{0};
    Vec2 forward{0};
    float halfLength = 0;
    float halfBeam = 0;
    float height = 0;
};

Hull HullOf(const ShownShip& ship);
// Whether the ship's heading lies in the plane of the water, without which it has no hull there.
bool Upright(const ShownShip& ship);

class Set {
public:
    // Empties it. Of what is added next, the nearest to `eye` is kept.
    void Begin(Vec2 eye, float nightFactor);
    void Clear() { Begin(focus, 0); }

    // The colour's alpha is the strength. A lamp on a hull shines astern, and the hull may hide
    // it from the water ahead.
    void AddLamp(Vec3 point, Color color, float reach, float flicker = 0, float phase = 0,
                 const Hull* carrier = nullptr);
    void AddHull(const Hull& hull, float weight);

    friend void Apply(const Set& set);

private:
    using LampVectors = std::array<Vec4, MaxLamps>;

    LampVectors lp{};                  // position and reach
    LampVectors lc{};                  // colour
    LampVectors ld{};                  // facing
    LampVectors lh{};                  // the hull that may hide it: centre, half length and beam
    std::array<Vec4, MaxHulls> ha{};   // centre and forward
    std::array<Vec4, MaxHulls> hb{};   // size and weight
    std::array<float, MaxLamps> ls{};  // squared distances from the focus
    std::array<float, MaxHulls> hs{};
    int lamps = 0;
    int hulls = 0;
    float night = 0;
    Vec2 focus{0};
};

// For all water that is drawn from now on.
void Apply(const Set& set);
// Clears the water, once, when nobody has applied a set for a few frames.
void ClearIfStale();
// A battle mirrors hulls and no lamps.
void FeedBattle(Vec3 eye, std::span<const ShownShip> ships);

}  // namespace WaterRefl
}  // namespace Korvane
