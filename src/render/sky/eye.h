// The viewer's eye. Daylight is a million times starlight, and a screen has no such range: the eye
// turns lux into a level of brightness that can be shown, and takes a while to get there.
#pragma once

namespace Korvane::DayNight {

inline constexpr float MoonFullLux = 0.25f;
inline constexpr float StarLux = 0.001f;

inline bool NightRealV2 = true;  // darker nights
inline bool EyeAdapt = true;     // off, the eye jumps
inline bool EyeTwiJoin = true;   // its curve steepens from moonlight to sunrise

inline float LastLux = 0;
inline float LastEyeTarget = 0;
inline float LastEye = 0;

// The power of ten of the sun's light in lux, through twilight.
float TwiLog(float sunElevation);

// The level at which the eye would settle.
float Eye(float lux);
// The level that it has reached.
float AdaptEye(float target);
// Makes the next AdaptEye jump.
void EyeSnap();
// 1 when it is used to starlight, 0 in anything much brighter.
float EyeDark();

}  // namespace Korvane::DayNight
