// A clock for the route finder's budgets that measures work instead of time, so that a search
// runs out at the same cell on every machine and in every run.
#pragma once

#include "core/clock.h"

namespace Korvane {

// A search reads its clock every 2048 cells. Each reading moves this one on, for that thread
// alone, by about the time that those cells take.
class WorkClock final : public Clock {
public:
    static const WorkClock& Shared() {
        static const WorkClock clock;
        return clock;
    }

    double Seconds() const override {
        constexpr double SecondsPerReading = 1.0 / 2048;  // a power of two, so sums are exact
        thread_local double seconds = 0.0;
        return seconds += SecondsPerReading;
    }

    std::int64_t UtcTicks() const override { return Clock::System().UtcTicks(); }
};

}  // namespace Korvane
