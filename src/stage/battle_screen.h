// Whether a battle holds the screen. The world's views and HUD stand back while one does.
#pragma once

#include "core/hook.h"

namespace Korvane {

namespace BattleLive {
inline bool Active = false;  // A live battle session exists.
// Told true as the world hands the screen to a battle's film, and false as it takes it back.
inline Signal<bool> WorldHidden;
}  // namespace BattleLive

namespace BattleScreen {
inline bool LocalShown = false;  // The 2D screen of the local resolver is up.
// A battle that the server cannot run is fought on the 2D screen; off, it is refused.
inline bool Legacy2DFallback = false;

inline bool Active() {
    return LocalShown || BattleLive::Active;
}
}  // namespace BattleScreen

namespace ArenaMode {
inline bool Active = false;
// The sign-in screen's arena card; the live battle connects it.
inline Hook<void()> Open;
}  // namespace ArenaMode

}  // namespace Korvane
