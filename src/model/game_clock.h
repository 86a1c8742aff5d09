// The time base of one world, in game days of ten real minutes.
//
// The calendar does not follow those days. It stands in the year 1580 and moves on a month with
// each real day, so that every player has the same season. Rules that go by real time, such as
// warrants and the daily experience budget, read it here too, so a test has one clock to replace.
#pragma once

#include "core/clock.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Korvane {

// 0 at night, 1 in full day, at a local hour of 0 to 24.
float DaylightAt(float hour);

class GameClock {
public:
    static constexpr int CalendarMul = 30;  // calendar days to a game day
    static constexpr std::array<int, 5> Speeds{1, 2, 4, 16, 64};
    static constexpr std::array<std::string_view, 12> Months{
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    static constexpr DateTime StartDate{1580, 3, 1};

    // Set by development builds and tools only.
    static inline bool AllowSpeedup = false;

    float dayLengthSec = 600;
    double totalDays = 0.25;
    int speed = 1;
    const Clock* real = &Clock::System();

    double RealSeconds() const { return real->Seconds(); }
    std::int64_t UtcTicks() const { return real->UtcTicks(); }
    int UtcDay() const { return static_cast<int>(UtcTicks() / TicksPerDay); }

    // `seconds` is the frame's step after the time scale has been applied.
    void Advance(float seconds) { totalDays += static_cast<double>(seconds) / dayLengthSec; }
    // Both return the time scale that the frame loop should now run at.
    int ApplySpeed();
    int CycleSpeed();

    // 1..12, from the real date.
    int SeasonMonth() const;
    static DateTime MidMonth(int month) { return {StartDate.year, month, 15}; }

    // The middle of the season's month; but a sped-up clock runs a true calendar from `StartDate`.
    DateTime Now() const;
    double CalDays() const { return totalDays * CalendarMul; }
    int DayOfYear() const { return Now().DayOfYear(); }
    float Hour() const;
    // 0 at night, 1 in full day.
    float Daylight() const;
    // 0 in late January, 1 half a year on.
    float Summerness() const;
    std::string DateText() const;
    std::string TimeText() const;
};

}  // namespace Korvane
