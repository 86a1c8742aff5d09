// The weather that a battle took from the sea as it began, which the sky draws into its film.
// TODO(battle/live): the film takes the snapshot, sets Active and Cam, and runs the battle sky
// (DayNight::TickBattle each frame, BatOff at its end) and WaterRefl::FeedBattle.
#pragma once

#include "core/hook.h"

namespace Korvane {

class Camera;

namespace BattleWeather {

// Weather is drawn larger in the film: its distances, its effects, and its rain.
inline constexpr float M = 4;
inline constexpr float KS = 4;
inline constexpr float RelB = 2;

inline bool Active = false;  // the film runs, and shows this weather
inline Hook<Camera*()> Cam;  // the film's camera, whenever there is a film

inline bool Have = false;
inline int Ver = 0;  // raised when any of the following changes
inline float Low = 0;
inline float Mid = 0;
inline float High = 0;
inline float Prec = 0;
inline float Cloud = 0;
inline float Rain = 0;
inline float Vis = 1;
inline bool Snow = false;
inline bool Storm = false;
inline float WindFrom = 0;
inline float WindStr = 0;

// Is told the seconds spent on drawing it, and whether they begin a new frame.
inline Hook<void(double, bool)> AddFrame;

}  // namespace BattleWeather
}  // namespace Korvane
