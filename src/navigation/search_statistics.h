// How long the route searches take, and where the time goes. Safe on any thread.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace Korvane::Nav {

struct SearchCost {
    double waitMs = 0.0;  // for a context; not part of the total
    double coarseMs = 0.0;
    double searchMs = 0.0;
    double smoothMs = 0.0;
    std::int64_t expanded = 0;

    double TotalMs() const { return coarseMs + searchMs + smoothMs; }
};

class SearchStatistics {
public:
    void Record(const SearchCost& cost, bool timedOut);
    std::string Text() const;

private:
    static constexpr std::size_t RecentCount = 1024;

    mutable std::mutex lock;
    std::size_t calls = 0;
    std::size_t timeouts = 0;
    SearchCost sum;
    double longestWaitMs = 0.0;
    std::vector<double> recentMs;  // written in a circle
};

}  // namespace Korvane::Nav
