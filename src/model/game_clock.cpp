#include "model/game_clock.h"

#include "core/format.h"
#include "core/maths.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace Korvane {
namespace {

constexpr int HoursToADay = 24;
constexpr DateTime FirstJanuary{2026, 11, 1};  // the real day from which the seasons count

// ELLOWMERE_SEASON=1..12 holds the season at that month whatever the date, so that a played test
// sails the same seas on any day; 0 when it is unset or names no month.
int HeldSeason() {
    const char* set = std::getenv("ELLOWMERE_SEASON");
    if (!set) return 0;
    const std::string_view text(set);
    int month = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), month);
    return error == std::errc{} && end == text.data() + text.size() && month >= 1 && month <= 12
               ? month
               : 0;
}

}  // namespace

int GameClock::ApplySpeed() {
    if (!AllowSpeedup) speed = 1;
    return speed;
}

int GameClock::CycleSpeed() {
    const auto current = std::ranges::find(Speeds, speed);
    speed = Speeds.end() - current > 1 ? *(current + 1) : Speeds.front();
    return ApplySpeed();
}

int GameClock::SeasonMonth() const {
    if (const int held = HeldSeason()) return held;
    static const int firstDay = static_cast<int>(FirstJanuary.Ticks() / TicksPerDay);
    return FloorMod(UtcDay() - firstDay, Count(Months)) + 1;
}

DateTime GameClock::Now() const {
    if (AllowSpeedup && speed > 1) {
        return DateTime::FromTicks(StartDate.Ticks() + FloorToInt(CalDays()) * TicksPerDay);
    }
    return MidMonth(SeasonMonth());
}

float GameClock::Hour() const {
    // The last instant of a day must not round up to 24.
    constexpr float LastInstant = 23.999998f;
    const double hour = Fraction(totalDays) * HoursToADay;
    return std::min(static_cast<float>(hour), LastInstant);
}

float DaylightAt(float hour) {
    return std::clamp(std::sin((hour - 6) / 12 * Pi) * 2.2f + 0.1f, 0.0f, 1.0f);
}

float GameClock::Daylight() const {
    return DaylightAt(Hour());
}

float GameClock::Summerness() const {
    constexpr int MidwinterDay = 20;
    return 0.5f - std::cos((DayOfYear() - MidwinterDay) / 365.0f * 2 * Pi) * 0.5f;
}

std::string GameClock::DateText() const {
    const DateTime date = Now();
    return Format("{0} {1} {2}", date.day, Months[date.month - 1], date.year);
}

std::string GameClock::TimeText() const {
    const int hours = static_cast<int>(Hour());
    return Format("{0:00}:{1:00}", hours, static_cast<int>((Hour() - hours) * 60));
}

}  // namespace Korvane
