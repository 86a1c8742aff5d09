// The shipyard's own window: its tabs, the header with the fleet and the repair, the order line,
// and the grids of the ships for sale and of the player's own.
#include "core/format.h"
#include "core/text.h"
#include "model/captain.h"
#include "model/port_data.h"
#include "model/ship_classes.h"
#include "online/actions.h"
#include "online/mirror.h"
#include "online/remote.h"
#include "render/ships/ship_icons.h"
#include "simulation/core/port_state.h"
#include "simulation/core/shipyard_stock.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/insurance.h"
#include "simulation/player/ship_names.h"
#include "simulation/player/ship_orders.h"
#include "simulation/player/shipyard.h"
#include "simulation/shipping/voyage_costs.h"
#include "ui/game/layout.h"
#include "ui/game/lock_banner.h"
#include "ui/game/open_windows.h"
#include "ui/game/page_parts.h"
#include "ui/game/palette.h"
#include "ui/game/pointer.h"
#include "ui/game/ships/fleet_size.h"
#include "ui/game/ships/yard_lock.h"
#include "ui/game/ships/yard_pages.h"
#include "ui/game/switches.h"
#include "ui/game/toast.h"
#include "ui/game/view_state.h"
#include "ui/game/widgets.h"
#include "ui/game/window.h"
#include "ui/kit/metrics.h"

#include <algorithm>

namespace Korvane::GameUI {
namespace {

// The width of a grid cell; the grids multiply it and the height by FixK before laying out their
// pages.
constexpr float CellW = 22.4f;  // in FixK
constexpr float CellH = 12;
constexpr float RowH = 7;
constexpr Color OrderAmber{0.55f, 0.4f, 0.1f, 0.98f};
constexpr Color PreviewEdge{0.45f, 0.55f, 0.85f, 0.9f};
constexpr Color PreviewBlue{0.7f, 0.8f, 1};
constexpr Color ShortRed{1, 0.55f, 0.5f};
constexpr Color WreckEdge{0.8f, 0.3f, 0.25f, 0.8f};
constexpr Color RaiseOrange{1, 0.7f, 0.5f};

enum class Tab { ForSale, Fleet, Custom, Reserve, Paint };

// `bTab` is an index into this list, not a Tab value. With the designer off and the reserve on,
// index 2 means the reserve, so an index has to be read through the list of the current frame.
std::vector<Tab> Tabs() {
    std::vector tabs{Tab::ForSale, Tab::Fleet};
    if (ShipDesignerOn) tabs.push_back(Tab::Custom);
    if (ReserveOk()) tabs.push_back(Tab::Reserve);
    if (PaintDecorUi) tabs.push_back(Tab::Paint);
    return tabs;
}

std::string TabName(Tab tab) {
    switch (tab) {
        case Tab::ForSale: return "For sale";
        case Tab::Fleet: return "Your fleet";
        case Tab::Custom: return "Custom Order";
        case Tab::Reserve: return "Reserve";
        case Tab::Paint: return "Paint & Decor";
    }
    return "";
}

// Closes whichever of the paint shop and the designer is in use, for when their tabs cannot be
// reached.
void CloseDocks() {
    if (PdUsed()) PdClose();
    if (SdUsed()) SdClose();
}

// Gives the tab that shows.
Tab CutYardTabs(Rect& body) {
    const std::vector tabs = Tabs();
    // The list gets shorter when a switch goes off or the reserve becomes unavailable, and an
    // index kept from before could then point past its end.
    if (bTab >= Count(tabs)) bTab = 0;
    std::vector<std::string> names;
    for (const Tab tab : tabs)
        names.push_back(TabName(tab));
    const float k = FixK();
    float used = 0;
    const int tapped = TabRow(body, names, bTab, RowH * k, Units(4 * k), used);
    // `used` comes back in the pixels in which the row height was given, while CutTop takes units
    // of FixK.
    CutTop(body, used / k, 0);
    if (tapped >= 0) {
        // Compares the old tab with the tapped one, so it must run before `bTab` changes. Tapping
        // the open tab again leaves its work in progress alone.
        if (tabs[bTab] == Tab::Paint && tabs[tapped] != Tab::Paint && PdUsed()) PdClose();
        if (tabs[bTab] == Tab::Custom && tabs[tapped] != Tab::Custom && SdUsed()) SdClose();
        bTab = tapped;
        // The page number belonged to the grid of the other tab.
        bPage = 0;
    }
    return tabs[bTab];
}

// The server's discount on refits at this yard.
int YardDiscPct() {
    return Remote::State().portLock.yardDiscountPercent;
}

void DrawHeader(const Rect& row) {
    const Captain& me = Me();
    std::string text = Format("Gold {0}   ", me.gold) + FleetHdr(me);
    // The discount is the server's, so it is shown only while playing online.
    if (const int discount = YardDiscPct(); Remote::On && discount > 0)
        text += Format("   Refit -{0}% (Royal Shipyard)", discount);
    BoldLine(row.Portion(0, 0, 0.45f, 1), text, 3.2f, StatusBlue);

    // Below one gold there is nothing to repair and the button only says so; otherwise it is
    // enabled only when the gold covers the full cost.
    const int cost = RepairCost(me);
    const Rect repair = row.Portion(0.47f, 0, 0.53f, 1);
    if (cost < 1) {
        Button(repair, "Ships are in good shape", 3.2f, gSteel, false);
    } else if (Button(repair, Format("Repair · {0} gold", cost), 3.2f, gSteel, me.gold >= cost)) {
        Do(Actions::Repair());
    }
}

void PreviewToggle(const Rect& area, bool shortLabel) {
    const std::string state = shortLabel
                                  ? (ShowPreviewShips ? "ON" : "OFF")
                                  : (ShowPreviewShips ? "ON (tap to hide)" : "OFF (tap to show)");
    if (Button(area, "Preview ships: " + state, 3, gSteel)) {
        ShowPreviewShips = !ShowPreviewShips;
        // Hiding the previews shortens the list, so the page that was open may no longer exist.
        bPage = 0;
    }
}

// Cuts one row or two from the top of `body`, or none, and leaves the rest for the order line and
// the grid. The fleet tab gets the tier text alone, since the preview switch affects only the
// ships for sale.
void DrawTierLine(Rect& body, const PortData& port, Tab tab) {
    const float rowK = 0.85f * RowH;
    const std::string tiers = YardTierOn ? Format("This shipyard builds up to {0} at Port Lv.{1}",
                                                  Eco::TierLabel(MaxShipTier(Sim(), port)),
                                                  Clamp(PortLevel(Sim(), port), 1, 3))
                                         : "";
    if (tab != Tab::ForSale) {
        if (YardTierOn) BoldLine(CutTop(body, rowK), tiers, 3, pGold);
        return;
    }
    // A wide screen is short, so the text and the switch share one row there, with the short
    // label. In portrait, or with tiers off, the switch has a row of its own.
    if (Landscape() && YardTierOn) {
        const Rect row = CutTop(body, rowK);
        BoldLine(row.Portion(0, 0, 0.62f, 1), tiers, 3, pGold);
        PreviewToggle(row.Portion(0.64f, 0, 0.36f, 1), true);
        return;
    }
    if (YardTierOn) BoldLine(CutTop(body, rowK), tiers, 3, pGold);
    PreviewToggle(CutTop(body, rowK), false);
}

std::string ClassName(std::string_view cls) {
    const ShipClass* shipClass = Eco::Ship(cls);
    return shipClass ? shipClass->name : std::string(cls);
}

// The orders at the other yards, each in a few words.
std::vector<std::string> OrdersElsewhere(const PortData& here) {
    std::vector<std::string> texts;
    Captain& me = Me();
    // The reserve map holds orders as well as laid-up ships: a key of "@" and a yard's id marks an
    // order. This port's own key is skipped because DrawOrderLine reports it separately.
    for (const auto& [key, entries] : me.reserve) {
        if (!key.starts_with('@') || entries.empty() || key == OrderKey(here.id)) continue;
        const std::string yardId = key.substr(1);
        // Only the first entry of a yard is named; the check for an empty list above is what makes
        // `front` valid.
        const std::string name = ClassName(entries.front().ship->cls);
        const double left = OrderLeft(Sim(), me, yardId);
        texts.push_back(left <= 0
                            ? name + " READY in " + ResPortName(yardId)
                            : Format("{0} in {1} ({2:0} d left)", name, ResPortName(yardId), left));
    }
    return texts;
}

// Takes a row only when there is an order to report, so without one the grid keeps the space. An
// order at this port comes before those elsewhere: a finished one becomes a button that opens the
// collection choice, an unfinished one a disabled button that also lists the other yards.
void DrawOrderLine(Rect& body, const PortData& port) {
    Captain& me = Me();
    const double left = OrderLeft(Sim(), me, port.id);
    const auto& orders = Orders(me, port.id);
    const std::vector elsewhere = OrdersElsewhere(port);
    // A negative number of days is not treated as an order here, and zero means it is ready. The
    // second test guards the `front` below.
    if (left >= 0 && !orders.empty()) {
        const Rect row = CutTop(body, RowH);
        const std::string name = ClassName(orders.front().ship->cls);
        if (left <= 0) {
            const std::string text =
                "★ Order ready at " + port.name + ": " + name +
                (YardSwapUi ? " — Tap to collect it" : " — Tap to collect into fleet!");
            if (Button(row, text, 3.2f, gGreen)) OpenClaimChoice(YardPage::Tabs);
        } else {
            std::string text =
                Format("Building at {0}: {1} · {2:0} days left", port.name, name, left);
            if (!elsewhere.empty()) text += "   |   Also: " + Join(elsewhere, ", ");
            Button(row, text, 3.2f, OrderAmber, false);
        }
    } else if (!elsewhere.empty()) {
        BoldLine(CutTop(body, RowH), "Shipyard orders: " + Join(elsewhere, " · "), 3.2f, pGold);
    }
}

// Compares the tier first and the price only within a tier: a tier 2 ship at 900 comes before a
// tier 3 ship at 500.
bool ByTierThenPrice(const ShipClass* a, const ShipClass* b) {
    return std::pair(a->shipTier, a->price) < std::pair(b->shipTier, b->price);
}

// The yard's own list, then the classes that it cannot sell, then those only to look at.
std::vector<std::string> ForSaleList(const PortData& port, const PortState& state) {
    // A copy, because the locked and preview classes are appended for display and must not enter
    // the port's stock.
    std::vector<std::string> ids = state.yard;
    // Captures the list by reference, so the preview step below also sees the locked classes
    // appended by then and adds no class twice.
    const auto listed = [&](std::string_view id) {
        return std::ranges::find(ids, id) != ids.end();
    };
    if (ShipyardShowLocked) {
        std::vector<const ShipClass*> here, elsewhere;
        for (const ShipClass& shipClass : Eco::Ships()) {
            // Previews are left to the last step, which keeps them at the end of the list and
            // under their own switch.
            if (listed(shipClass.id) || IsPreviewShip(shipClass.id)) continue;
            // With tiers on, the yard's region decides which classes are listed; with tiers off, a
            // class without port types is left out.
            const bool region =
                YardTierOn ? YardRegionAllows(port, shipClass) : !shipClass.portTypes.empty();
            if (!region) continue;
            if (const auto lock = ShipyardLockInfo(Sim(), port, state, shipClass)) {
                (lock->unlockableHere ? here : elsewhere).push_back(&shipClass);
            }
        }
        // Classes that a higher port level would unlock come before those that this port cannot
        // offer. The sort is stable, so equal tier and price keep the catalogue's order.
        std::ranges::stable_sort(here, ByTierThenPrice);
        std::ranges::stable_sort(elsewhere, ByTierThenPrice);
        for (const auto* group : {&here, &elsewhere}) {
            for (const ShipClass* shipClass : *group)
                ids.push_back(shipClass->id);
        }
    }
    if (ShowPreviewShips) {
        for (const std::string_view id : PreviewShipIds) {
            // The preview ids are a fixed list, so one that the catalogue lacks is dropped here.
            if (!listed(id) && Eco::Ship(id)) ids.emplace_back(id);
        }
    }
    return ids;
}

void SaleTile(const Rect& cell, const PortData& port, const PortState& state,
              const std::string& id) {
    const ShipClass* shipClass = Eco::Ship(id);
    // An id without a class leaves its cell blank and without a tap.
    if (!shipClass) return;
    const TexturePtr& icon = ShipIcons::Get(id);
    const std::string tier = Eco::TierLabel(shipClass->shipTier);
    // Tested before the lock, because ShipyardLockInfo gives none for a preview class and it would
    // fall through to the tile with a price to buy.
    if (IsPreviewShip(id)) {
        PicTile(cell, icon, shipClass->name, "Preview only (not for sale)",
                Format("{0} · hold {1} · crew {2}", tier, shipClass->hold, shipClass->crew),
                PreviewBlue, PreviewEdge);
    } else if (const auto lock = ShipyardShowLocked
                                     ? ShipyardLockInfo(Sim(), port, state, *shipClass)
                                     : std::nullopt) {
        PicTileLocked(cell, icon, shipClass->name, lock->shortWhy,
                      Format("{0} · {1}g · hold {2} · crew {3}", tier, shipClass->price,
                             shipClass->hold, shipClass->crew));
    } else {
        // Too little gold only turns the line red; the tile can still be tapped to read about the
        // ship.
        PicTile(cell, icon, shipClass->name, Format("Buy {0}", shipClass->price),
                Format("{0} · hold {1} · crew {2}", tier, shipClass->hold, shipClass->crew),
                Me().gold < shipClass->price ? ShortRed : Colors::White, gEdge);
    }
    // Shared by all three kinds of tile: locked and preview classes open the same page as those
    // for sale.
    if (HitRect(cell)) {
        yard.ySel = id;
        OpenShipPage(YardPage::ForSale);
    }
}

void DrawForSale(const Rect& body, const PortData& port, const PortState& state) {
    const std::vector ids = ForSaleList(port, state);
    const float k = FixK();
    // The cells and the ids are matched by position, so the count given to PagedCells must be that
    // of the same list.
    DrawPage(PagedCells(body, Count(ids), CellW * k, CellH * k, Gap(), true), ids,
             [&](const Rect& cell, const std::string& id) { SaleTile(cell, port, state, id); });
}

// A ship of the fleet, or a wreck after them.
struct FleetCell {
    // Counts within its own list. With three ships, the second wreck is index 1 with `wreck` set,
    // not index 4.
    int index;
    bool wreck;
};

// Wrecks and ships are read from different lists of the captain, so `wreck` has to be tested
// before the index is used. The star marks the ship at index 0, and the hull is a fraction, so
// 0.85 is shown as 85%.
void FleetTile(const Rect& cell, const FleetCell& entry) {
    const Captain& me = Me();
    if (entry.wreck) {
        const Ship& wreck = *me.wrecks[entry.index];
        PicTile(cell, ShipIcons::Get(Eco::IconId(wreck.cls)), wreck.name,
                Format("Raise {0}", RaiseCost(wreck)), "wreck", RaiseOrange, WreckEdge);
    } else {
        const Ship& ship = *me.ships[entry.index];
        PicTile(cell, ShipIcons::Get(Eco::IconId(ship.cls)),
                entry.index == 0 ? ship.name + " *" : ship.name,
                Format("Sell {0}", ShipSellPrice(ship)),
                Format("{0} · {1} · hull {2:0}% · crew {3}", Eco::TierLabel(Eco::TierOf(ship.cls)),
                       Eco::Label(ship.cls), ship.hull * 100, ship.crew),
                Colors::White, gEdgeOn);
    }
    if (HitRect(cell)) {
        // The index alone is ambiguous; the page kind set by the next line tells whether it means
        // a ship or a wreck.
        yard.ySelIdx = entry.index;
        OpenShipPage(entry.wreck ? YardPage::Wreck : YardPage::OwnShip);
    }
}

void DrawFleet(const Rect& body) {
    std::vector<FleetCell> cells;
    for (int i = 0; i < Count(Me().ships); ++i)
        cells.push_back({i, false});
    for (int i = 0; i < Count(Me().wrecks); ++i)
        cells.push_back({i, true});
    const float k = FixK();
    DrawPage(PagedCells(body, Count(cells), CellW * k, CellH * k, Gap(), true), cells, FleetTile);
}

void Absent(Rect body) {
    TextCard(CutTop(body, 16), NotInThisVersion, gEdge);
}

// Lays the window out from the top down: each part cuts its rows from `body`, so the order of the
// calls is the order on the screen. The paint, custom and reserve tabs take everything below the
// tab row and return early; the sale and fleet tabs share the header, the tier line and the order
// line.
void DrawTabs(const PortData& port, PortState& state) {
    // Leaving the window also closes the paint shop and the designer, so neither stays open
    // without its tab.
    Rect body = FullScreen("Shipyard · " + port.name, [] {
        bld = Bld::None;
        PdClose();
        SdClose();
    });
    const bool locked = RegionLocked();
    Tab tab = Tab::ForSale;
    if (locked) {
        // A locked region shows no tab row, so the player could not leave an open paint shop or
        // designer by a tap; they are closed here instead.
        CloseDocks();
    } else {
        tab = CutYardTabs(body);
        Rect rest = body;
        switch (tab) {
            case Tab::Paint: return DrawPaintTab.Connected() ? DrawPaintTab(rest) : Absent(rest);
            case Tab::Custom:
                return DrawCustomShipTab.Connected() ? DrawCustomShipTab(rest) : Absent(rest);
            case Tab::Reserve: return DrawReserveTab(rest, port);
            default: break;
        }
    }
    DrawHeader(CutTop(body, RowH));
    // The header above is still drawn, so the repair button remains in a locked region, while the
    // orders and both grids give way to the banner.
    if (locked) return DrawLockBanner(body, true);
    DrawTierLine(body, port, tab);
    DrawOrderLine(body, port);
    if (tab == Tab::ForSale) return DrawForSale(body, port, state);
    DrawFleet(body);
}

}  // namespace

void YAdd(std::string title, std::string detail, bool enabled, std::function<void()> act,
          YardPage next) {
    // The braces follow the order of the fields in YOpt, where `next` stands before `act`; the
    // parameters have them the other way round.
    yard.yOpts.push_back({std::move(title), std::move(detail), enabled, next, std::move(act)});
}

// Leaves the options as they are, so they can be added before or after this call within the same
// frame.
void OpenChoice(std::string title, std::string head, YardPage back) {
    yard.yOptTitle = std::move(title);
    yard.yOptHead = std::move(head);
    yard.yOptBack = back;
    yard.ySelKind = YardPage::Choice;
}

void ResetYard() {
    yard.ySelKind = YardPage::Tabs;
    yard.yNameFocus = false;
}

// An id that the world does not know is shown as it stands, and an empty one as a question mark,
// so a line of text never has a gap.
std::string ResPortName(std::string_view portId) {
    if (portId.empty()) return "?";
    const PortData* port = Port(Sim(), portId);
    return port ? port->name : std::string(portId);
}

void DrawYardWindow() {
    const PortData* port = DockedPort();
    if (!port) return;
    PortState& state = State(Sim(), *port);
    // Runs before any page is drawn, since the sale list and the locks read `state.yard`.
    EnsureYard(Sim(), state);
    // A selection made in another port is dropped, and the tabs are drawn at once so that no page
    // of the old selection appears for even one frame.
    if (yard.ySelPort != port->id) {
        yard.ySelPort = port->id;
        yard.ySelKind = YardPage::Tabs;
        return DrawTabs(*port, state);
    }
    switch (yard.ySelKind) {
        case YardPage::Order: return DrawOrderWindow(*port);
        case YardPage::ReplacePick: return DrawReplacePick(*port);
        // With the designer on, refitting is part of the ship's page; the separate window serves
        // only when it is off.
        case YardPage::Refit: return ShipDesignerOn ? DrawShipDetail(*port) : DrawRefitWindow();
        case YardPage::Choice: return DrawChoiceWindow();
        case YardPage::Naming: return DrawNameShipWindow();
        case YardPage::Tabs: return DrawTabs(*port, state);
        // Takes the class for sale, the own ship, the wreck and the reserve ship, which share one
        // page and are told apart there by `ySelKind`.
        default: return DrawShipDetail(*port);
    }
}

void OpenShipPage(YardPage page) {
    yard.ySelKind = page;
    yard.shScroll = 0;
    // The old page's limit goes with its position, so the new card cannot be dragged by the length
    // of the previous one.
    yard.shScrollMax = 0;
}

void ShCardScroll(const Rect& area) {
    DragScroll(area, yard.shScroll, yard.shScrollMax, yard.shDrag);
}

void BuyNamed(std::string_view cls, std::string_view name) {
    // The count before the purchase is the index of the new ship, which joins at the end: with
    // three ships owned, the one to rename is at index 3. It must be read before buying.
    const int before = Count(Me().ships);
    // Returns before anything in `yard` changes, so the naming page stays open with the typed
    // text.
    if (const Refusal refusal = Actions::BuyShip(cls)) return Say(*refusal);
    const std::string clean = CleanShipName(name);
    // The length is measured after cleaning, so a name that cleaning cuts to one letter is ignored
    // and the ship keeps the name it was bought with. The purchase stands even if the renaming is
    // refused.
    if (TextLength(clean) >= 2) Do(Actions::RenameShip(before, clean));
    yard.ySelKind = YardPage::ForSale;
    yard.yNameFocus = false;
}

}  // namespace Korvane::GameUI
