// A storm as the map shows it, and the threat that it makes to a port.
#pragma once

#include "core/vector.h"

#include <optional>
#include <string>

namespace Korvane::WeatherNet {

struct StormIcon {
    int id = 0;
    int type = 1;  // 1..3
    int src = 0;   // what raised it
    float x = 0;
    float y = 0;
    float R = 0;   // radius in km
    float vx = 0;  // drift in map units a day
    float vy = 0;
    float I = 0;     // intensity
    float Hmax = 0;  // wave height at full intensity, in metres
    float age = 0;
};

// The figures are rounded, as a harbour master would give them.
struct Threat {
    int id = 0;
    int type = 1;
    std::string place;  // the port nearest to the storm
    float km = 0;
    float days = 0;
    float hs = 0;       // wave height in metres
    float bearing = 0;  // from the threatened port

    bool operator==(const Threat&) const = default;
};

// Whether the storm brings waves of `safeHs` or more to a dock within `days`. The threat's `place`
// is left for the caller, who knows the ports.
std::optional<Threat> ThreatTo(const StormIcon& storm, Vec2 dock, float safeHs, float days);

}  // namespace Korvane::WeatherNet
