// The weather that a battle took from the sea as it began, which the sky draws into its film, and
// how long building the battle and drawing its weather took. The live battle takes it and keeps
// `Active` and `Cam`; the sky's views read it and report their drawing time through AddFrame.
#pragma once

#include "core/hook.h"

#include <string>

namespace Korvane {

class Camera;

namespace BattleWeather {

// Weather is drawn larger in the film: its distances, its effects, and its rain.
inline constexpr float M = 4;
inline constexpr float KS = 4;
inline constexpr float RelB = 2;

inline bool Active = false;  // the film runs, and shows this weather
inline Hook<Camera*()> Cam;  // the film's camera, whenever there is a film

inline bool Taken = false;  // for the battle that runs
inline bool Have = false;   // the sea had weather as it began
inline int Ver = 0;         // raised with each snapshot
inline float Low = 0;       // the three cloud layers and the cell's precipitation, 0..1
inline float Mid = 0;
inline float High = 0;
inline float Prec = 0;
inline float Cloud = 0;  // what the world showed: its cover, its rain and how far one saw
inline float Rain = 0;
inline float Vis = 1;
inline bool Snow = false;
inline bool Storm = false;
inline float WindFrom = 0;  // compass degrees
inline float WindStr = 0;   // 0..1
inline std::string Source;  // of the layers: "test", "wx cell" or "no wx cell"
inline std::string Summary = "no battle yet";
inline std::string Short = "No battle yet";

// The timing of the last battle's build, until its camera's first frame, in milliseconds.
inline double BuildMs = -1;
inline double WeatherMs = 0;
inline double BaseMs = 0;
inline double FrameMs = 0;  // the weather's mean drawing time in a frame
inline int Builds = 0;
inline bool LastKey = false;  // the weather switch was on as it began
inline bool Timing = false;

// Is told the seconds spent on drawing it, and whether they begin a new frame.
inline Hook<void(double, bool)> AddFrame;

}  // namespace BattleWeather
}  // namespace Korvane
