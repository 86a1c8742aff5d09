// The ports of the world in the order of the ports list, shared by every captain. What one captain
// knows of them, and whether they let him in, is in his Seat.
#pragma once

#include "model/port_data.h"
#include "model/sea_regions.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Korvane {

class PortRegistry {
public:
    PortRegistry() = default;

    // Numbers the ports by their place in the list.
    explicit PortRegistry(std::vector<PortData> list);

    // Reads the ports list. Text that is not one is logged and gives an empty registry.
    static PortRegistry Parse(std::string_view json);

    // The records stay where they are for the registry's life, so pointers to them may be kept.
    const std::vector<PortData>& All() const { return ports; }
    int Count() const { return static_cast<int>(ports.size()); }
    const PortData& At(int index) const { return ports.at(static_cast<std::size_t>(index)); }

    // Null for an unknown id.
    const PortData* Find(std::string_view id) const;

private:
    struct IdHash : std::hash<std::string_view> {
        using is_transparent = void;
    };

    std::vector<PortData> ports;
    std::unordered_map<std::string, int, IdHash, std::equal_to<>> indexById;
};

namespace Ports {

// The order of regions in destination lists. The North Atlantic is found on the map alone.
inline constexpr std::array<std::string_view, 13> RegionOrder = {
    Region::Iberia,      Region::NorthEurope,   Region::WestMed,    Region::CentralMed,
    Region::EastMed,     Region::WestAfrica,    Region::EastAfrica, Region::Arabia,
    Region::India,       Region::SoutheastAsia, Region::EastAsia,   Region::Caribbean,
    Region::SouthAmerica};

// Every captain knows this region's ports from the start.
inline constexpr std::string_view startKnownRegion = RegionOrder[0];

}  // namespace Ports
}  // namespace Korvane
