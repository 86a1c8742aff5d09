// Which buildings a port has, by its type and how far it has developed.
#pragma once

#include "model/port_data.h"
#include "stage/port_elem.h"

#include <span>

namespace Korvane::PortDevelopment {

inline constexpr int MaxLevel = 5;

// No port builds beyond the first level yet.
constexpr int LevelOf(const PortData&) {
    return 1;
}

// In the order in which a town places them. A level out of range counts as the nearest.
std::span<const PortElem> SetFor(PortType type, int level);

}  // namespace Korvane::PortDevelopment
