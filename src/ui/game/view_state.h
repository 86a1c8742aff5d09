// What decides which screen shows, and what several screens share. A screen keeps the rest of its
// state to itself. See docs/screens.md.
#pragma once

#include "model/fwd.h"
#include "stage/port_elem.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Korvane {

class WorldSim;
struct PortData;
struct Seat;

namespace GameUI {

// What covers or replaces the sea view. Replays record these numbers.
enum class Panel { None, ApRegions, ApPorts, World, Nation, Filter, Slots, Net, Chat };

// The building window that is open in port.
enum class Bld { None, Palace, Tavern, Shop, Market, Yard, Pier, View, Guild, Bank, Governor };

// A window over the legacy preview of the port.
struct PsWin {
    PortElem elem = PortElem::None;
    int ship = -1;  // its place in the fleet; -1 for a building
};

inline Panel panel = Panel::None;

// ---- At sea ----

inline const PortData* info = nullptr;  // the port whose card is open
// The fleet whose card is open, and the fleets offered to pick from. The mirror may remove any of
// them at any frame, and a card whose fleet is gone is closed.
inline std::weak_ptr<Captain> target;
inline std::vector<std::weak_ptr<Captain>> fleetPick;

inline std::string region;       // whose ports a list of destinations shows; empty for none
inline std::set<int> wxSailed;   // the storms that the player has chosen to sail through
inline double exitAskUntil = 0;  // until this unscaled time a second "Exit?" quits

// ---- In port ----

inline Bld bld = Bld::None;
inline bool BuildingOpen = false;  // set by the port screens while they draw a building's window
inline std::string viewShip;       // the class, or "item:" and an item, in the viewer; or empty
inline std::vector<PsWin> psStack;
inline int glassFrame = -10;  // the frame in which the legacy preview last drew
inline int bTab = 0;          // the tab of whichever building is open
inline int bPage = 0;         // the page of whichever paged layout shows; zero it on a change

// ---- Windows that open both at sea and in port ----

inline bool specOn = false;   // a ship's specification sheet
inline bool carUiOn = false;  // the caravan manager
inline int mcIdx = -1;        // the ship whose crew is being managed

// ---- The world ----

// No screen is drawn before there is one, so screens need not ask.
bool HasWorld();

// These three need a world.
WorldSim& Sim();
Seat& MySeat();
Captain& Me();

// Null at sea, and without a world.
const PortData* DockedPort();

inline bool Docked() {
    return DockedPort() != nullptr;
}

// The player's captain has been placed in the world.
bool NationChosen();

// There is a world, but nothing of the player's to show in it yet.
bool NoWorldYet();

// A building's window, the ship viewer or a window of the preview is open.
bool PortWindowActive();

// Closes the port card, the fleet card and the pick list.
void CloseCards();

}  // namespace GameUI
}  // namespace Korvane
