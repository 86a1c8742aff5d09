// Real time and the calendar. Code that measures or waits takes a Clock, so that a test can give
// it a ManualClock.
#pragma once

#include <atomic>
#include <cstdint>

namespace Korvane {

// A tick is 100 ns, counted from the start of year 1.
inline constexpr std::int64_t TicksPerSecond = 10'000'000;
inline constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
inline constexpr std::int64_t UnixEpochTicks = 719'162 * TicksPerDay;

class Clock {
public:
    virtual ~Clock() = default;

    // Never goes back. The system's counts from the start of the program.
    virtual double Seconds() const = 0;
    virtual std::int64_t UtcTicks() const = 0;

    double UnixSeconds() const {
        return static_cast<double>(UtcTicks() - UnixEpochTicks) / TicksPerSecond;
    }

    static const Clock& System();
};

// Stands still until it is advanced.
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::int64_t utcTicks = UnixEpochTicks + 20'000 * TicksPerDay)
        : startTicks(utcTicks) {}

    void Advance(double seconds) { elapsed += seconds; }

    double Seconds() const override { return elapsed; }
    std::int64_t UtcTicks() const override;

private:
    std::int64_t startTicks;
    std::atomic<double> elapsed = 0;
};

class Stopwatch {
public:
    explicit Stopwatch(const Clock& source = Clock::System())
        : clock(&source), start(source.Seconds()) {}

    void Restart() { start = clock->Seconds(); }
    double Seconds() const { return clock->Seconds() - start; }
    double Milliseconds() const { return Seconds() * 1000; }

private:
    const Clock* clock;
    double start;
};

// A moment in the Gregorian calendar, extended back to year 1.
struct DateTime {
    int year = 1;
    int month = 1;  // 1..12
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    static DateTime FromTicks(std::int64_t ticks);
    std::int64_t Ticks() const;
    int DayOfYear() const;  // 1..366

    bool operator==(const DateTime&) const = default;
};

// What to add to a UTC moment to get the time on this machine's wall clock.
std::int64_t LocalOffsetTicks(std::int64_t utcTicks);

}  // namespace Korvane
