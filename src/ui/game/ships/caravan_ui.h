// The caravan manager: the full-screen window in which the player founds crown caravans and gives
// them orders. A caravan is a Captain of the world whose owner is the player; the world or the
// server sails it, and the manager only shows it and sends what the player decides.
//
// It has three screens (the list, the create wizard and the edit screen of one caravan), over which
// pickers open, and a back stack. Its state is `caravanUi`; the frame is DrawCaravanUI.
#pragma once

#include "model/captain.h"
#include "ui/game/line_edit.h"
#include "ui/game/open_windows.h"
#include "ui/game/window.h"

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Korvane {
struct PortData;
}

namespace Korvane::GameUI {

// What covers a screen's tabs.
enum class CarSub { None, Reserve, Captain, Yard, CaptainCard };

// "-" for the automatic choice.
using CaptainPick = std::function<void(const std::string& personId)>;

struct CaravanView {
    CaravanScreen carUiScr = CaravanScreen::List;
    std::string carUiId;  // of screen 2's caravan; empty for none
    Back carUiBack;       // run when the manager is left from its first screen
    std::vector<std::pair<CaravanScreen, std::string>> carUiStack;
    int cuTab = 0;
    CarSub cuSub = CarSub::None;
    int cuCapTab = 0;    // the captain picker's: manor, own fleet, tavern
    int cuCardShip = 0;  // whose captain the card shows
    CaptainPick cuOnCap;
    bool cuAuto = false;  // the picker offers "Best of the manor"
    std::string cuCapTitle;

    // The create wizard's draft. A ship is known by its ShipKey.
    int cdRole = 0;
    int cdGold = -1;  // -1 follows the minimum budget
    std::vector<std::string> cdShipKeys;
    std::vector<std::pair<std::string, std::string>> cdCap;  // ship key, person id
    std::string cdFlagKey;
    PersonPtr cdFlagP;
    int cdCapN = 1;

    // While set, the wizard watches the reserve for a ship bought in the shipyard picker.
    std::optional<std::set<std::string>> cuBuySnap;
    double cuBuyUntil = 0;  // unscaled seconds

    std::optional<std::string> cuRenId;
    std::string cuRenText;
    LineEdit cuRenField{28};
};

inline CaravanView caravanUi;

// The roles' texts, by role number.
extern const std::array<std::string_view, 4> RoleDesc;
extern const std::array<std::string_view, 4> RoleHint;

// ---- Opening, moving about and closing ----

void OpenCaravanList(Back back);
void OpenCaravanMgr(std::string_view carId, Back back);
void CarUiOpen(CaravanScreen scr, std::string_view id, Back back);
void CarUiGo(CaravanScreen scr, std::string_view id);
void CarUiBackStep();
void CarUiReset();
void CarDraftReset();
void DrawCaravanUI();

// Connects the Admiralty's buttons and the Hub's caravan pages to the manager.
void InstallCaravans();

// ---- What the caravan screens share ----

std::string PortNm(std::string_view portId);
std::string CarLbl(const Captain* caravan);
std::string ShipKey(const ResEntry& entry);
std::string ShipNm(std::string_view cls);
// Counts characters; a cut text ends with "…".
std::string Cut(std::string_view text, int most);
std::string RoleNm(int role);
// Null for an empty id, or none of his.
CaptainPtr CarFind(const Captain& owner, std::string_view caravanId);
bool CarAtHomeUi(const Captain& caravan);

// A pending order as the manager shows it: a one-letter kind, then its parts.
using PendRow = std::vector<std::string>;
std::vector<PendRow> CarPend(const Captain& caravan);
// "2 changes"; empty for none.
std::string CarPendText(const Captain& caravan);
bool CarPendingAny(const Captain* owner);
std::string Ax(const PendRow& row, int i);
std::string CarPendLine(const PendRow& row);

struct CarCaptainSlot {
    std::string id;
    std::string name;
    int skill = 0;  // percent
};
std::optional<CarCaptainSlot> CarCapOf(const Captain& caravan, int slot);
std::string CarWhere(const Captain& caravan);
std::string CarCapHint(int ships);
std::string CarCapShort(int ships);
int CarCapOfPerson(const Person* person);
int CarShipCapOf(const Captain& caravan);
// The person who would command the draft's first ship.
PersonPtr CarDraftFlagCap(const Captain& owner, const std::vector<std::pair<int, ResEntry>>& draft);
// Whether orders can be given now; `reason` says why not.
bool CarCanEdit(std::string& reason);
// Why no caravan can be founded here and now.
std::optional<std::string> CarCreateWhy(const Captain& owner);
Rect CarClampCols(const Rect& area);
// The tab row bound to cuTab; gives the body below it.
Rect CarTabs(std::span<const std::string> names, const Rect& body);
void CarDoCollect(const Captain& player, const Captain& caravan);

}  // namespace Korvane::GameUI
