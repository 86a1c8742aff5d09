// Noble ranks and titles: asking a crown for the next one, and losing them with its favour.
#pragma once

#include "model/fwd.h"
#include "model/refusal.h"

namespace Korvane {

class WorldSim;

[[nodiscard]] Refusal RequestNoble(WorldSim& sim, Captain& captain);
[[nodiscard]] Refusal RequestTitle(WorldSim& sim, Captain& captain);

// Once a game day: a crown that has lost faith in a human takes back his title, or else his ranks
// down to the last full tier.
void CheckTitles(WorldSim& sim);

}  // namespace Korvane
