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

struct Sty {
    Family family = Family::European;
    Arch arch = Arch::Semicircular;
    Color wall;
    Color wall2;  // In shade.
    Color trim;
    Color accent;
    Color floorA;
    Color floorB;
    Color sky0 = C(104, 150, 205);  // Overhead,
    Color sky1 = C(214, 222, 228);  // and at the horizon.
    Color glow = C(255, 196, 120);
    Color paper = C(236, 222, 186);
    bool shoji = false;  // Paper screens fill the openings.
};

Sty StyleOf(std::string_view culture);

}  // namespace Korvane::BuildingArt
