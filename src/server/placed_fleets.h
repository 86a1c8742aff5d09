// Computer fleets that were laid into the data folder before the server started, for a test or a
// script that needs a pirate or a trader in sight of its captain. They join the world once, at the
// next start, and the record is emptied; the world's own fleets are made afresh as always.
#pragma once

#include "model/fwd.h"

#include <string_view>
#include <vector>

namespace Korvane {
class WorldSim;
}  // namespace Korvane

namespace Korvane::Server {

class Store;

inline constexpr std::string_view PlacedFleetsKey = "placed_fleets";

// Adds `fleets` to those waiting in the folder's store.
void PlaceFleets(Store& store, const std::vector<CaptainPtr>& fleets);

// Takes the waiting fleets into the world, each under a new id. A damaged record is logged and
// left as it was; the world starts without it.
void JoinPlacedFleets(Store& store, WorldSim& sim);

}  // namespace Korvane::Server
