// Four cumulus clouds seen from the side, two by two in one picture, for the cloud puffs.
#pragma once

#include "engine/assets/image.h"

namespace Korvane::WeatherView {

// Red is the density, green the light and blue the sunlit rim. Clouds that do not billow are a few
// plain lobes.
Image BuildCumulusAtlas(bool billowing);

}  // namespace Korvane::WeatherView
