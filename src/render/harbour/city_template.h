// How each culture builds a port: its houses, its colours and the order of its buildings.
#pragma once

#include "core/color.h"
#include "stage/port_elem.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Korvane {

struct CityTemplate {
    using Order = std::array<PortElem, 5>;  // from left to right

    std::string_view culture;
    std::string_view houseStyle;
    Color wall;
    Color roof;
    Order baseOrder;  // market, pier, tavern, shop and yard
    Order optOrder;   // bank, guild, palace, mansion and estate

    static std::span<const CityTemplate> All();
    // The "default" one for a culture without its own.
    static const CityTemplate& For(std::string_view culture);

    // What is wrong, unless both orders name each of their buildings once.
    std::optional<std::string> Validate() const;
};

}  // namespace Korvane
