// The viewer's eye. Daylight is a million times starlight, and a screen has no such range: the eye
// turns lux into a level of brightness that can be shown, and takes a while to get there.
#pragma once

#include <vector>

namespace Korvane::DayNight {

inline float MoonFullLux = 0.25f;  // a full moon overhead
inline float StarLux = 0.001f;     // starlight and the glow of the air

// The sun's light through twilight: at these elevations, falling, this power of ten of lux.
inline std::vector<float> TwiEl{2, 0, -3, -6, -10, -16};
inline std::vector<float> TwiLg{2.6f, 1.35f, -0.15f, -1.65f, -3.1f, -5.5f};

inline bool NightRealV2 = true;  // darker nights
inline bool EyeAdapt = true;     // off, the eye jumps
inline bool EyeTwiJoin = true;   // its curve steepens from moonlight to sunrise

// Levels of the eye: under a full moon, under starlight, the soft floor and its softness. The V2
// set is taken with NightRealV2.
inline float EyeFull = 0.24f, EyeFullV2 = 0.24f;
inline float EyeStars = 0.07f, EyeStarsV2 = 0.055f;
inline float EyeMin = 0.045f, EyeMinV2 = 0.02f;
inline float EyeSoft = 0.05f, EyeSoftV2 = 0.012f;  // the plain one also softens the ceiling
inline float EyeMax = 0.68f;                       // at sunrise
inline float EyeToDarkSec = 6;
inline float EyeToLightSec = 1.5f;
inline float EyeJumpDist = 400;  // a camera that moves further has cut to a new place

// The share of the night's light that full cloud lets through.
inline float CloudNightT = 0.15f, CloudNightTV2 = 0.1f;

float EFull();
float EStars();
float EMin();
float ESoft();
float CNightT();

inline float LastLux = 0;
inline float LastEyeTarget = 0;
inline float LastEye = 0;

// The power of ten of the sun's light in lux, through twilight.
float TwiLog(float sunElevation);

// The level at which the eye would settle.
float Eye(float lux);

// Whose sky the eye looks at; a change makes it jump.
enum ModelContext { WorldSky = 0, BattleSky = 1 };
inline int modelCtx = WorldSky;

// The level that it has reached. It moves once a frame.
float AdaptEye(float target, int ctx);
// Makes the next AdaptEye jump.
void EyeSnap();
// 1 when it is used to starlight, 0 in anything much brighter.
float EyeDark();

}  // namespace Korvane::DayNight
