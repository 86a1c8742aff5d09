// A seeded generator that gives the same numbers on every machine. Not for secrets: see crypto.h.
// Draw once to a statement, since the order in which arguments are evaluated is unspecified.
#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

namespace Korvane {

class Random {
public:
    explicit Random(std::int64_t seed = 0) : state(static_cast<std::uint64_t>(seed)) {}

    std::uint64_t NextBits();

    // The upper bound is excluded; an empty range gives its lower bound.
    int Next();  // 0 to the largest int
    int Next(int bound);
    int Next(int low, int bound);
    double NextDouble();  // 0 to 1
    float NextFloat();    // 0 to 1
    float Range(float low, float bound);

    bool Chance(double probability) { return NextDouble() < probability; }

    // `items` must not be empty.
    template <class Items>
    auto& Pick(Items& items) {
        return items[Next(static_cast<int>(std::size(items)))];
    }

    template <class Items>
    void Shuffle(Items& items) {
        for (int last = static_cast<int>(std::size(items)) - 1; last > 0; --last) {
            std::swap(items[last], items[Next(last + 1)]);
        }
    }

    // For effects that need not repeat. Each thread has its own.
    static Random& Unseeded();

private:
    std::uint64_t state;
};

}  // namespace Korvane
