// The Hub, the full-screen menu that is drawn over the game screen.
#pragma once

#include "core/hook.h"
#include "core/vector.h"

#include <string_view>

namespace Korvane::Hub {

inline bool Open = false;

inline bool NavStackV2 = true;  // Windows have a close button and an exit pill.

// The Hub, or its button, lies over this point, whose y runs up.
inline Hook<bool(Vec2)> Covers;
// Opens its first page: the tile menu, or without one the information pages.
inline Hook<void()> OpenHome;
inline Hook<void()> OpenMenu;

// It has information pages. Those opened by these hooks return to the screen that called them.
inline bool InfoUi = false;
enum InfoTab { FleetTab = 1, CargoTab = 6, QuestsTab = 7 };
inline Hook<void(int tab)> OpenInfo;
inline Hook<void()> OpenCargo;
inline Hook<void(std::string_view good)> OpenIntel;

inline Hook<void()> CloseMenu;

}  // namespace Korvane::Hub
