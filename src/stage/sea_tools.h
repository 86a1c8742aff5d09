// The developer tools that show through the sea HUD. Whether they are running is in directors.h;
// the director sets and connects these.
#pragma once

#include "core/hook.h"

#include <string>

namespace Korvane {

namespace ClipRecorder {
inline bool Enabled = false;
inline bool Recording = false;
inline float Seconds = 0;   // recorded so far
inline std::string Status;  // how the last recording ended
inline Hook<void()> Toggle;
}  // namespace ClipRecorder

// What the controls show while a play session is replayed.
namespace LetsPlayDirector {
inline int SailShown = -1;  // 0 to 3; negative for the fleet's own
inline float Turn = 0;      // of the helm wheel, -1 to 1
}  // namespace LetsPlayDirector

}  // namespace Korvane
