// The line under a port's name: the time of day, the weather and the wind.
#pragma once

#include <string>

namespace Korvane {
struct PortData;
}

namespace Korvane::GameUI {

// "14:05  ·  Cloudy  ·  Wind NE · fresh breeze". It changes twice a second at most.
const std::string& PortClockLine(const PortData& port);

}  // namespace Korvane::GameUI
