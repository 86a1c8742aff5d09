// The small pictures that go with ports on the map. Each is made once.
#pragma once

#include "engine/render/fwd.h"
#include "model/port_data.h"

#include <string_view>

namespace Korvane {

namespace Ports {

// A packaged icon for the culture or the type, or else a star, a square or a disc.
const TexturePtr& GetIcon(PortType type, std::string_view culture);
const TexturePtr& NoEntryTex();

}  // namespace Ports

namespace MapLabelPrefs {

// White with a dark rim, to be tinted.
const TexturePtr& AnchorTex();

}  // namespace MapLabelPrefs
}  // namespace Korvane
