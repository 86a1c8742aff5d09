// How fast time passes and fleets sail.
#pragma once

namespace Korvane {

inline constexpr float DayLenSec = 600;         // seconds in a game day
inline constexpr float SeaDaysPerGameDay = 30;  // the days by which crews eat and learn
inline constexpr float BaseKmS = 6.8f;          // map units a second, before all factors

}  // namespace Korvane
