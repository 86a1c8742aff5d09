// Chooses the pairs of ports that get a sea lane, and searches the grid for each.
#pragma once

#include "navigation/lane_file.h"

#include <stop_token>
#include <vector>

namespace Korvane {

class RouteFinder;

// Links each hub to its nearest neighbours by sea, joins the groups that this leaves, and adds
// shortcuts where the lanes go far round. It takes seconds; the result depends on the grid and the
// hubs alone. Throws when asked to stop.
LaneFile BuildAll(const RouteFinder& finder, const std::vector<LaneHub>& hubs,
                  const std::stop_token& stop = {});

}  // namespace Korvane
