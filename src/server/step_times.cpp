/*
 * Measures the server's steps as they are added, for figures of the last second and a summary of
 * the run. Times go into a histogram of fixed size, so percentiles need no list of every step.
 */
#include "server/step_times.h"

#include "core/format.h"
#include "core/maths.h"
#include "server/pace.h"

#include <ctime>
#include <utility>

namespace Korvane::Server {
namespace {

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

void StepTimes::Add(double ms, double lagMs) {
    const double cpuNow = ThreadCpuMs();
    // The first call only sets the mark, so N steps give N - 1 spans, by which Summary divides.
    if (lastCpuMs) cpuMs += cpuNow - *lastCpuMs;
    lastCpuMs = cpuNow;
    ++histogram[Min(FloorToInt(ms * BucketsPerMs), Count(histogram) - 1)];
    worstMs = Max(worstMs, ms);
    thisSecond.tickAverageMs += static_cast<float>(ms / StepsPerSecond);
    thisSecond.tickWorstMs = Max(thisSecond.tickWorstMs, ms);
    thisSecond.tickLagMs = Max(thisSecond.tickLagMs, lagMs);
    if (++steps % StepsPerSecond == 0) lately = std::exchange(thisSecond, {0, 0, 0});
}

std::string StepTimes::Summary() const {
    const double cpuPerStep = steps > 1 ? cpuMs / static_cast<double>(steps - 1) : 0;
    return Format(
        "{0} steps: median {1:0.0} ms, 99th percentile {2:0.0} ms, worst {3:0.0} ms; the "
        "world's thread {4:0.0} ms on a core a step",
        steps, Percentile(0.5), Percentile(0.99), worstMs, cpuPerStep);
}

double StepTimes::Percentile(double share) const {
    int bucket = 0;
    // Gives the upper edge of the bucket in which the share is reached: if that is bucket 12, for
    // 1.2 to 1.3 ms, the answer is 1.3.
    for (std::int64_t counted = 0; counted < share * static_cast<double>(steps); ++bucket) {
        counted += histogram[bucket];
    }
    return static_cast<double>(bucket) / BucketsPerMs;
}

}  // namespace Korvane::Server
