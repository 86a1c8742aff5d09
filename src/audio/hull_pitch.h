// How a hull sounds by its size: big ones creak lower and louder. Both the sea's sound and the
// battle's read it from the ship's class name alone.
#pragma once

#include <string_view>

namespace Korvane::BattleAudio {

// The pitch factor of a hull class: 0.75 for a galleon up to 1.22 for a sloop; 1 for an unknown
// or empty name.
float HullPitch(std::string_view cls);

}  // namespace Korvane::BattleAudio
