// How long the server's steps take, with the handling of the lines that came between them.
#pragma once

#include "protocol/session_lines.h"

#include <array>
#include <optional>

namespace Korvane::Server {

class StepTimes {
public:
    // `lagMs` is how late the step began. Call it on the world's thread, whose time on a core
    // since the last call is counted too.
    void Add(double ms, double lagMs);

    // Of the last whole second.
    const Wire::ServerLoad& Lately() const { return lately; }

    // Of the whole run.
    std::string Summary() const;

private:
    static constexpr int BucketsPerMs = 10;

    double Percentile(double share) const;

    Wire::ServerLoad lately;
    Wire::ServerLoad thisSecond{0, 0, 0};
    std::int64_t steps = 0;
    double worstMs = 0;
    // Of the world's thread, which a busy machine changes less than the time that a step takes.
    std::optional<double> lastCpuMs;
    double cpuMs = 0;  // since the first step
    std::array<std::int64_t, 500 * BucketsPerMs> histogram{};
};

}  // namespace Korvane::Server
