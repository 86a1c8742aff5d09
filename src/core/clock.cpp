/*
 * Provides the system clock and converts between ticks and calendar dates. Elapsed time comes from
 * the steady clock, which adjustments of the system time do not disturb, while UTC comes from the
 * system clock. Dates pass through std::chrono's day count from 1970, and UnixEpochTicks shifts
 * between the two origins.
 */
#include "core/clock.h"

#include "core/maths.h"

#include <chrono>
#include <ctime>

namespace Korvane {
namespace {

using Tick = std::chrono::duration<std::int64_t, std::ratio<1, TicksPerSecond>>;

const auto programStart = std::chrono::steady_clock::now();

class SystemClock final : public Clock {
public:
    double Seconds() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - programStart)
            .count();
    }

    std::int64_t UtcTicks() const override {
        const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
        return UnixEpochTicks + std::chrono::duration_cast<Tick>(sinceEpoch).count();
    }
};

}  // namespace

const Clock& Clock::System() {
    static const SystemClock clock;
    return clock;
}

std::int64_t ManualClock::UtcTicks() const {
    return startTicks + std::llround(elapsed * TicksPerSecond);
}

DateTime DateTime::FromTicks(std::int64_t ticks) {
    // Rounds down rather than towards zero, so one tick before 1970 falls on 31 December 1969.
    const auto days = std::chrono::floor<std::chrono::days>(Tick(ticks - UnixEpochTicks));
    const std::chrono::year_month_day date{std::chrono::sys_days(days)};
    const int seconds = static_cast<int>(FloorMod(ticks, TicksPerDay) / TicksPerSecond);
    return {.year = static_cast<int>(date.year()),
            .month = static_cast<int>(static_cast<unsigned>(date.month())),
            .day = static_cast<int>(static_cast<unsigned>(date.day())),
            .hour = seconds / 3600,
            .minute = seconds / 60 % 60,
            .second = seconds % 60};
}

std::int64_t DateTime::Ticks() const {
    const std::chrono::sys_days date = std::chrono::year(year) / month / day;
    // The time is simply added up, so hour 24 means the next midnight.
    const std::int64_t seconds = (hour * 60 + minute) * 60 + second;
    return UnixEpochTicks + date.time_since_epoch().count() * TicksPerDay +
           seconds * TicksPerSecond;
}

int DateTime::DayOfYear() const {
    // The default fields stand for midnight on 1 January, and the division drops the time of day:
    // 1 February gives 31 + 1 = 32.
    return static_cast<int>((Ticks() - DateTime{.year = year}.Ticks()) / TicksPerDay) + 1;
}

std::int64_t LocalOffsetTicks(std::int64_t utcTicks) {
    const std::time_t moment = (utcTicks - UnixEpochTicks) / TicksPerSecond;
    std::tm local{};
    // tm_gmtoff is in seconds east of UTC, summer time included. If the conversion fails, local
    // time is taken as UTC.
    return localtime_r(&moment, &local) ? local.tm_gmtoff * TicksPerSecond : 0;
}

}  // namespace Korvane
