// The Hub, the full-screen menu that is drawn over the game screen: a home of tiles, and pages
// about the captain, the fleet, its ships, cargo and caravans. Other screens open it only through
// these hooks, which ui/hub connects, and stand still while `Open` is set.
#pragma once

#include "core/hook.h"
#include "core/vector.h"

#include <array>
#include <functional>
#include <string_view>

namespace Korvane::Hub {

inline bool Open = false;
inline bool ExitAskOpen = false;  // the question whether to leave the game is up

inline bool NavStackV2 = true;  // pages stack, with Back, Close and an Exit pill
inline bool InfoUi = true;      // the information pages, rather than the classic windows
inline bool TileMenu = true;    // every page stands on the home of tiles

// The information pages that a caller may open. More opens the home while the tiles are on.
enum InfoTab {
    TabCaptain,
    TabFleet,
    TabFormation,
    TabShip,
    TabJournal,
    TabGuns,
    TabCargo,
    TabQuests,
    TabCaravans,
    TabMore,
};

// The tiles of the home.
enum Section {
    SecCaptain,
    SecFleet,
    SecFormation,
    SecShip,
    SecGuns,
    SecCargo,
    SecJournal,
    SecQuests,
    SecCaravans,
    SecNation,
    SecWeather,
    SecSettings,
    SecTests,
    SecDiplomacy,
    SecCaptains,
};

// Made once by the game screen; it then lives for the whole run.
inline Hook<void()> Ensure;
// God mode turns the Hub off while it has the screen; off, the Hub neither draws nor takes a
// pointer. False while there is no Hub.
inline Hook<bool()> Enabled;
inline Hook<void(bool on)> Enable;

// Each does nothing while there is no world, no nation chosen yet, or a battle on screen.
// `ship` >= 0 selects that ship of the fleet. With `returnToCaller`, Back on the first page closes
// the Hub, so that the player is back where he called it from.
inline Hook<void()> OpenMenu;
inline Hook<void(int tab, int ship, bool returnToCaller)> OpenInfo;
inline Hook<void(int section, int ship, bool returnToCaller)> OpenSec;
inline Hook<void()> OpenFleet;
inline Hook<void()> OpenChar;
// The five tabs of the classic windows.
inline constexpr std::array<std::string_view, 5> TabNames{"Captain", "Fleet", "Quests", "Caravans",
                                                          "More"};
inline Hook<void(int tab)> OpenTab;
inline Hook<void(int ship, bool returnToCaller)> OpenShip;
inline Hook<void(bool returnToCaller)> OpenCargo;
// The captains' roster, with this captain's overview on top ("j" caravan "_" ship, for example).
inline Hook<void(std::string_view captainId)> OpenCapOv;
// Who buys and sells a good; the market's Back comes back to the market.
inline Hook<void(std::string_view good)> OpenIntel;
inline Hook<void()> CloseMenu;

// The sea's compass opens the tiles, or without them the fleet's page.
inline void OpenFromCompass() {
    if (InfoUi && TileMenu) return OpenMenu();
    OpenInfo(TabFleet, -1, false);
}

// The Hub, or its corner button, lies over this point, whose y runs up.
inline Hook<bool(Vec2)> Covers;

// For the let's-play recorder: the tile section on top, or -1; and opening one again.
inline Hook<int()> LpTab;
inline Hook<void(int section)> LpOpen;

}  // namespace Korvane::Hub
