#include "render/harbour/port_development.h"

#include "core/maths.h"

#include <array>

namespace Korvane::PortDevelopment {
namespace {

using enum PortElem;

constexpr std::array Capital{Pier, Market, Tavern, Shop,    Yard,
                             Bank, Guild,  Palace, Mansion, Estate};

// A lesser port has the first so many of these, by its level.
constexpr std::array Growth{Pier, Market, Tavern, Shop, Yard, Bank, Guild, Mansion, Estate};
constexpr std::array<size_t, MaxLevel> Village{3, 3, 3, 3, 4};
constexpr std::array<size_t, MaxLevel> City{4, 5, 6, 7, 9};

}  // namespace

std::span<const PortElem> SetFor(PortType type, int level) {
    if (type == PortType::Capital) return Capital;
    const auto& counts = type == PortType::City ? City : Village;
    return std::span(Growth).first(counts[Clamp(level, 1, MaxLevel) - 1]);
}

}  // namespace Korvane::PortDevelopment
