// How the ports' assortments spread the catalogue of goods over the world.
#pragma once

#include <string>

namespace Korvane {

class WorldSim;

// The world must have a port.
std::string AssortReport(const WorldSim& sim);

}  // namespace Korvane
