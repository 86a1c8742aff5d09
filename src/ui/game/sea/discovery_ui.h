// Discoveries as the player meets them: the spyglass and "Go ashore" at sea, the explorers' task in
// port, and the windows that these open. It is a GUI layer of its own, over the game screen.
#pragma once

#include "core/vector.h"
#include "engine/render/fwd.h"

namespace Korvane::DiscoveryUI {

void Install();

// Closes every window.
void ClearNet();

// One of its windows or buttons lies at this GUI point, so the game screen must leave a finger
// there alone.
bool Covers(Vec2 point);

const TexturePtr& IcoSpyglass();

}  // namespace Korvane::DiscoveryUI
