/*
 * Finds the port that stands for a nation in one pass; equals go to the earlier port.
 */
#include "stage/start_views.h"

#include "navigation/port_registry.h"

namespace Korvane::CharacterCreate3D {

const PortData* CapitalOf(const PortRegistry& ports, std::string_view nation) {
    const PortData* owned = nullptr;
    const PortData* kindred = nullptr;
    for (const PortData& port : ports.All()) {
        // A capital ends the search, even after lesser matches were noted.
        if (port.owner == nation && port.type == PortType::Capital) return &port;
        if (port.owner == nation && !owned) owned = &port;
        if (port.culture == nation && !kindred) kindred = &port;
    }
    return owned ? owned : kindred;
}

}  // namespace Korvane::CharacterCreate3D
