// The weather round the player as it is shown: the server's figures, eased so that nothing jumps.
// Sails, flags, waves and sound all ask WindAt and SeaAt, and so agree with the clouds.
// Its master switch and `VisNow` are in stage/weather_view.h.
#pragma once

#include "stage/weather_view.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Korvane::WeatherView {

inline bool Clouds = true;
inline bool Precip = true;
inline bool Shadows = true;
inline bool Display = true;       // WindAt and SeaAt may answer with what is shown
inline bool BattleSnap = true;    // a battle takes the weather with it
inline bool MapCloudsKey = true;  // the map view may show clouds at all
inline float CloudMorphSec = 7;   // how long a change takes

// What `ClipOverride` dictates.
inline float ClipWFrom = 0;
inline float ClipWStr = 0;
inline float ClipHs = 0;

inline constexpr std::array<std::string_view, 7> TestNames{"Auto",     "Clear", "Overcast", "Rain",
                                                           "Downpour", "Storm", "Snow"};
inline int Test = 0;  // in `TestNames`; 0 is the real weather

// Each 0 to 1.
struct Layers {
    float low = 0;
    float mid = 0;
    float high = 0;
    float precipitation = 0;
};

// None for the real weather.
std::optional<Layers> TestLayers(int test);

// The player's choices, kept in the preferences.
inline constexpr std::array<std::string_view, 4> QualityNames{"Low", "Medium", "High", "Ultra"};
int Quality();
void SetQuality(int level);
bool MapClouds();
void SetMapClouds(bool shown);

// ---- The weather of this frame ----

inline bool Have = false;  // there is any
inline float CloudNow = 0;
inline float RainNow = 0;
inline bool SnowNow = false;
inline float alphaAll = 0;  // fades all of it in and out
inline std::string DrawState = "not started";

// What is shown near the player; far from him, or without weather, the world's climate.
WindSample WindAt(Vec2 point);
SeaState SeaAt(Vec2 point);

// Docked, with the port's own screen over the world.
bool InPort();
std::string Diag();

// Moves the shown weather on by real seconds.
void Advance(float seconds);
// Back to no weather, and to the stored choices.
void Reset();

}  // namespace Korvane::WeatherView
