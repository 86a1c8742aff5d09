// What fleets and nations are called on the map, and their flags.
#pragma once

#include "core/color.h"
#include "engine/render/fwd.h"

#include <string>
#include <string_view>

namespace Korvane {

struct Captain;

namespace FleetLabels {

// "Portugal". An unknown id comes back as it is.
std::string NationName(std::string_view culture);
// "Baron Ana Reis".
std::string TitleName(const Captain& captain);
// "Raiders", "Navy", "Caravan" or "Merchants".
std::string FleetType(const Captain& captain);

// The design at u from the hoist and v from the bottom, both 0 to 1. "pirate" has one too.
Color FlagPixel(std::string_view culture, float u, float v);
// 24 by 16 pixels, drawn crisp, with a dark see-through edge; made once for each id.
const TexturePtr& FlagTex(std::string_view culture);

}  // namespace FleetLabels
}  // namespace Korvane
