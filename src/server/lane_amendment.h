// A developer's staged lane edits, made part of the lanes that the server's routes use. The server
// takes them when it starts, since the lanes do not change once they are in use.
#pragma once

#include "navigation/lane_file.h"
#include "navigation/port_registry.h"
#include "protocol/developer_lines.h"

namespace Korvane::Server {

// The network's nodes are the ports, by id. Tunnels are joined through the new nodes that they pass
// (a waypoint or gate with two tunnels) into lanes from port to port; what does not reach a port at
// both ends, or names what the network lacks, is left out. Returns how many edits took effect.
int AmendLanes(LaneFile& lanes, const PortRegistry& ports,
               const std::vector<Wire::LaneEdit>& edits);

}  // namespace Korvane::Server
