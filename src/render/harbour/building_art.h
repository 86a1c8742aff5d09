// The picture behind a building's window, in the style of the port's culture. A downloaded one is
// preferred, then a packaged one; failing both it is painted here.
#pragma once

#include "core/rect.h"
#include "engine/assets/image.h"
#include "engine/render/fwd.h"

#include <string_view>

namespace Korvane::BuildingArt {

inline bool UseContentStore = true;

// `building` is "palace", "tavern", "coffee", "shop", "market", "yard", "pier", "guild" or "view";
// empty means "view". Kept for the run, unless newer content brings a picture.
TexturePtr Get(std::string_view building, std::string_view culture);

// Covers the area with the picture, under a dark veil.
void DrawBg(std::string_view building, std::string_view culture, const Rect& area);

// Always the same pixels for the same names. An unknown building is painted as a palace.
Image Generate(std::string_view building, std::string_view culture);

}  // namespace Korvane::BuildingArt
