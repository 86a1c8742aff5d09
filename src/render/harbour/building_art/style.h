// How each culture builds and colours the rooms that the building windows show.
#pragma once

#include "core/color.h"

#include <string_view>

namespace Korvane::BuildingArt {

enum class Family { European, Islamic, Indian, EastAsian, SoutheastAsian };
enum class Arch { Semicircular, Pointed, Scalloped, Lintel };

constexpr Color C(float red, float green, float blue) {
    return {red / 255, green / 255, blue / 255};
}

// Every field starts at zero: the culture tables give each its value.
struct Sty {
    Family family = Family::European;
    Arch arch = Arch::Semicircular;
    bool shoji = false;  // Paper screens fill the openings.
    Color wall;
    Color wall2;  // In shade.
    Color trim;
    Color accent;
    Color floorA;
    Color floorB;
    Color glow;
    Color sky0;  // Overhead,
    Color sky1;  // and at the horizon.
    Color paper;
};

Sty StyleOf(std::string_view culture);

}  // namespace Korvane::BuildingArt
