// What the making of traders, pirates and navies has in common.
#pragma once

#include "model/fwd.h"

#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

class WorldSim;
struct PortData;

// Ship class ids to draw from. An id is repeated to make it likelier.
using ClassPool = std::vector<std::string_view>;

// A computer captain with the next id of that kind and nothing else.
CaptainPtr NewBot(WorldSim& sim, std::string_view idPrefix, std::string name, std::string culture);

// A fully manned ship of a catalogue class.
ShipPtr NewShip(std::string_view classId, std::string name);

// Provisions a finished fleet and docks it for `dwell` seconds.
void ReadyInPort(Captain& bot, const PortData& home, float dwell);

}  // namespace Korvane
