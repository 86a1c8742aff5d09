// How grand a port looks. Every view grades it by these rules, so that it looks alike in all.
#pragma once

#include "core/color.h"
#include "stage/port_elem.h"

namespace Korvane {
struct PortData;
}

namespace Korvane::PortTier {

enum class Kind { Village, City, RegionalCapital, Capital };

// A capital that no nation holds is only its region's.
inline bool RegionalRule = true;

Kind Tier(const PortData& port);
// 1 to 3.
int Grade(const PortData& port);
// Of the nation that holds it, by the levels of all its ports: 0.4 to 1.
float Prosperity(const PortData& port);
Color Flag(const PortData& port);
bool Inland(const PortData& port);

constexpr bool HarborElem(PortElem place) {
    return place == PortElem::Pier || place == PortElem::Yard;
}

}  // namespace Korvane::PortTier
