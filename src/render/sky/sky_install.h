// Starting the sky: day and night, the stars, the weather, lightning and the night's lamps.
#pragma once

namespace Korvane {

// Call it once the map is installed.
void InstallSky();

}  // namespace Korvane
