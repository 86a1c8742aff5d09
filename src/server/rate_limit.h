// Allowances that are spent by use and come back with time.
#pragma once

#include <algorithm>
#include <unordered_map>

namespace Korvane::Server {

struct Rate {
    double burst = 0;
    double perSecond = 0;
};

class Allowance {
public:
    explicit Allowance(Rate limit) : rate(limit) {}

    // False, and nothing is spent, when too little is left. `now` is in seconds.
    bool Spend(double now, double cost = 1) {
        const double owed = Owed(now) + cost;
        if (owed > rate.burst) return false;
        fullAt = now + owed / rate.perSecond;
        return true;
    }

    bool Full(double now) const { return now >= fullAt; }

private:
    double Owed(double now) const { return std::max(fullAt - now, 0.0) * rate.perSecond; }

    Rate rate;
    double fullAt = 0;
};

// An allowance for each key. Those that are full again are forgotten, which bounds the memory.
template <class Key>
class Allowances {
public:
    explicit Allowances(Rate limit) : rate(limit) {}

    Allowance& Of(const Key& key, double now) {
        constexpr double SweepSeconds = 60;
        if (now >= sweepAt) {
            std::erase_if(byKey, [now](const auto& entry) { return entry.second.Full(now); });
            sweepAt = now + SweepSeconds;
        }
        return byKey.try_emplace(key, rate).first->second;
    }

private:
    Rate rate;
    std::unordered_map<Key, Allowance> byKey;
    double sweepAt = 0;
};

}  // namespace Korvane::Server
