// The icons of a captain's gear and costumes.
#pragma once

#include "engine/render/fwd.h"

#include <string_view>

namespace Korvane::ItemIcons {

// By the item's id, or "dress" for costumes at large. Anything else is a bag.
TexturePtr Get(std::string_view kind);

}  // namespace Korvane::ItemIcons
