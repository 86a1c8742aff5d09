// Figures that go by a port's size and by who holds it.
#pragma once

#include "model/port_data.h"

namespace Korvane {

template <class T>
T BySize(const PortData& port, T capital, T city, T village) {
    if (port.type == PortType::Capital) {
        return capital;
    }
    return port.type == PortType::City ? city : village;
}

inline bool IsVillage(const PortData& port) {
    return port.type == PortType::Village;
}

inline bool IsCapital(const PortData& port) {
    return port.type == PortType::Capital;
}

inline bool IsOwnPort(const PortData& port) {
    return !port.owner.empty();
}

// 0 for a nation's capital, 1 for its other ports, 2 for a port that no nation holds.
inline int PortClass(const PortData& port) {
    return IsOwnPort(port) ? BySize(port, 0, 1, 1) : 2;
}

}  // namespace Korvane
