// Starting the world map. It shows WorldSim::I and the seat of its Player, whenever they exist.
#pragma once

namespace Korvane {

// Creates the map's surface, the camera, the markers and the labels. Call it inside Scene::Load.
void InstallMap();

}  // namespace Korvane
