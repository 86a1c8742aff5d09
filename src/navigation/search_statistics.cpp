/*
 * Adds up the cost of route searches and words a summary of it. Averages cover all calls, while
 * the percentile and the maximum come from the latest 1024 totals; one lock guards both.
 */
#include "navigation/search_statistics.h"

#include "core/format.h"

#include <algorithm>

namespace Korvane::Nav {

void SearchStatistics::Record(const SearchCost& cost, bool timedOut) {
    const std::scoped_lock guard(lock);
    // Grows by a slot per call up to 1024. After that, call 1025 overwrites slot 0, so `calls` may
    // only be raised after the write.
    recentMs.resize(std::min(calls + 1, RecentCount));
    recentMs[calls % RecentCount] = cost.TotalMs();
    ++calls;
    timeouts += timedOut ? 1 : 0;
    sum.waitMs += cost.waitMs;
    sum.coarseMs += cost.coarseMs;
    sum.searchMs += cost.searchMs;
    sum.smoothMs += cost.smoothMs;
    sum.expanded += cost.expanded;
    longestWaitMs = std::max(longestWaitMs, cost.waitMs);
}

std::string SearchStatistics::Text() const {
    const std::scoped_lock guard(lock);
    std::vector<double> sorted = recentMs;
    std::ranges::sort(sorted);
    // With 100 values this takes index 95, with one value index 0; the index stays below the size.
    const double percentile95 = sorted.empty() ? 0.0 : sorted[sorted.size() * 95 / 100];
    const double longest = sorted.empty() ? 0.0 : sorted.back();
    const auto divisor = static_cast<double>(std::max<std::size_t>(1, calls));
    return Format("astar: calls {0} avg {1:0.0} ms, last {2}: p95 {3:0.0} max {4:0.0}", calls,
                  sum.TotalMs() / divisor, sorted.size(), percentile95, longest) +
           Format(" ms; lock wait avg {0:0.0} max {1:0.0}", sum.waitMs / divisor, longestWaitMs) +
           Format(" ms; parts ms coarse {0:0} search {1:0} smooth {2:0}; cells {3}; timeouts {4}",
                  sum.coarseMs, sum.searchMs, sum.smoothMs, sum.expanded, timeouts);
}

}  // namespace Korvane::Nav
