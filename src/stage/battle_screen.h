// Whether a battle holds the screen. The world's views and HUD stand back while one does.
#pragma once

#include "core/hook.h"

namespace Korvane {

namespace BattleLive {
inline bool Active = false;  // A live battle session exists.
}

namespace BattleScreen {
inline bool LocalShown = false;  // The 2D screen of the local resolver is up.

inline bool Active() {
    return LocalShown || BattleLive::Active;
}
}  // namespace BattleScreen

namespace ArenaMode {
inline bool Active = false;
// TODO(battle/live): connect this; until then the sign-in screen says that the arena is not open.
inline Hook<void()> Open;
}  // namespace ArenaMode

}  // namespace Korvane
