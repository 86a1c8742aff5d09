// Starts the land: the coast field, the globe's relief and climate, the terrain, forests and
// scenery of the deck view, and the harbour pilot. They follow the main camera and the player's
// seat, whenever those exist.
#pragma once

namespace Korvane {

// Call it inside Scene::Load, after InstallMap.
void InstallLand();

}  // namespace Korvane
