// The caravan manager's screens, tabs and pickers, which its frame (caravan_ui.h) draws.
#pragma once

#include "core/rect.h"
#include "model/fwd.h"
#include "ui/game/ships/caravan_ui.h"

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Korvane {
struct PortData;
}

namespace Korvane::GameUI {

// Each ship of a draft with its place in the port's reserve: the ready ones first.
using Draft = std::vector<std::pair<int, ResEntry>>;

void CarListScreen(const Rect& body, const Captain& player);
void CarCreateScreen(const Rect& body, Captain& player);
void CarEditScreen(const Rect& body, Captain& player, const CaptainPtr& caravan);

// ---- The create wizard ----

// Drops from cdShipKeys the keys of ships that have left the reserve, and repeated keys.
Draft CarDraftOrdered(const Captain& player, const PortData& port);
int CarMinGoldUi(int role, const Draft& draft);
int CarCrewCostUi(const Draft& draft);
void CarDoCreate(const Draft& draft, int budget);
// "Caravel\nready · hold 120", as the tiles of the reserve's ships show it.
std::string ReserveTileInfo(const ResEntry& entry);
// The tile that opens the shipyard picker; true when it is tapped.
bool YardTile(const Rect& cell, const PortData& port);
// The four role cards, which the edit screen shows as well.
void CarRoleTab(const Rect& area, int current, bool mayAct, const std::function<void(int)>& pick);

// ---- Pickers ----

void CarYardPick(const Rect& body, const Captain& player, const PortData& port);
void CarCapPick(const Rect& body, Captain& player);
void CarTavernTab(const Rect& area, Captain& player, const PortData* port);
void CarReservePick(const Rect& body, const Captain& player, const Captain& caravan);
std::set<std::string> CarCapsInUse(const Captain& player);
// Opens the captain picker on its manor tab.
void OpenCapPick(std::string title, bool offerAuto, CaptainPick onPick);

// ---- The edit screen's money and orders ----

void CarTreasuryTab(const Rect& area, const Captain& player, const Captain& caravan, bool canEdit);
void CarOrdersTab(const Rect& area, const Captain& player, const Captain& caravan, bool canEdit,
                  const std::vector<PendRow>& pend);

}  // namespace Korvane::GameUI
