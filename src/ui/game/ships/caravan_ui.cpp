/*
 * Keeps the caravan manager's state and navigation, and supplies the texts, lookups and checks
 * that its screens share. Opening, stepping forward and stepping back all work on the one
 * caravanUi: a step forward stacks the current screen, and a step back closes a picker, then
 * returns to a stacked screen, then leaves the manager. The helpers hide where a caravan's data
 * comes from: in local play they read the simulation, and with Remote::On they read the server's
 * CarMeta, with a fallback when there is none. Pending orders are first turned into rows of text
 * by CarPend and then into sentences by CarPendLine, so both sources share one display.
 */
#include "ui/game/ships/caravan_ui.h"

#include "core/format.h"
#include "core/parse.h"
#include "core/text.h"
#include "engine/platform/screen.h"
#include "model/career.h"
#include "model/command.h"
#include "model/port_data.h"
#include "model/ship.h"
#include "model/ship_classes.h"
#include "online/actions.h"
#include "online/remote.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/capitals.h"
#include "simulation/player/caravan.h"
#include "simulation/player/caravan_manning.h"
#include "simulation/player/caravan_refit.h"
#include "stage/hub_windows.h"
#include "ui/game/layout.h"
#include "ui/game/page_parts.h"
#include "ui/game/view_state.h"
#include "ui/kit/settings.h"

#include <algorithm>
#include <cmath>

namespace Korvane::GameUI {

// Indexed by role number, as RoleHint is; the two arrays must keep the same order.
const std::array<std::string_view, 4> RoleDesc{
    "Buys and sells goods for profit. What the caravan earns above its operating budget goes to "
    "its Profit wallet: collect it any time.",
    "Hunts pirates, and the ships of nations at war with yours or named in your letter of marque. "
    "Pays its way from its own purse.",
    "Patrols the waters of your nation and attacks pirates and the nation's enemies. Pays from its "
    "own purse; may join your Armada (tab Orders).",
    "Sails to ports you have not visited yet, in regions already open to you. The fame is yours. "
    "It does not trade: its hold is sold when the role is set."};

const std::array<std::string_view, 4> RoleHint{
    "Needs working capital for goods.",
    "Without a letter of marque or a war it hunts pirates only. The Crown takes its share of the "
    "plunder.",
    "Armada: Leadership 90 / 100 / 110 gives 2 / 3 / 4 fleets. Never attacks people or neutrals.",
    "It never opens a closed region: only an Exploration Charter does."};

namespace {

// In units of FixK, without the gap; CarClampCols builds its widest area from it.
constexpr float TileW = 28;

// Where a screen starts afresh: its first tab and page, and no picker or buy watch.
void FreshScreen(CaravanScreen scr, std::string_view id) {
    CaravanView& ui = caravanUi;
    ui.carUiScr = scr;
    // The id may be a view of carUiId itself, so a full copy is made before the old text is
    // replaced.
    ui.carUiId = std::string(id);
    ui.cuBuySnap.reset();
    ui.cuTab = 0;
    ui.cuSub = CarSub::None;
    bPage = 0;
    // The draft is cleared on entering the wizard, not on leaving it. CarUiBackStep doesn't pass
    // through here, so a draft survives a step to another screen and back.
    if (scr == CaravanScreen::Create) CarDraftReset();
}

// One or two ships ask for the Leadership of a fleet of two, and anything above FleetLimit asks
// for that of the limit.
int LeadNeeded(int ships) {
    return CeilToInt(LeadForFleet(ships < 3 ? 2 : Min(ships, Captain::FleetLimit)));
}

// Someone no longer in the manor is shown by his id, so the order's line still names somebody.
std::string PersonName(const Captain& owner, std::string_view personId) {
    for (const PersonPtr& person : owner.manor) {
        if (person && person->id == personId) return person->name;
    }
    return std::string(personId);
}

// An arrival already past gives 0, not a negative number. The result is in the world clock's unit,
// which CarPendLine multiplies by 30 to show days: 0.5 becomes 15 days.
std::string DaysLeft(const ResEntry& entry) {
    const float left = Max(0.0f, static_cast<float>(entry.arrive - Now(Sim())));
    return ToText(left, "0.##");
}

// Lists of people can hold empty places, which are skipped. Null when nobody has the id.
PersonPtr PersonById(const std::vector<PersonPtr>& people, std::string_view id) {
    for (const PersonPtr& person : people) {
        if (person && person->id == id) return person;
    }
    return nullptr;
}

}  // namespace

// ---- Navigation ----

void OpenCaravanList(Back back) {
    CarUiOpen(CaravanScreen::List, {}, std::move(back));
}

void OpenCaravanMgr(std::string_view carId, Back back) {
    CarUiOpen(CaravanScreen::Edit, carId, std::move(back));
}

void CarUiOpen(CaravanScreen scr, std::string_view id, Back back) {
    carUiOn = true;
    caravanUi.carUiBack = std::move(back);
    // Opening starts a new history: a screen stacked earlier must not come up when the player
    // steps back from this one.
    caravanUi.carUiStack.clear();
    FreshScreen(scr, id);
}

void CarUiGo(CaravanScreen scr, std::string_view id) {
    CaravanView& ui = caravanUi;
    // Must run before FreshScreen, which overwrites the screen and id being saved.
    ui.carUiStack.emplace_back(ui.carUiScr, ui.carUiId);
    FreshScreen(scr, id);
}

// Undoes one level per call: an open picker first, then a stacked screen, then the manager itself.
void CarUiBackStep() {
    CaravanView& ui = caravanUi;
    if (ui.cuSub != CarSub::None) {
        // On the edit screen the shipyard steps back to the reserve picker. In the wizard, and for
        // the other pickers, a step back returns to the screen's tabs.
        const bool toReserve = ui.cuSub == CarSub::Yard && ui.carUiScr == CaravanScreen::Edit;
        ui.cuSub = toReserve ? CarSub::Reserve : CarSub::None;
        bPage = 0;
        return;
    }
    if (!ui.carUiStack.empty()) {
        // Restores the screen and id directly, because FreshScreen would throw away the wizard's
        // draft. The tab and page still start from the first.
        std::tie(ui.carUiScr, ui.carUiId) = ui.carUiStack.back();
        ui.carUiStack.pop_back();
        ui.cuTab = 0;
        bPage = 0;
        return;
    }
    // The callback is taken out before CarUiReset clears it, and run last because it may open a
    // window of its own, even this manager; a reset after it would close that again.
    const Back back = std::move(ui.carUiBack);
    CarUiReset();
    if (back) back();
}

void CarUiReset() {
    CaravanView& ui = caravanUi;
    carUiOn = false;
    ui.carUiStack.clear();
    ui.carUiBack = nullptr;
    ui.carUiScr = CaravanScreen::List;
    ui.carUiId.clear();
    ui.cuTab = 0;
    ui.cuSub = CarSub::None;
    // Also frees whatever the picker's callback had captured.
    ui.cuOnCap = nullptr;
    ui.cuBuySnap.reset();
}

// Ends any watch for a bought ship too, so that a purchase begun for an earlier draft can't add
// its ship to the new one.
void CarDraftReset() {
    CaravanView& ui = caravanUi;
    ui.cdRole = 0;
    ui.cdGold = -1;
    ui.cdShipKeys.clear();
    ui.cdCap.clear();
    ui.cuBuySnap.reset();
}

void InstallCaravans() {
    // Opened this way, the manager has no callback, and stepping back from its first screen just
    // closes it.
    OpenCaravanUi.Connect([](CaravanScreen scr) { CarUiOpen(scr, {}, nullptr); });
    Hub::OpenCaravanList.Connect([](Back back) { OpenCaravanList(std::move(back)); });
    Hub::OpenCaravanMgr.Connect(
        [](std::string_view carId, Back back) { OpenCaravanMgr(carId, std::move(back)); });
    Hub::CarPendText.Connect([](const Captain& caravan) { return CarPendText(caravan); });
}

// ---- Helpers ----

std::string PortNm(std::string_view portId) {
    if (portId.empty()) return "?";
    // Without a world, or for a port the world doesn't know, the id stands in for the name.
    const PortData* port = HasWorld() ? Port(Sim(), portId) : nullptr;
    return port ? port->name : std::string(portId);
}

std::string CarLbl(const Captain* caravan) {
    if (!caravan) return "Caravan";
    return caravan->carLabel.empty() ? caravan->name : caravan->carLabel;
}

// Joins class and name with "|" to make the key that cdShipKeys and cdCap store. The entry must
// have a ship.
std::string ShipKey(const ResEntry& entry) {
    return entry.ship->cls + "|" + entry.ship->name;
}

std::string ShipNm(std::string_view cls) {
    const ShipClass* shipClass = Eco::Ship(cls);
    return shipClass ? shipClass->name : std::string(cls);
}

std::string Cut(std::string_view text, int most) {
    if (TextLength(text) <= most) return std::string(text);
    // The "…" takes one of the allowed places, so the result is exactly most characters long:
    // "Caravel" cut to 5 is "Cara…".
    return std::string(Left(text, most - 1)) + "…";
}

// A number outside the table reads as "Trade" instead of indexing past its end.
std::string RoleNm(int role) {
    return HasIndex(CarRoleNames, role) ? std::string(CarRoleNames[role]) : "Trade";
}

CaptainPtr CarFind(const Captain& owner, std::string_view caravanId) {
    if (caravanId.empty()) return nullptr;
    for (const CaptainPtr& caravan : Caravans(Sim(), owner)) {
        if (caravan->id == caravanId) return caravan;
    }
    return nullptr;
}

bool CarAtHomeUi(const Captain& caravan) {
    if (!Remote::On) return HasWorld() && CarAtHome(Sim(), caravan);
    if (const Remote::CarMeta* meta = Remote::CarMetaOf(caravan)) return meta->atHome;
    // Used online when the server has sent no details. The test for an empty port matters: at sea,
    // with no home port known, two empty ids would otherwise match.
    return !caravan.dockedPort.empty() && caravan.dockedPort == caravan.homePort;
}

// The order of the rows is part of the contract: CarOrdersTab sends a row's index to CarCancel, so
// sorting or filtering here would cancel a different order.
std::vector<PendRow> CarPend(const Captain& caravan) {
    if (Remote::On) {
        const Remote::CarMeta* meta = Remote::CarMetaOf(caravan);
        return meta ? meta->pend : std::vector<PendRow>{};
    }
    std::vector<PendRow> rows;
    for (const ResEntry& entry : caravan.pendingIn) {
        // "-" marks a ship without a chosen captain, which CarPendLine words as the best of the
        // manor.
        rows.push_back({"A", entry.ship->cls, entry.ship->name, entry.cap ? entry.cap->name : "-",
                        DaysLeft(entry)});
    }
    const Captain* owner = caravan.owner.lock().get();
    for (const CarOp& op : caravan.carOps) {
        switch (op.kind) {
            case CarOp::Kind::RemoveShip: rows.push_back({"R", op.a}); break;
            case CarOp::Kind::SetCaptain:
                rows.push_back({"C", op.a, owner ? PersonName(*owner, op.b) : op.b});
                break;
            case CarOp::Kind::SetRole: rows.push_back({"L", std::to_string(op.n)}); break;
            // Deposits and withdrawals share the kind "G", and the sign carries the difference.
            // The default branch writes the minus, so a new kind of CarOp needs its own case above
            // it or it will read as a withdrawal.
            case CarOp::Kind::Deposit: rows.push_back({"G", "+" + std::to_string(op.n)}); break;
            case CarOp::Kind::SetFlagship: rows.push_back({"F", op.a}); break;
            default: rows.push_back({"G", "-" + std::to_string(op.n)}); break;
        }
    }
    return rows;
}

std::string CarPendText(const Captain& caravan) {
    const int rows = Count(CarPend(caravan));
    if (rows == 0) return {};
    return Format("{0} {1}", rows, rows == 1 ? "change" : "changes");
}

bool CarPendingAny(const Captain* owner) {
    if (!owner || !HasWorld()) return false;
    return std::ranges::any_of(Caravans(Sim(), *owner), [](const CaptainPtr& caravan) {
        return !CarPendText(*caravan).empty();
    });
}

// Rows differ in length by kind, from two parts to five, so a missing part reads as empty instead
// of going out of range.
std::string Ax(const PendRow& row, int i) {
    return HasIndex(row, i) ? row[i] : std::string();
}

std::string CarPendLine(const PendRow& row) {
    const std::string kind = Ax(row, 0);
    if (kind == "A") {
        const std::string captain = Ax(row, 3);
        std::string line =
            Format("Join: {0} ({1}) · captain {2}", Ax(row, 2), ShipNm(Ax(row, 1)),
                   captain.empty() || captain == "-" ? "best of the manor" : captain);
        const float days = TryParseFloat(Ax(row, 4)).value_or(0);
        // Rounded up, so a ship still on its way never shows 0 days: 0.02 gives 0.6, shown as 1. A
        // time of 0.01 or less, or one that can't be parsed, adds nothing.
        if (days > 0.01f) line += Format(" · on the way {0} days", CeilToInt(days * 30));
        return line;
    }
    if (kind == "R") return "Leave the caravan: " + Ax(row, 1);
    if (kind == "C") return Format("New captain of {0}: {1}", Ax(row, 1), Ax(row, 2));
    if (kind == "L") return "New role: " + RoleNm(TryParseInt(Ax(row, 1)).value_or(0));
    if (kind == "F") return "New flagship: " + Ax(row, 1);
    if (kind == "G") {
        const std::string amount = Ax(row, 1);
        if (amount.starts_with('-')) return "Withdraw " + amount.substr(1) + " gold";
        // Strips the leading plus, so "+250" reads "Deposit 250 gold". Text with nothing but plus
        // signs, or none at all, leaves the number out; substr from npos would throw.
        const size_t digits = amount.find_first_not_of('+');
        return "Deposit " + (digits == std::string::npos ? "" : amount.substr(digits)) + " gold";
    }
    return "?";
}

std::optional<CarCaptainSlot> CarCapOf(const Captain& caravan, int slot) {
    if (Remote::On) {
        const Remote::CarMeta* meta = Remote::CarMetaOf(caravan);
        if (!meta || !HasIndex(meta->caps, slot)) return std::nullopt;
        const Wire::CaravanCaptain& row = meta->caps[slot];
        // A row with neither id nor name is an empty slot, matching the null captain in local
        // play.
        if (row.id.empty() && row.name.empty()) return std::nullopt;
        return CarCaptainSlot{row.id, row.name, row.skillPercent};
    }
    if (!HasIndex(caravan.captains, slot) || !caravan.captains[slot]) return std::nullopt;
    const Person& person = *caravan.captains[slot];
    // The simulation keeps skill as a fraction, the slot as a whole percent: 0.62 becomes 62.
    return CarCaptainSlot{person.id, person.name, RoundToInt(person.skill() * 100)};
}

std::string CarWhere(const Captain& caravan) {
    // A docked caravan shows its port even when a destination is already set.
    if (!caravan.dockedPort.empty()) return "in port " + PortNm(caravan.dockedPort);
    std::string where = "at sea";
    if (!caravan.destPort.empty()) where += " → " + PortNm(caravan.destPort);
    return where;
}

std::string CarCapHint(int ships) {
    return Format("Flagship captain needs Leadership {0} for {1} ships.", LeadNeeded(ships), ships);
}

std::string CarCapShort(int ships) {
    return Format("Needs Leadership {0} for {1} ships", LeadNeeded(ships), ships);
}

int CarCapOfPerson(const Person* person) {
    return CaravanShipCapForLead(CarLead(person));
}

int CarShipCapOf(const Captain& caravan) {
    if (!Remote::On) return CaravanShipCap(caravan);
    const Remote::CarMeta* meta = Remote::CarMetaOf(caravan);
    // Until the server's details arrive the cap is 0.
    return meta ? meta->shipCap : 0;
}

// Follows the player's choice when that person can still be found, otherwise makes the automatic
// one. Null for an empty draft, or when nobody in the manor is free.
PersonPtr CarDraftFlagCap(const Captain& owner,
                          const std::vector<std::pair<int, ResEntry>>& draft) {
    if (draft.empty()) return nullptr;
    const std::string key = ShipKey(draft.front().second);
    const auto chosen =
        std::ranges::find(caravanUi.cdCap, key, &std::pair<std::string, std::string>::first);
    // Empty and "-" both mean the automatic choice. A chosen id is looked up in the manor first,
    // then among the fleet's captains; if it is in neither, the search below takes over.
    if (chosen != caravanUi.cdCap.end() && !chosen->second.empty() && chosen->second != "-") {
        PersonPtr person = PersonById(owner.manor, chosen->second);
        if (!person) person = PersonById(owner.captains, chosen->second);
        if (person) return person;
    }
    const IdSet reserved = CarReservedIds(Sim(), owner);
    PersonPtr best;
    for (const PersonPtr& person : owner.manor) {
        if (!person || reserved.contains(person->id)) continue;
        // Strictly greater, so the first of equals wins: with skills 0.5, 0.7 and 0.7 the second
        // person is taken. People already reserved are passed over.
        if (!best || person->skill() > best->skill()) best = person;
    }
    return best;
}

bool CarCanEdit(std::string& reason) {
    reason.clear();
    // Being at sea is reported before a missing manager, so that is the reason shown when both
    // apply. The reason is empty whenever the answer is true.
    if (!Docked()) {
        reason = OrdersAtSeaMsg;
        return false;
    }
    if (Remote::CarMgrNet()) return true;
    reason = Remote::On ? "This server has no Caravan Manager yet (update needed): view only."
                        : "The Caravan Manager is switched off.";
    return false;
}

// Returns the first obstacle found, from the manager itself down to the port, so the player sees
// one reason at a time; nullopt means that founding is allowed.
std::optional<std::string> CarCreateWhy(const Captain& owner) {
    if (!Remote::CarMgrNet()) {
        return Remote::On ? "This server has no Caravan Manager yet (update needed)."
                          : "The Caravan Manager is switched off.";
    }
    if (Refusal shut = AdmiraltyShut(owner)) return shut;
    const int slots = Career::CaravanSlots(owner);
    // Kept apart from the full case below: with 0 slots the count test would also hold, but its
    // advice would be the wrong one.
    if (slots == 0) return "Crown caravans open with your first court rank.";
    if (Count(Caravans(Sim(), owner)) >= slots) {
        return "No free slots: raise your rank or get a title.";
    }
    const PortData* port = DockedPort();
    // Docked at an ordinary port and not docked at all both refuse, but only the second tells him
    // to dock.
    if (port && !NationCap(*port)) return "Caravans are equipped at a capital's palace.";
    if (!port) return "Caravans are equipped at a capital's palace: dock there.";
    return std::nullopt;
}

Rect CarClampCols(const Rect& area) {
    const bool portrait = Screen::Width() < Screen::Height();
    const int columns = portrait ? GameSettings::CarTilesPortrait : GameSettings::CarTilesLandscape;
    // Each column counts its tile and one gap, and the gap after the last is taken off. With FixK
    // at 10, a gap of 1 unit and 3 columns: 29 * 10 * 3 - 10 = 860, which is three tiles of 280
    // and two gaps.
    const float widest = (TileW + GapK) * FixK() * static_cast<float>(columns) - Gap();
    return {area.x, area.y, Min(area.width, widest), area.height};
}

Rect CarTabs(std::span<const std::string> names, const Rect& body) {
    float used = 0;
    const int tapped =
        TabRow(body, names, caravanUi.cuTab, 7 * FixK(), Units(TabPx * FixK()), used);
    // Tapping the open tab keeps its page; another tab starts at its first page, since the old
    // number may not exist there.
    if (tapped >= 0 && tapped != caravanUi.cuTab) {
        caravanUi.cuTab = tapped;
        bPage = 0;
    }
    return Rect::FromEdges(body.x, body.y + used, body.Right(), body.Bottom());
}

void CarDoCollect(const Captain& player, const Captain& caravan) {
    (void)player;
    // Read before the action, which may empty the wallet and leave 0 to report. Online the result
    // isn't known yet, so the message names no sum.
    const int profit = caravan.carProfit;
    if (const Refusal refusal = Actions::CarCollect(caravan.id)) return Say(*refusal);
    Say(Remote::On ? "Collecting profit..." : Format("Collected {0} gold.", profit));
}

}  // namespace Korvane::GameUI
