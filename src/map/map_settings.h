// The map's share of the player's settings.
#pragma once

namespace Korvane {

// From now on the sea follows the visual profile, and the labels the interface preset.
void FollowMapSettings();

}  // namespace Korvane
