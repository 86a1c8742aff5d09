// A value for each good of the catalogue, found by number instead of by id.
#pragma once

#include "model/goods.h"

#include <array>
#include <cassert>

namespace Korvane {

// The crown's bullion is no good of the catalogue: no market holds or prices it.
inline bool IsMarketGood(const GoodDef* good) {
    return good != nullptr && good->index >= 0;
}

inline constexpr int KindCount = 3;  // common, rare, unique

template <class T>
class PerGood {
public:
    T& operator[](const GoodDef& good) {
        assert(IsMarketGood(&good));
        return values[good.index];
    }
    const T& operator[](const GoodDef& good) const {
        assert(IsMarketGood(&good));
        return values[good.index];
    }
    // By the good's index, for loops that must not touch the catalogue.
    T& operator[](int index) { return values[index]; }
    const T& operator[](int index) const { return values[index]; }

    bool operator==(const PerGood&) const = default;

private:
    std::array<T, Eco::GoodCount> values{};
};

}  // namespace Korvane
