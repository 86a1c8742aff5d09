// Where a ship berths in each port, how it lies there, and the channel that leads to the berth.
// Three river ports have theirs built in, the others' are found from the coast, and the developer
// tools can set any by hand. With `Rule` on, only a hand-made stop heading has any effect.
#pragma once

#include "core/hook.h"
#include "map/harbour/shore.h"

#include <optional>
#include <string>

namespace Korvane::HarborPilot {

struct Harbour {
    Vec2 pier{0.0f};
    std::optional<Vec2> dock;   // where the port's entry point was moved to, if it was
    std::vector<Vec2> channel;  // from the dock's side towards the pier
    std::optional<float> pierDir;
    std::optional<Vec2> stop;
    std::optional<float> stopDir;
};

struct Jetty {
    Vec2 tip{0.0f};
    Vec2 seaward{0, 1};
};

// Connected by the towns. Nothing for a town that is not built, or has none.
inline Hook<std::optional<Jetty>(std::string_view portId)> JettyOf;

// Searches for the channel the first time it is asked for.
std::vector<Vec2> ChannelOf(const PortData& port);

// What was set by hand, if anything.
std::optional<Vec2> TryStop(const PortData& port);
std::optional<float> TryStopDir(const PortData& port);
std::optional<float> TryPierDir(const PortData& port);

// The port's dock, or the entry point that a harbour set by hand moved it to. The pilot, the
// shore and the towns go by it; the shared port records stay as the lanes were built for them.
Vec2 DockOf(const PortData& port);
Vec2 PierOf(const PortData& port);
Vec2 StopOf(const PortData& port);

// The heading on which a ship lies at `berth` after arriving on the heading `arrive`.
float StopHeading(const PortData& port, Vec2 berth, float arrive);

// The port's shore is found again, from the harbour's dock.
void SetOverride(std::string_view id, Harbour harbour);
bool HasOverride(std::string_view id);

// Has all that was not set by hand found again, for one port or with no id for all.
void ClearCache(std::string_view id = {});

// A channel as "x,y,x,y". Reading also takes ";" and ":", and skips a pair that is no number.
std::string ToCsv(const std::vector<Vec2>& points);
std::vector<Vec2> FromCsv(std::string_view text);

}  // namespace Korvane::HarborPilot
