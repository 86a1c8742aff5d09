// The icon of each trade good: the picture that came with the downloaded content, or until there is
// one, a sack, a barrel or the like that is painted here.
#pragma once

#include "engine/assets/image.h"
#include "engine/render/fwd.h"

#include <string_view>

namespace Korvane::GoodIcons {

inline bool UseContentStore = true;

// Never null: an unknown good is a crate. Cheap enough to call in every frame, which also picks up
// a picture that has arrived since.
TexturePtr Get(std::string_view id);

// The painted icon.
Image Draw(std::string_view id);

}  // namespace Korvane::GoodIcons
