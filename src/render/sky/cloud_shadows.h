// The globals by which the weather darkens the world: the clouds' shadows, the clouds that cap
// high ground, and the gloom of a storm.
#pragma once

namespace Korvane::WeatherView {

struct CloudDrift;

inline bool ShadowNow = false;  // shadows are cast in this frame

inline float ShadowK = 0.45f;      // 0 to 1
inline float ShadowFloor = 0.6f;   // the least light left, 0 to 1
inline float ShadowMidW = 0.55f;   // of the middle layer, against 1 for the low one
inline float ShadowHighW = 0.12f;  // of the high one
inline float ShadowMaxOff = 3;     // how far a shadow may fall from under its cloud

inline bool MountainCaps = true;  // clouds sit on high ground
inline float CapK = 0.85f;        // 0 to 1
inline float CapEdge = 0.35f;     // 0.05 to 1

// Whether the settings allow them.
bool ShadowsActive();

// Off clears only the switches: the layers' figures keep their last values.
void ShadowGlobals(bool on, const CloudDrift& drift);
void HideShadows();
// Darkens the sky and the light by as much as rain is falling. Each figure is 0 to 1.
void SetGloom(float cloud, float rain, float visibility);

// No shadows, no gloom and no lightning, and the layers at their base heights.
void ShadowDefaults();

}  // namespace Korvane::WeatherView
