// A small side view of each ship class, painted from its entry in the catalogue, for lists in
// which a 3D view would cost too much.
#pragma once

#include "engine/render/fwd.h"

#include <string_view>

namespace Korvane::ShipIcons {

inline constexpr int W = 192;
inline constexpr int H = 128;

// Painted once and kept. An unknown class looks like a small trader.
const TexturePtr& Get(std::string_view cls);

}  // namespace Korvane::ShipIcons
