// The create wizard: a draft of ships from the capital's reserve, a captain for each, a role and a
// budget, and the order that founds the caravan.
#include "core/format.h"
#include "core/text.h"
#include "engine/scene/time.h"
#include "model/port_data.h"
#include "model/ship.h"
#include "model/ship_classes.h"
#include "online/actions.h"
#include "online/remote.h"
#include "simulation/core/port_state.h"
#include "simulation/core/shipyard_stock.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/caravan.h"
#include "simulation/player/caravan_creation.h"
#include "simulation/player/caravan_voyages.h"
#include "simulation/player/reserve.h"
#include "ui/game/flow_cards.h"
#include "ui/game/page_parts.h"
#include "ui/game/ships/caravan_screens.h"
#include "ui/kit/settings.h"

#include <algorithm>

namespace Korvane::GameUI {
namespace {

constexpr int MostShips = Captain::FleetLimit;
constexpr int CrewCostPerSailor = 12;
constexpr double BuyWatchSeconds = 25;
constexpr Color OnTheWayEdge{0.5f, 0.4f, 0.3f, 0.7f};
constexpr float TileW = 28;

// DrawFlowCards gives back the code of the tapped button. A role's code is ChooseRole plus its
// number, while a row of budget buttons counts up from its first code, so the order of the names
// here must match the order of the buttons in CarBudgetTab.
enum RoleCode { ChooseRole = 10 };
enum BudgetCode { Less10k = 10, Less1k, Least, More1k = 20, More10k, Most };

using CapChoice = std::pair<std::string, std::string>;

bool Ready(const ResEntry& entry) {
    return IsReady(Sim(), entry);
}

std::string DaysToWait(const ResEntry& entry) {
    // The wait is turned from the simulation's time into calendar days and rounded up, so 2.1 days
    // show as 3.
    const float days = static_cast<float>(entry.arrive - Now(Sim()));
    return std::to_string(CeilToInt(days * GameClock::CalendarMul));
}

// The id stored for a ship's key, or null if there is no entry. The pointer leads into cdCap, so
// it must not be used after SetCap or DropCap has added or removed an entry.
std::string* ChosenCap(std::string_view key) {
    auto& choices = caravanUi.cdCap;
    const auto found = std::ranges::find(choices, key, &CapChoice::first);
    return found == choices.end() ? nullptr : &found->second;
}

void SetCap(const std::string& key, const std::string& personId) {
    // Overwriting an existing entry keeps one choice per ship, which is what lets ChosenCap stop
    // at the first match.
    if (std::string* chosen = ChosenCap(key)) {
        *chosen = personId;
    } else {
        caravanUi.cdCap.emplace_back(key, personId);
    }
}

void DropCap(std::string_view key) {
    std::erase_if(caravanUi.cdCap, [&](const CapChoice& choice) { return choice.first == key; });
}

// Makes a ready ship the flagship, because CarDraftOrdered keeps the order of the keys among ready
// ships and the first of the draft leads. The key must not be a reference into cdShipKeys, whose
// elements move here.
void ToFront(const std::string& key) {
    auto& keys = caravanUi.cdShipKeys;
    std::erase(keys, key);
    keys.insert(keys.begin(), key);
}

bool HasKey(std::string_view key) {
    return std::ranges::find(caravanUi.cdShipKeys, key) != caravanUi.cdShipKeys.end();
}

// Adds the ship bought in the shipyard picker once it stands ready in the reserve.
void WatchForBoughtShip(const Captain& player, const PortData& port, Draft& draft) {
    // cuBuySnap holds the ship names to be passed over, so a ready ship with another name counts
    // as the bought one. One ship ends the watch, and so does the passing of cuBuyUntil, after
    // which a late ship has to be picked by hand. If the player has picked the ship already, its
    // key is added twice and CarDraftOrdered drops the second.
    CaravanView& ui = caravanUi;
    if (!ui.cuBuySnap) return;
    for (const ResEntry& entry : ReserveAt(player, port.id)) {
        if (ui.cuBuySnap->contains(entry.ship->name) || !Ready(entry)) continue;
        if (Count(ui.cdShipKeys) > MostShips - 1) continue;
        ui.cdShipKeys.push_back(ShipKey(entry));
        ui.cuBuySnap.reset();
        // Built again so that the caller works out the flagship and its captain with the new ship
        // included.
        draft = CarDraftOrdered(player, port);
        break;
    }
    if (ui.cuBuySnap && Time::UnscaledNow() > ui.cuBuyUntil) ui.cuBuySnap.reset();
}

// Draws the reserve as tiles and edits cdShipKeys from their buttons. The flagship and cdCapN were
// worked out by CarCreateScreen before this runs, so a tap shows its effect on them in the next
// frame.
void CarCreateShips(const Rect& area, const Captain& player, const PortData& port) {
    CaravanView& ui = caravanUi;
    Rect rest = area;
    const int keys = Count(ui.cdShipKeys);
    std::string header =
        Format("Ships {0}/{1} · pick 1 to 5 ships from {2} (the first ready one is the [FLAGSHIP])",
               keys, ui.cdCapN, port.name);
    // The flagship's captain is the limit here, not MostShips. With cdCapN at 3 and three ships
    // picked, the header explains what a fourth would take.
    const bool capped = keys < MostShips && keys >= ui.cdCapN;
    if (capped) header += "\n" + CarCapHint(keys + 1);
    Line(CutTop(rest, 6, 0.5f), header, 3, capped ? pOrange : pPale);

    const std::vector<ResEntry> reserve = ReserveAt(player, port.id);
    // The extra cell after the last ship is the shipyard tile, so it is there even when the
    // reserve is empty.
    const Page page =
        PagedCells(CarClampCols(rest), Count(reserve) + 1, TileW * FixK(), TileH * FixK(), Gap());
    const bool room = keys < MostShips && keys < ui.cdCapN;
    for (int i = 0; i < Count(page.cells); ++i) {
        const int index = page.first + i;
        const Rect& cell = page.cells[i];
        if (index == Count(reserve)) {
            if (YardTile(cell, port)) {
                bPage = 0;
                ui.cuSub = CarSub::Yard;
            }
            continue;
        }
        const ResEntry& entry = reserve[index];
        const std::string key = ShipKey(entry);
        const bool picked = HasKey(key);
        const bool flagship = picked && key == ui.cdFlagKey;
        const std::string title = std::string(flagship ? "[FLAGSHIP] " : "") +
                                  (entry.ship->royal ? "★ " : "") + entry.ship->name;
        const Color edge =
            flagship       ? pGold
            : picked       ? Color(pGold.r * 0.8f, pGold.g * 0.8f, pGold.b * 0.8f, pGold.a * 0.8f)
            : Ready(entry) ? gEdge
                           : OnTheWayEdge;
        // A ship still on its way is not offered as flagship: CarDraftOrdered would put it behind
        // the ready ones wherever its key stood.
        const bool offerFlag = picked && Ready(entry) && !flagship;
        const int tapped =
            Tile(cell, title, ReserveTileInfo(entry), edge,
                 {picked ? "Drop" : "Pick", picked || room, picked ? pBronze : gGreen},
                 {offerFlag ? "Flagship" : "", true, gSteel});
        if (tapped == 1 && picked) {
            // The ship's captain is forgotten with it, so picking the ship again starts from the
            // automatic choice.
            std::erase(ui.cdShipKeys, key);
            DropCap(key);
        } else if (tapped == 1) {
            ui.cdShipKeys.push_back(key);
        } else if (tapped == 2) {
            ToFront(key);
        }
    }
}

// The person chosen for a ship, from the manor or the fleet; a choice of someone gone is forgotten.
PersonPtr ChosenPerson(const Captain& player, const std::string& key) {
    const std::string* chosen = ChosenCap(key);
    // No entry, an empty id and "-" all mean that the captain is left to the automatic choice.
    if (!chosen || chosen->empty() || *chosen == "-") return nullptr;
    for (const auto* people : {&player.manor, &player.captains}) {
        for (const PersonPtr& person : *people) {
            if (person && person->id == *chosen) return person;
        }
    }
    DropCap(key);
    return nullptr;
}

void CarCreateCaptains(const Rect& area, const Captain& player, const Draft& draft) {
    CaravanView& ui = caravanUi;
    if (draft.empty()) {
        Rect rest = area;
        Line(CutTop(rest, 8),
             "Pick ships first (tab Ships): every ship of a caravan has its own captain.", 3.4f,
             pPale);
        return;
    }
    const Page page = PagedCards(area, Count(draft), Gap(), 22 * FixK());
    for (int i = 0; i < Count(page.cells); ++i) {
        const int j = page.first + i;
        const ResEntry& entry = draft[j].second;
        const std::string key = ShipKey(entry);
        const PersonPtr chosen = ChosenPerson(player, key);
        // The draft's first ship is the flagship. Its leader is the one CarCreateScreen found,
        // which may be an automatic choice, while another ship shows Leadership only for a captain
        // picked by hand.
        const Person* leader = j == 0 ? ui.cdFlagP.get() : chosen.get();
        std::string info = chosen ? Format("Captain: {0} · skill {1}", chosen->name,
                                           RoundToInt(chosen->skill() * 100))
                                  : std::string("Captain: the best of the manor (automatic)");
        if (leader) info += Format(" · Leadership {0}", FloorToInt(CarLead(leader)));
        if (j == 0) {
            info += Format("\nCommands up to {0} ship{1}", ui.cdCapN, ui.cdCapN == 1 ? "" : "s");
            if (ui.cdCapN <= 4) info += " · " + CarCapHint(ui.cdCapN + 1);
        }
        const std::string title = std::string(j == 0 ? "[FLAGSHIP CAPTAIN] " : "") +
                                  entry.ship->name + " · " + ShipNm(entry.ship->cls);
        const Color edge = j == 0 ? pGold : chosen ? gEdgeOn : gEdge;
        const int tapped = Card(page.cells[i], nullptr, j == 0 ? "F" : "C", title, info, edge,
                                {"Choose captain", true, gSteel},
                                {j == 0 ? "" : "Make flagship", Ready(entry), gGreen});
        if (tapped == 1) {
            // The key is captured by value because the choice is made on a later screen, when this
            // loop's variables are gone.
            OpenCapPick("Captain of " + entry.ship->name, true,
                        [key](const std::string& personId) { SetCap(key, personId); });
        } else if (tapped == 2) {
            ToFront(key);
        }
    }
}

std::string_view BudgetNote(int role) {
    const bool trade = role == 0;
    if (CarProfitWallet) {
        return trade ? "The caravan trades with this budget. Everything it earns above the budget "
                       "goes to a separate Profit wallet that you collect any time, even at sea."
                     : "This role pays wages, provisions and repairs from the budget; below 10% of "
                       "it the caravan sails home and waits. Earnings go to the Profit wallet.";
    }
    return trade ? "The caravan trades with this purse; the profit above the stake goes 70% to "
                   "you and 30% to the Crown."
                 : "This role pays wages, provisions and repairs from the caravan's purse; below "
                   "10% of the stake it sails home and waits.";
}

// Edits cdGold, in which a negative number stands for "the least allowed". `least` is the role's
// own minimum and `crew` the cost of filling the ships' crews, which is paid on top of the budget
// and so is taken off what the player can offer.
void CarBudgetTab(const Rect& area, const Captain& player, int least, int crew) {
    CaravanView& ui = caravanUi;
    const int lo = Max(least, CarBudgetMin);
    // Never below lo, so the clamp has a valid range even for a player who cannot afford the
    // minimum. Then cur, lo and hi are equal and all six buttons are off.
    const int hi = Max(lo, Min(player.gold - crew, CarBudgetMax));
    const int cur = Clamp(ui.cdGold >= 0 ? ui.cdGold : lo, lo, hi);
    const auto cards = [&](int) {
        FCard card{"Operating budget"};
        card.Para(Format("{0} gold", cur), pGold, true);
        card.Para(Format("Allowed {0}..{1} gold (at least {2} for this role: {3}); the crew of the "
                         "ships costs {4} more. You have {5}.",
                         CarBudgetMin, CarBudgetMax, lo,
                         ui.cdRole == 0 ? "working capital for goods" : "30 days of wages", crew,
                         player.gold),
                  pPale);
        card.Para(std::string(BudgetNote(ui.cdRole)), pPale);
        card.Btns(Less10k, {{"-10000", cur > lo, pBronze},
                            {"-1000", cur > lo, pBronze},
                            {"Min", cur > lo, gSteel}});
        card.Btns(
            More1k,
            {{"+1000", cur < hi, gGreen}, {"+10000", cur < hi, gGreen}, {"Max", cur < hi, gSteel}});
        return std::vector{card};
    };
    switch (DrawFlowCards(area, cards, 0, 41)) {
        // Steps stop at the limits: with lo at 5000, taking 10000 from 12000 leaves 5000.
        case Less10k: ui.cdGold = Max(lo, cur - 10000); break;
        case Less1k: ui.cdGold = Max(lo, cur - 1000); break;
        // Stored as -1 rather than as lo, so the budget keeps following the minimum when the role
        // or the ships change. The other buttons store a fixed sum.
        case Least: ui.cdGold = -1; break;
        case More1k: ui.cdGold = Min(hi, cur + 1000); break;
        case More10k: ui.cdGold = Min(hi, cur + 10000); break;
        case Most: ui.cdGold = hi; break;
    }
}

// What the create row and the budget tab need to know of a draft. `gold` is the budget without the
// crew, and `ready` counts those of the `ships` that need no more waiting.
struct Totals {
    int least = 0;
    int crew = 0;
    int gold = 0;
    int ready = 0;
    int ships = 0;
};

Totals TotalsOf(const Draft& draft) {
    Totals totals;
    totals.least = CarMinGoldUi(caravanUi.cdRole, draft);
    totals.crew = CarCrewCostUi(draft);
    const int lo = Max(totals.least, CarBudgetMin);
    // The player's purse is left out here, unlike in CarBudgetTab, so the row can show a sum that
    // is too high and refuse it. If the role needs more than CarBudgetMax, gold becomes that need,
    // and DrawCreateRow refuses that too.
    const int hi = Max(totals.least, CarBudgetMax);
    totals.gold = Clamp(caravanUi.cdGold >= 0 ? caravanUi.cdGold : lo, lo, hi);
    totals.ready = static_cast<int>(std::ranges::count_if(
        draft, [](const std::pair<int, ResEntry>& pair) { return Ready(pair.second); }));
    totals.ships = Count(draft);
    return totals;
}

// Cuts its row from the bottom of `area`, so it has to run before the tab that fills the rest.
void DrawCreateRow(Rect& area, const Captain& player, const Draft& draft) {
    const CaravanView& ui = caravanUi;
    const Totals totals = TotalsOf(draft);
    // One ready ship is enough, and the others may still be on their way. The purse must cover
    // budget and crew together: a budget of 5000 with a crew cost of 600 needs 5600 gold.
    const bool mayCreate = totals.ready >= 1 && totals.gold <= CarBudgetMax &&
                           totals.ships <= MostShips && totals.ships <= ui.cdCapN &&
                           totals.gold >= totals.least && player.gold >= totals.crew + totals.gold;
    // Too many ships for the captain comes before the usual summary, since the numbers alone would
    // not say how to solve it. This can happen after the picks were made, when another flagship or
    // captain lowers cdCapN.
    const std::string status =
        totals.ships > ui.cdCapN
            ? CarCapHint(totals.ships) + " Drop a ship or choose a flagship with more Leadership."
            : Format("Ships {0}/{1} · {2} · budget {3} + crew {4} = {5} (you have {6})",
                     totals.ships, ui.cdCapN, RoleNm(ui.cdRole), totals.gold, totals.crew,
                     totals.crew + totals.gold, player.gold);
    Rect row = CutBottom(area, 8);
    const Rect button = CutRight(row, Min(34 * FixK(), 0.4f * row.width) / FixK());
    Line(row, status, 3.2f, mayCreate ? pPale : pOrange);
    if (Button(button, "Create caravan", 3.8f, gGreen, mayCreate)) {
        CarDoCreate(draft, totals.gold);
    }
}

}  // namespace

// "Caravel\nready · hold 120", as the ship tiles of the wizard and the reserve picker show it.
std::string ReserveTileInfo(const ResEntry& entry) {
    std::string info = ShipNm(entry.ship->cls) + "\n" +
                       (Ready(entry) ? "ready" : "on the way " + DaysToWait(entry) + " d");
    // A class that is not found leaves out the hold and keeps the rest of the text.
    if (const ShipClass* shipClass = Eco::Ship(entry.ship->cls)) {
        info += Format(" · hold {0}", shipClass->hold);
    }
    return info;
}

// True in the frame in which the tile's button is tapped. EnsureYard runs before the stock is
// read, because the answer decides both the text and whether the button works.
bool YardTile(const Rect& cell, const PortData& port) {
    PortState& state = State(Sim(), port);
    EnsureYard(Sim(), state);
    const bool stock = !state.yard.empty();
    return Tile(cell, "+ Buy at shipyard",
                stock ? "A new ship goes straight to the reserve"
                      : "This port has no shipyard stock",
                gEdgeOn, {"Open", stock, gSteel}) == 1;
}

// Runs the wizard for one frame. The captain and shipyard pickers take the whole body and return
// early, so a bought ship is watched for only when neither is open. After that the order matters:
// the draft gives the flagship, the flagship its captain, and the captain the number of ships,
// which the create row and the tabs then read from caravanUi.
void CarCreateScreen(const Rect& body, Captain& player) {
    CaravanView& ui = caravanUi;
    const PortData* port = DockedPort();
    const std::optional<std::string> why = CarCreateWhy(player);
    if (!port || why) {
        Rect rest = body;
        TextCard(CutTop(rest, 18), why ? *why : "Dock at a capital to equip a caravan.", gEdge);
        return;
    }
    if (ui.cuSub == CarSub::Captain) return CarCapPick(body, player);
    if (ui.cuSub == CarSub::Yard) return CarYardPick(body, player, *port);

    Draft draft = CarDraftOrdered(player, *port);
    WatchForBoughtShip(player, *port, draft);
    ui.cdFlagKey = draft.empty() ? "" : ShipKey(draft.front().second);
    ui.cdFlagP = CarDraftFlagCap(player, draft);
    // Without a draft or a captain the limit is 1, which leaves room to pick the first ship.
    ui.cdCapN = !draft.empty() && ui.cdFlagP ? Max(1, CarCapOfPerson(ui.cdFlagP.get())) : 1;

    static const std::vector<std::string> tabs{"Ships", "Captains", "Role", "Budget"};
    Rect area = CarTabs(tabs, body);
    DrawCreateRow(area, player, draft);
    switch (ui.cuTab) {
        case 0: return CarCreateShips(area, player, *port);
        case 1: return CarCreateCaptains(area, player, draft);
        case 2: return CarRoleTab(area, ui.cdRole, true, [](int role) { caravanUi.cdRole = role; });
    }
    const Totals totals = TotalsOf(draft);
    CarBudgetTab(area, player, totals.least, totals.crew);
}

// Turns the picked keys into entries of the reserve, ready ships first and otherwise in the order
// of picking. With A on its way and B and C ready, the keys A, B, C give B, C, A, and B is the
// flagship. Each entry goes with its place in the reserve, which CarDoCreate sends. The call also
// rewrites cdShipKeys, so it is more than a query.
Draft CarDraftOrdered(const Captain& player, const PortData& port) {
    const std::vector<ResEntry>& reserve = ReserveAt(player, port.id);
    const std::vector<std::string> keys = std::exchange(caravanUi.cdShipKeys, {});
    Draft ready;
    Draft waiting;
    for (const std::string& key : keys) {
        const auto entry = std::ranges::find_if(
            reserve, [&](const ResEntry& candidate) { return ShipKey(candidate) == key; });
        // Drops keys whose ship has left the reserve. The list was emptied above and is being
        // refilled, so HasKey is true here only for a key that came up earlier in this loop.
        if (entry == reserve.end() || HasKey(key)) continue;
        caravanUi.cdShipKeys.push_back(key);
        (Ready(*entry) ? ready : waiting)
            .emplace_back(static_cast<int>(entry - reserve.begin()), *entry);
    }
    ready.insert(ready.end(), waiting.begin(), waiting.end());
    return ready;
}

int CarMinGoldUi(int role, const Draft& draft) {
    std::vector<ShipPtr> ships;
    for (const auto& [index, entry] : draft) {
        ships.push_back(entry.ship);
    }
    return CarMinGold(static_cast<CaravanRole>(role), ships);
}

// The price of the sailors that the ships lack. A ship with 25 of 40 adds 15 sailors, or 180 gold,
// and one with more than its class needs adds nothing instead of paying for the others.
int CarCrewCostUi(const Draft& draft) {
    int missing = 0;
    for (const auto& [index, entry] : draft) {
        if (const ShipClass* shipClass = Eco::Ship(entry.ship->cls)) {
            missing += Max(0, shipClass->crew - entry.ship->crew);
        }
    }
    return CrewCostPerSailor * missing;
}

// Sends the order as two lists that must run in step, so the third captain belongs to the third
// ship and a ship without a choice sends "-". The ships go by their place in the reserve, so the
// draft has to match the reserve as it stands now.
void CarDoCreate(const Draft& draft, int budget) {
    CaravanView& ui = caravanUi;
    std::vector<std::string> ships;
    std::vector<std::string> captains;
    for (const auto& [index, entry] : draft) {
        ships.push_back(Format("{0}:{1}", index, entry.ship->cls));
        const std::string* chosen = ChosenCap(ShipKey(entry));
        captains.push_back(chosen && !chosen->empty() ? *chosen : "-");
    }
    if (const Refusal refusal = Actions::CarCreate(ui.cdRole, std::to_string(budget),
                                                   Join(ships, ","), Join(captains, ","))) {
        // A refusal leaves the wizard as it was, and the player can change the draft and try
        // again.
        return Say(*refusal);
    }
    // With a server the order has only been sent at this point, so the message does not promise a
    // caravan.
    Say(Remote::On ? "The order has gone to the server..." : "The caravan sets out.");
    ui.carUiId.clear();
    ui.carUiScr = CaravanScreen::List;
    ui.cuTab = 0;
    ui.cuSub = CarSub::None;
    bPage = 0;
}

// Draws a card for each role and calls `pick` with the number of the one chosen. The caller
// decides what a choice does, and mayAct set to false leaves the cards readable with their buttons
// off. A role's number is its place in CarRoleNames, RoleDesc and RoleHint alike, so the three
// must keep the same order.
void CarRoleTab(const Rect& area, int current, bool mayAct, const std::function<void(int)>& pick) {
    const auto cards = [&](int) {
        std::vector<FCard> roles;
        for (int role = 0; role < Count(CarRoleNames); ++role) {
            FCard card{RoleNm(role) + (role == current ? " · current" : "")};
            std::string text(RoleDesc[role]);
            if (role == 1) {
                text +=
                    Format(" The Crown's share of the plunder: {0}%.", RoundToInt(CarPrivCrownPct));
            }
            card.Para(text, Colors::White);
            if (GameSettings::CarRoleHints) card.Para(std::string(RoleHint[role]), pPale);
            if (role == current) {
                card.Btn(ChooseRole + role, "Selected", false, gSteel);
            } else {
                card.Btn(ChooseRole + role, "Choose", mayAct, gGreen);
            }
            roles.push_back(std::move(card));
        }
        return roles;
    };
    const int code = DrawFlowCards(area, cards, 0, 42);
    // Codes outside the roles' range are ignored. Code 12 picks role 2.
    if (code >= ChooseRole && code < ChooseRole + Count(CarRoleNames)) pick(code - ChooseRole);
}

}  // namespace Korvane::GameUI
