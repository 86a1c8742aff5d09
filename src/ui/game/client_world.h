// The client's world, WorldSim::I: making it, and moving it on in each frame.
#pragma once

#include <memory>

namespace Korvane {

struct Chart;

namespace GameUI {

// With the player seated, and his notices shown on the game screen. The world mirrors the game's
// link if there is one by now, and is its own authority otherwise. It ends with the scene.
void InstallClientWorld(std::shared_ptr<const Chart> chart);

}  // namespace GameUI
}  // namespace Korvane
