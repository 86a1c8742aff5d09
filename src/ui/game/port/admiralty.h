// The palace's Admiralty: the reserve of ships, the manor's captains and the crown's caravans.
#pragma once

#include "core/rect.h"

namespace Korvane {
struct PortData;
}

namespace Korvane::GameUI {

void DrawAdmiralty(const Rect& body, const PortData& port);

}  // namespace Korvane::GameUI
