// The ships that the player keeps out of his fleet: the reserve tab of the yard, the pick of the
// fleet ship that a new one replaces, and the choices of collecting an order, of swapping with a
// reserve ship and of taking one out.
#include "core/format.h"
#include "core/text.h"
#include "model/captain.h"
#include "model/career.h"
#include "model/port_data.h"
#include "model/ship_classes.h"
#include "online/actions.h"
#include "online/remote.h"
#include "render/ships/ship_icons.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/capitals.h"
#include "simulation/player/freight.h"
#include "simulation/player/reserve.h"
#include "simulation/player/ship_orders.h"
#include "simulation/player/ship_replacement.h"
#include "simulation/player/shipyard.h"
#include "ui/game/dialogs.h"
#include "ui/game/layout.h"
#include "ui/game/page_parts.h"
#include "ui/game/palette.h"
#include "ui/game/pointer.h"
#include "ui/game/ships/fleet_size.h"
#include "ui/game/ships/yard_pages.h"
#include "ui/game/text.h"
#include "ui/game/toast.h"
#include "ui/game/view_state.h"
#include "ui/game/widgets.h"
#include "ui/game/window.h"
#include "ui/kit/metrics.h"

#include <cmath>

namespace Korvane::GameUI {
namespace {

// Draws the reserve tab and the page for replacing a fleet ship, and builds the choices that
// follow a tap. A tap leads either to a yes or no question or to a list of options: yard.yOpts is
// cleared, filled through YAdd and shown by OpenChoice. Each option carries a closure that runs
// later and hands its order to Actions, so it keeps copies of indices and names instead of
// references. The pages share the yard selection, in which ySelKind says which page shows and what
// ySelIdx refers to.
constexpr Color HeadGold{1, 0.92f, 0.65f};
constexpr Color ArrivingOrange{1, 0.8f, 0.5f};
constexpr Color ShortRed{1, 0.55f, 0.5f};

// The server's number of slots counts only when it is above 0; otherwise, and offline, the career
// decides.
int Capacity() {
    return Remote::On && Remote::ResCap() > 0 ? Remote::ResCap() : Career::ReserveCap(Me());
}

// Rounds up, so a ship that is 2.1 days away shows 3 days. Once she has arrived the result is 0,
// which DrawTile takes as ready.
int DaysLeft(const ResEntry& entry) {
    return Max(static_cast<int>(std::ceil(entry.arrive - Now(Sim()))), 0);
}

std::string Days(int days) {
    return Format("{0} day{1}", days, days == 1 ? "" : "s");
}

// Each list of reserve ships but those at `here`, in a few words.
std::vector<std::string> OtherReserves(std::string_view here) {
    std::vector<std::string> texts;
    for (const auto& [key, entries] : Me().reserve) {
        // Keys with a leading '@' are passed over here and in DrawReserveTab alike, so the header
        // and the tiles agree on what counts as a port's reserve.
        if (key.starts_with('@') || key == here || entries.empty()) continue;
        const int n = Count(entries);
        texts.push_back(Format("{0}{1}", n, n == 1 ? " ship in " : " ships in ") +
                        ResPortName(key));
    }
    return texts;
}

// Outside a capital it tells where ships are kept, inside one how many slots are used. The hint
// about tapping has to match what DrawTile does with and without ReserveSellUi.
std::string Header(const PortData& port, bool capital) {
    const std::vector others = OtherReserves(port.id);
    if (!capital) {
        return "The reserve is kept in nation capitals. " +
               (others.empty() ? std::string("Your reserve is empty.")
                               : "Reserve: " + Join(others, ", ") + ".");
    }
    std::string text = Format("Reserve of {0}: slots {1}/{2}. ", port.name,
                              ReserveUsed(Me(), port.id), Capacity());
    if (ReserveSellUi) {
        text += "Tap a ship for its Ship Card, or use To fleet / Sell.";
    } else {
        text += "Tap a ready ship to take it into the fleet" +
                std::string(YardSwapUi ? " or swap it with one of yours." : ".");
    }
    if (!others.empty()) text += "\nAlso in reserve: " + Join(others, ", ") + ".";
    return text;
}

// Shrinks the caption to 92% of the width, starting from 3.6 units. FitPx works in pixels and Btn
// takes units, hence the conversion.
bool FitButton(const Rect& area, std::string_view text, const Color& color, bool enabled) {
    const float px = FitPx(text, 0.92f * area.width, 3.6f * FixK(), true);
    return Btn(area, text, enabled, color, Units(px));
}

// Cuts its row off the caller's area, so the tiles are laid out in what remains below it.
void CapitalButtons(Rect& area, const PortData& port) {
    const Captain& me = Me();
    Rect row = CutTop(area, 7);
    const bool two = YardSwapUi && !me.ships.empty();
    const Rect first = two ? CutLeft(row, (row.width - Gap()) / 2 / FixK()) : row;
    // With a single ship the button stays shut, so the flagship at place 0 cannot be put away. It
    // also keeps back() from being called on an empty fleet.
    const bool several = Count(me.ships) >= 2;
    const std::string put = several ? "Put " + me.ships.back()->name + " into the reserve"
                                    : "Your flagship stays with you";
    // The action takes no index while the caption names the last ship of the fleet; the two must
    // go on meaning the same ship.
    if (FitButton(first, put, gSteel, several)) Do(Actions::FleetToReserve());
    if (two && FitButton(row, "Swap flagship with a reserve ship", mBlue,
                         ReserveReady(Sim(), me, port.id) > 0)) {
        OpenSwapWithReserve(0, YardPage::Tabs);
    }
}

// One reserve ship with the place where she is kept, so that the lists of several ports can be
// shown as one page.
struct ReserveTile {
    std::string portId;
    // Her place in the list of her own port, not among the tiles. The actions take this index, so
    // it must survive the flattening.
    int index;
    ResEntry entry;
};

// Asks before the sale. The closure keeps only the index, because the ship reference may no longer
// hold when the player answers; the price serves the question and is not sent.
void AskSellReserve(int index, const Ship& ship) {
    const int price = ShipSellPrice(ship);
    TryAskYesNo("Sell this ship?",
                Format("{0} ({1}) is sold from the reserve for {2} gold.", ship.name,
                       Eco::Label(ship.cls), price),
                [index] {
                    Do(Actions::SellReserveShip(index));
                    yard.ySelKind = YardPage::Tabs;
                });
}

// Draws one ship and handles its taps. What a tap does depends on whether she lies in this port,
// whether she has arrived and whether the tab offers selling.
void DrawTile(const Rect& cell, const ReserveTile& tile, bool capital, bool sellMode,
              const PortData& port) {
    const Ship& ship = *tile.entry.ship;
    const bool here = capital && tile.portId == port.id;
    const int left = DaysLeft(tile.entry);
    const bool ready = left < 1;
    std::string second;
    if (!ready) {
        second = "Arrives in " + Days(left);
    } else if (here) {
        second = sellMode ? "Ready · tap for the card" : "Ready · To fleet";
    } else {
        second = "Ready in " + ResPortName(tile.portId);
    }
    std::string third = Eco::Label(ship.cls) + (ship.royal ? " · Crown gift" : "");
    if (!here) third += " · " + ResPortName(tile.portId);
    // In sell mode the picture takes 12 units of the cell and the buttons get the rest: of 16.4
    // units, 4 remain after the gap of 0.4.
    const Rect picture = sellMode ? Rect{cell.x, cell.y, cell.width, 12 * FixK()} : cell;
    PicTile(picture, ShipIcons::Get(Eco::IconId(ship.cls)), ship.name, second, third,
            ready ? GoodGreen : ArrivingOrange, ready && here ? gEdgeOn : gEdge);

    if (sellMode && here) {
        const float k = FixK();
        const float width = (picture.width - 0.8f * k) / 2;
        const float top = picture.Bottom() + 0.4f * k;
        const Rect toFleet{cell.x, top, width, cell.Bottom() - top};
        const Rect sell{cell.x + width + 0.8f * k, top, width, cell.Bottom() - top};
        // Each handled tap returns at once, so that it cannot also open the ship's card further
        // down.
        if (Button(toFleet, "To fleet", 3.4f, mBlue, ready)) {
            return OpenReserveTake(tile.index, ship.cls, ship.name);
        }
        // A royal ship cannot be sold: her button reads "Crown gift" and stays disabled, like that
        // of any ship still on her way.
        if (Button(sell, ship.royal ? "Crown gift" : Format("Sell {0}", ShipSellPrice(ship)), 3.4f,
                   gRed, ready && !ship.royal)) {
            return AskSellReserve(tile.index, ship);
        }
    }
    // Only the picture counts here, so a tap on a disabled button below it does not open the card.
    if (!HitRect(picture)) return;
    if (here && ready) {
        if (!sellMode) return OpenReserveTake(tile.index, ship.cls, ship.name);
        // For this page ySelIdx is a place in the port's reserve, whereas the refit window reads
        // it as a place in the fleet. Set it together with the page.
        yard.ySelIdx = tile.index;
        OpenShipPage(YardPage::ReserveShip);
    } else if (here) {
        Say(ship.name + Format(" arrives in {0}.", Days(left)));
    } else {
        Say("Take this ship in " + ResPortName(tile.portId) + ".");
    }
}

// ---- Replacing a fleet ship by one for sale ----

struct ReplaceTerms {
    int sale;
    int diff;  // paid when positive, got back when negative
    // The full price plus the freight; nothing is taken off, since the old ship is kept and not
    // sold.
    int storeCost;
    // True when at least one of the offered ways can be paid, not necessarily both.
    bool affordable;
};

// Works out both ways of replacing a ship. A price of 5000 against a sale at 3200 costs 1800;
// storing her with a freight of 150 costs 5150. With 2000 gold the terms are affordable through
// the sale alone.
ReplaceTerms TermsOf(const PortData& port, const Ship& ship, const ShipClass& shipClass,
                     bool store) {
    const int sale = ShipSellPrice(ship);
    const int diff = shipClass.price - sale;
    const int storeCost = shipClass.price + ReplaceStoreFreight(Sim(), port, ship);
    const int gold = Me().gold;
    return {sale, diff, storeCost, gold >= diff || (store && gold >= storeCost)};
}

// Turns the sign into a word: -200 reads "Get 200", while 0 still reads "Pay 0". The small letter
// is for use after "Sell: ".
std::string PayOrGet(int diff, bool capital) {
    if (diff < 0) return Format(capital ? "Get {0}" : "get {0}", -diff);
    return Format(capital ? "Pay {0}" : "pay {0}", diff);
}

// The last question before the replacement, for selling and storing alike. Everything is captured
// by value, since the answer comes after the caller has returned. dismiss passes on that the text
// has told the player about the sailors he loses.
void AskReplace(int index, const std::string& cls, bool dismiss, const std::string& text,
                bool store) {
    TryAskYesNo("Replace the ship?", text, [=] {
        Do(store ? Actions::ReplaceShipStoreAt(index, cls, dismiss)
                 : Actions::ReplaceShipAt(index, cls, dismiss));
        yard.ySelKind = YardPage::Tabs;
    });
}

// Checks the gold first, then the room for cargo, and only then offers the deal. Lack of hold
// stops the replacement, while sailors without a berth merely add a warning to the text.
void PickShip(int index, const PortData& port, const ShipClass& shipClass, bool store) {
    const Captain& me = Me();
    const Ship& ship = *me.ships[index];
    const ReplaceTerms terms = TermsOf(port, ship, shipClass, store);
    if (!terms.affordable) {
        // Names the smaller of the two sums, so the player learns the least that he still lacks.
        // The difference is positive, because neither way was affordable.
        const int wanted = store && terms.diff >= terms.storeCost ? terms.storeCost : terms.diff;
        return Say(Format("Not enough gold: {0} more needed.", wanted - me.gold));
    }
    const ReplacementNeeds needs = ReplaceNeeds(me, index, shipClass.id);
    if (needs.freeHold >= 1) {
        // Nothing is bought here; a yes only leads to the market, and the player has to choose the
        // replacement again afterwards.
        TryAskYesNo("Not enough hold",
                    Format("The cargo will not fit in the rest of the fleet.\nFree {0} units of "
                           "hold first.\nGo to the market to sell goods?",
                           needs.freeHold),
                    [] {
                        yard.ySelKind = YardPage::Tabs;
                        bld = Bld::Market;
                    });
        return;
    }
    const bool dismiss = needs.extraCrew > 0;
    const std::string dismissal =
        dismiss ? Format("\n{0} sailors do not fit in the fleet and will be dismissed.",
                         needs.extraCrew)
                : "";
    const std::string paid =
        terms.diff < 0 ? Format("You get {0}.", -terms.diff) : Format("You pay {0}.", terms.diff);
    const std::string sellText = Format("Sell {0} for {1} and buy a {2} for {3}.\n", ship.name,
                                        terms.sale, shipClass.name, shipClass.price) +
                                 paid + dismissal;
    const std::string cls = shipClass.id;
    // Without the reserve there is just one way, so the list of options is skipped.
    if (!store) return AskReplace(index, cls, dismiss, sellText, false);

    const int freight = terms.storeCost - shipClass.price;
    const std::string storeText =
        Format("Buy a {0} for {1}; {2} goes by freight to the nearest capital's reserve",
               shipClass.name, shipClass.price, ship.name) +
        (freight > 0 ? Format(" (freight {0})", freight) : "") +
        Format(".\nYou pay {0}.", terms.storeCost) + dismissal;
    // The list is shared by all the choices of the yard. Options left from an earlier one would
    // otherwise appear among these.
    yard.yOpts.clear();
    const bool canStore = me.gold >= terms.storeCost;
    // A way that he cannot pay stays in the list, disabled and with the missing sum. One of the
    // two may be out of reach even though the terms as a whole are affordable.
    YAdd(
        "Store " + ship.name + " in the reserve",
        canStore ? Format("You pay {0}. {1} keeps its name and upgrades and waits in the nearest "
                          "capital's reserve (needs a free reserve slot).",
                          terms.storeCost, ship.name)
                 : Format("Not enough gold: {0} more needed.", terms.storeCost - me.gold),
        canStore, [=] { AskReplace(index, cls, dismiss, storeText, true); }, YardPage::ReplacePick);
    const bool canSell = me.gold >= terms.diff;
    YAdd(
        "Sell " + ship.name,
        canSell ? paid + " Name, upgrades and insurance are lost."
                : Format("Not enough gold: {0} more needed.", terms.diff - me.gold),
        canSell, [=] { AskReplace(index, cls, dismiss, sellText, false); }, YardPage::ReplacePick);
    OpenChoice("Replace " + ship.name,
               ship.name + " (" + Eco::Label(ship.cls) + ") is replaced by a " + shipClass.name +
                   ". What happens to " + ship.name + "?",
               YardPage::ReplacePick);
}

// Runs a fleet change, after the choice has closed itself.
std::function<void()> Then(std::function<Refusal()> change) {
    // The action is moved into the closure, which therefore still owns it when the option is
    // tapped, long after the function that built the list has returned.
    return [change = std::move(change)] {
        yard.ySelKind = YardPage::Tabs;
        Do(change());
    };
}

}  // namespace

// Tells whether the reserve can be used at all, for the tab as well as for the offers to store a
// ship. Offline the interface switch alone decides; online the server must support it too.
bool ReserveOk() {
    return ReserveTabUi && (!Remote::On || Remote::SrvReserve());
}

// Follows the same pattern as ReserveOk, with its own switch and its own server check.
bool ReplaceAny() {
    return ReplaceAnyUi && (!Remote::On || Remote::SrvOrder45());
}

void DrawReserveTab(const Rect& area, const PortData& port) {
    Rect body = area;
    const bool capital = NationCap(port);
    const std::string head = Header(port, capital);
    const float k = FixK();
    Paragraph(CutTop(body, 9), head, 3.6f, HeadGold);
    if (capital) CapitalButtons(body, port);

    std::vector<ReserveTile> tiles;
    for (const auto& [key, entries] : Me().reserve) {
        // In a capital only its own ships are shown, as only they can be taken or sold there.
        // Elsewhere the ships of all ports are listed, so the player sees where each one waits.
        if (key.starts_with('@') || (capital && key != port.id)) continue;
        for (int i = 0; i < Count(entries); ++i)
            tiles.push_back({key, i, entries[i]});
    }
    const bool sellMode = capital && ReserveSellUi;
    // The cells are taller in sell mode to make room for the two buttons under each picture.
    DrawPage(PagedCells(body, Count(tiles), 22.4f * k, (sellMode ? 16.4f : 12) * k, Gap(), true),
             tiles, [&](const Rect& cell, const ReserveTile& tile) {
                 DrawTile(cell, tile, capital, sellMode, port);
             });
}

void DrawReplacePick(const PortData& port) {
    // The class on offer was put into yard.ySel by its id. If it no longer names a class, the page
    // gives way to the tabs.
    const ShipClass* shipClass = Eco::Ship(yard.ySel);
    if (!shipClass) return void(yard.ySelKind = YardPage::Tabs);
    Rect body = FullScreen("Replace a ship · " + shipClass->name,
                           [] { yard.ySelKind = YardPage::ForSale; });
    // The close action may just have changed the page; without this test the fleet would be drawn
    // and tapped for one more frame.
    if (yard.ySelKind != YardPage::ReplacePick) return;
    // Storing needs both the swap pages and a working reserve. The flag is handed down to the
    // terms, the captions and PickShip, which must all offer the same ways.
    const bool store = YardSwapUi && ReserveOk();
    const Captain& me = Me();
    const std::string head =
        store ? Format(
                    "Choose the ship to replace. Sell it (price {0} minus its sale price) or "
                    "store it in the nearest capital's reserve (price {0} + freight) · your "
                    "gold {1}\nIts cargo and crew move to your other ships; its captain takes "
                    "the new ship.",
                    shipClass->price, me.gold)
              : Format(
                    "Choose the ship to sell. Price {0} minus the sale price of your ship · "
                    "your gold {1}\nIts cargo and crew move to your other ships; its captain "
                    "takes the new ship. Name, upgrades and insurance are lost.",
                    shipClass->price, me.gold);
    Paragraph(CutTop(body, 9), head, 3.4f, HeadGold);
    std::vector<int> fleet;
    for (int i = 0; i < Count(me.ships); ++i)
        fleet.push_back(i);
    const float k = FixK();
    // Lets one tap pick one ship at most, as PickShip fills the shared list of options and opens a
    // dialog.
    bool picked = false;
    DrawPage(PagedCells(body, Count(fleet), 22.4f * k, 12 * k, Gap(), true), fleet,
             [&](const Rect& cell, int index) {
                 const Ship& ship = *me.ships[index];
                 const ReplaceTerms terms = TermsOf(port, ship, *shipClass, store);
                 const std::string second =
                     store ? "Sell: " + PayOrGet(terms.diff, false) : PayOrGet(terms.diff, true);
                 const std::string third =
                     store ? Format("Store: pay {0} · crew {1}", terms.storeCost, ship.crew)
                           : Format("{0} · sells for {1} · crew {2}", Eco::Label(ship.cls),
                                    terms.sale, ship.crew);
                 PicTile(cell, ShipIcons::Get(Eco::IconId(ship.cls)),
                         index == 0 ? ship.name + " *" : ship.name, second, third,
                         terms.affordable ? Colors::White : ShortRed, gEdgeOn);
                 if (!picked && HitRect(cell)) {
                     picked = true;
                     PickShip(index, port, *shipClass, store);
                 }
             });
}

// Offers the ways to collect the first order that is ready at this port; back is handed to
// OpenChoice as the page to return to. Away from a port it does nothing.
void OpenClaimChoice(YardPage back) {
    const PortData* port = DockedPort();
    if (!port) return;
    Captain& me = Me();
    const auto& orders = Orders(me, port->id);
    if (orders.empty()) return Say("You have no order at this shipyard.");
    // Without the swap pages there is nothing to choose, so the order is claimed straight into the
    // fleet.
    if (!YardSwapUi) return Do(Actions::ClaimOrder());
    const std::string flagship = me.ships.empty() ? "your flagship" : me.ships.front()->name;
    const std::string label = Eco::Label(orders.front().ship->cls);
    const bool room = FleetRoom(me);
    const bool reserve = ReserveOk();
    constexpr std::string_view NoReserve = "The reserve is not available on this server.";
    yard.yOpts.clear();
    // Ways that are closed stay in the list, disabled and with the reason in place of the
    // description: a full fleet here, no reserve in the two below.
    YAdd("Collect into the fleet",
         room ? "The new ship joins your fleet without crew: hire sailors at the tavern."
              : FleetFullMsg(me) + ".",
         room, Then([] { return Actions::ClaimOrder(); }), YardPage::Tabs);
    // Mode 1 puts the new ship in the flagship's place, and mode 2 further down sends the new ship
    // to the reserve. Keep the numbers in step with the captions.
    YAdd("Swap flagship, store " + flagship + " in the reserve",
         reserve ? "The new ship takes the place of " + flagship + " and gets its crew; " +
                       flagship + " goes by freight to the nearest capital's reserve."
                 : std::string(NoReserve),
         reserve && !me.ships.empty(), Then([] { return Actions::ClaimOrderMode(1, 0); }),
         YardPage::Tabs);
    YAdd("Send the new ship to the reserve",
         reserve ? "It goes by freight to the nearest capital's reserve; take it into the fleet "
                   "there."
                 : std::string(NoReserve),
         reserve, Then([] { return Actions::ClaimOrderMode(2, 0); }), YardPage::Tabs);
    OpenChoice("Order ready · " + label,
               Format("Your order at {0} is ready: {1}. Your fleet {2}/{3}.", port->name, label,
                      Count(me.ships), EffMaxShips(me)),
               back);
}

// Lists the ready reserve ships of this port that can take the place of the fleet ship at shipIdx.
// That index is checked before use, and nothing happens away from a port.
void OpenSwapWithReserve(int shipIdx, YardPage back) {
    const PortData* port = DockedPort();
    Captain& me = Me();
    if (!port || !HasIndex(me.ships, shipIdx)) return;
    const std::string fleetName = me.ships[shipIdx]->name;
    yard.yOpts.clear();
    const auto& entries = ReserveAt(me, port->id);
    // Stops at six options. j counts places in the reserve, not options: if the entries 0 and 2
    // are ready, the second option must still send 2.
    for (int j = 0; j < Count(entries) && Count(yard.yOpts) < 6; ++j) {
        const ResEntry& entry = entries[j];
        if (!IsReady(Sim(), entry)) continue;
        const std::string cls = entry.ship->cls;
        YAdd("Take " + entry.ship->name + " · " + Eco::Label(cls),
             "It takes the place of " + fleetName + " and gets its crew; " + fleetName +
                 " stays here in the reserve." + (entry.ship->royal ? " Crown gift." : ""),
             true, Then([=] { return Actions::ReserveSwapAt(j, shipIdx, cls); }), YardPage::Tabs);
    }
    // Works because the list was cleared above: if it is still empty, no ship was ready, and a
    // message replaces a choice without options.
    if (yard.yOpts.empty()) return Say("There are no ready ships in the reserve here.");
    OpenChoice("Swap " + fleetName,
               "Choose a ship of the reserve of " + port->name + " to take the place of " +
                   fleetName + (shipIdx == 0 ? " (your flagship)." : "."),
               back);
}

// Takes a ready reserve ship into the fleet, either as an addition or in exchange for a fleet
// ship. entry is her place in the reserve of the port where he is docked.
void OpenReserveTake(int entry, std::string_view cls, std::string_view name) {
    const PortData* port = DockedPort();
    if (!port) return;
    Captain& me = Me();
    const std::string label = Eco::Label(cls);
    // Copies the texts, because the closures run after this call, when what the views point at may
    // be gone.
    const std::string id(cls), nm(name);
    const bool room = FleetRoom(me);
    // Without the swap pages a full fleet is the end of it; otherwise a plain question is enough.
    if (!YardSwapUi) {
        if (!room) return Say(FleetFullMsg(me) + ".");
        TryAskYesNo("Take into the fleet?",
                    nm + " (" + label +
                        ") joins your fleet.\nShips come from the reserve without crew: hire "
                        "sailors at the tavern.",
                    [=] { Do(Actions::ReserveToFleetAt(entry, id)); });
        return;
    }
    yard.yOpts.clear();
    YAdd("Add to the fleet",
         room ? nm + " joins your fleet without crew: hire sailors at the tavern."
              : FleetFullMsg(me) + ". Swap it with one of your ships instead.",
         room, Then([=] { return Actions::ReserveToFleetAt(entry, id); }), YardPage::Tabs);
    // Five fleet ships at most, which with the option above makes six, the same limit as in
    // OpenSwapWithReserve. The swaps stay open when the fleet is full, since they do not change
    // its size.
    for (int fi = 0; fi < Min(Count(me.ships), 5); ++fi) {
        const Ship& ship = *me.ships[fi];
        YAdd((fi == 0 ? "Swap with your flagship " : "Swap with ") + ship.name,
             nm + " takes the place of " + ship.name + " (" + Eco::Label(ship.cls) +
                 ") and gets its crew; " + ship.name + " stays here in the reserve.",
             true, Then([=] { return Actions::ReserveSwapAt(entry, fi, id); }), YardPage::Tabs);
    }
    OpenChoice("Reserve · " + nm,
               Format("{0} ({1}) is ready in the reserve of {2}. Your fleet {3}/{4}.", nm, label,
                      port->name, Count(me.ships), EffMaxShips(me)),
               YardPage::Tabs);
}

}  // namespace Korvane::GameUI
