// One port of the world, as the ports list gives it. It is the same for every player: whether a
// port is known or open to one of them is kept by his seat.
#pragma once

#include "core/vector.h"

#include <string>
#include <string_view>

namespace Korvane {

// The value is also the rank of the port's shipyard.
enum class PortType { Village, City, Capital };

// The word for a type in the ports list. Any other word counts as a city.
constexpr std::string_view PortTypeName(PortType type) {
    if (type == PortType::Village) return "village";
    return type == PortType::Capital ? "capital" : "city";
}
constexpr PortType ParsePortType(std::string_view name) {
    if (name == PortTypeName(PortType::Village)) return PortType::Village;
    return name == PortTypeName(PortType::Capital) ? PortType::Capital : PortType::City;
}

struct PortData {
    int index = -1;  // its place in the registry
    std::string id;
    std::string name;
    PortType type = PortType::City;
    std::string culture;
    std::string region;
    std::string owner;  // the nation that holds it; empty for none
    bool regionCapital = false;
    bool free = false;  // held by no nation, whoever its owner
    float lat = 0;
    float lon = 0;
    float x = 0;  // the town, in map units
    float y = 0;
    float dockX = 0;  // where ships arrive and leave
    float dockY = 0;
    float exitHeading = -1;  // negative when it is to be worked out from the coast

    Vec2 Dock() const { return {dockX, dockY}; }
    Vec2 Town() const { return {x, y}; }
};

}  // namespace Korvane
