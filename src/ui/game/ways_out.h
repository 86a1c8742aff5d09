// The ways out that any screen may offer. Each resets many screens, so resets.cpp, which knows them
// all, connects them.
#pragma once

#include "core/hook.h"

namespace Korvane::GameUI {

// Asks whether to sign out or, offline, to quit.
inline Hook<void()> ExitPressed;

// Closes every window of the port, back to the view of the city.
inline Hook<void()> PortExitToCity;

// The same, and also the windows that open at sea, and the Hub.
inline Hook<void()> CloseMenusAll;

}  // namespace Korvane::GameUI
