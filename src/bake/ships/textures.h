// The textures of ships. Timber textures tile, with their planks along u.
#pragma once

#include "bake/picture.h"

#include <functional>
#include <string>
#include <vector>

namespace Korvane::Shipwright {

struct TextureOrder {
    std::string file;
    std::function<Bake::Picture()> paint;
};

// One for each role, near white since the game tints them; and the hull, trim and sail of each
// premium skin, in full colour.
std::vector<TextureOrder> ShipTextures();

}  // namespace Korvane::Shipwright
