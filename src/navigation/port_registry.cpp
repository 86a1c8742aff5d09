/*
 * Reads the ports list from JSON and builds an index from id to place, so that Find can hand out
 * pointers into the one vector of ports.
 */
#include "navigation/port_registry.h"

#include "core/json.h"
#include "core/log.h"

namespace Korvane {

inline void from_json(const Json& json, PortType& type) {
    type = ParsePortType(json.get<std::string>());
}

inline void to_json(Json& json, PortType type) {
    json = PortTypeName(type);
}

JSON_RECORD(PortData, id, name, type, culture, region, owner, regionCapital, free, lat, lon, x, y,
            dockX, dockY, exitHeading)

namespace {

struct PortList {
    std::vector<PortData> ports;
};
JSON_RECORD(PortList, ports)

}  // namespace

PortRegistry::PortRegistry(std::vector<PortData> list) : ports(std::move(list)) {
    // Count reads the member, as list has been moved from.
    for (int index = 0; index < Count(); ++index) {
        ports[index].index = index;
        // Emplace keeps the first entry, so of two ports with one id Find gives the earlier.
        indexById.emplace(ports[index].id, index);
    }
}

PortRegistry PortRegistry::Parse(std::string_view json) {
    try {
        return PortRegistry(FromJson<PortList>(json).ports);
    } catch (const ParseError& error) {
        Log::Error("[Port] the ports list cannot be read: {0}", error.what());
        return {};
    }
}

const PortData* PortRegistry::Find(std::string_view id) const {
    const auto found = indexById.find(id);
    return found == indexById.end() ? nullptr : &ports[found->second];
}

}  // namespace Korvane
