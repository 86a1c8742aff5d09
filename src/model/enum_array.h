// A fixed array with one entry for each value of an enumeration.
#pragma once

#include <array>
#include <cstddef>

namespace Korvane {

// Indexed by the enumeration (`count[Sector::Bow]`) or by number, like any `std::array`.
template <class Enum, class Value, std::size_t Size>
struct EnumArray : std::array<Value, Size> {
    using std::array<Value, Size>::operator[];
    constexpr Value& operator[](Enum key) { return (*this)[static_cast<std::size_t>(key)]; }
    constexpr const Value& operator[](Enum key) const {
        return (*this)[static_cast<std::size_t>(key)];
    }
};

}  // namespace Korvane
