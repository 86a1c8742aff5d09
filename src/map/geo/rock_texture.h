// The pattern of crags and ledges that the land's shaders lay over its relief. It tiles. Red and
// green are the downhill slope east and north, and blue is darker in the hollows; 0.5 is neutral.
#pragma once

#include "engine/assets/image.h"

namespace Korvane::Geo {

Image MakeRockImage();

}  // namespace Korvane::Geo
