// The page of one ship in the yard: a class for sale, a ship of the fleet, a wreck, or a ship of
// the reserve here, with what can be done with it.
#include "core/format.h"
#include "core/text.h"
#include "engine/gui/paint.h"
#include "engine/gui/scopes.h"
#include "model/capacities.h"
#include "model/captain.h"
#include "model/command.h"
#include "model/crew.h"
#include "model/port_data.h"
#include "model/ship_classes.h"
#include "online/actions.h"
#include "online/remote.h"
#include "render/ships/ship_icons.h"
#include "simulation/core/port_state.h"
#include "simulation/core/shipyard_stock.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/capitals.h"
#include "simulation/player/freight.h"
#include "simulation/player/insurance.h"
#include "simulation/player/reserve.h"
#include "simulation/player/ship_orders.h"
#include "simulation/player/shipyard.h"
#include "ui/game/dialogs.h"
#include "ui/game/layout.h"
#include "ui/game/page_parts.h"
#include "ui/game/palette.h"
#include "ui/game/pointer.h"
#include "ui/game/ships/crew_window.h"
#include "ui/game/ships/fleet_size.h"
#include "ui/game/ships/ship_sheet.h"
#include "ui/game/ships/ship_view_window.h"
#include "ui/game/ships/yard_lock.h"
#include "ui/game/ships/yard_pages.h"
#include "ui/game/switches.h"
#include "ui/game/text.h"
#include "ui/game/toast.h"
#include "ui/game/view_state.h"
#include "ui/game/widgets.h"
#include "ui/game/window.h"
#include "ui/kit/metrics.h"

#include <cmath>

namespace Korvane::GameUI {
namespace {

constexpr Color FrameGold{1, 0.85f, 0.4f, 0.8f};
constexpr Color HintGold{1, 0.85f, 0.4f};
constexpr Color OrderAmber{0.55f, 0.4f, 0.1f, 0.98f};
// Sizes with K in their name count in units of FixK. The Cut helpers here take such units, so a
// length worked out from a Rect is divided by FixK before it is handed to them.
constexpr float RowK = 9;
constexpr float ReasonK = 4.4f;   // the line that says why a ship cannot be bought
constexpr float HintK = 3;        // the strip of the scroll hint
constexpr float LeastTextK = 24;  // the figures' column under the picture

// Indexed by the numeric value of Insurance, so the order here has to follow the order of that
// enum.
constexpr std::array<std::string_view, 4> InsuranceNames = {"None", "Standard", "Improved",
                                                            "Premium"};

// There is no range check: a level whose value is outside 0 to 3 would read past the table.
std::string_view InsuranceName(Insurance level) {
    return InsuranceNames[static_cast<int>(level)];
}

// What the page shows, for the mode that is open.
struct Subject {
    // The class id, which the actions and the icon lookup take; for a ship that exists it is
    // copied from her.
    std::string cls;
    // Null only until a builder has tested it: each one gives up on an unknown class, so the
    // drawing code may dereference this without asking.
    const ShipClass* shipClass = nullptr;
    ShipPtr ship;  // of the fleet, a wreck, or of the reserve
    std::string title;
    std::string text;
    // Set only for a class on sale. Its presence takes away the buying rows and puts the box with
    // the reason in their place.
    std::optional<YardLock> lock;
    bool preview = false;
    bool royal = false;
    // Only the reserve can make this false, while the ship is still on her way; the default keeps
    // the other modes unaffected.
    bool arrived = true;
    // The meaning follows the mode: the purchase price of a class, the cost of raising a wreck, or
    // what a reserve ship sells for. It stays 0 for a ship of the fleet, whose buttons ask
    // ShipSellPrice themselves.
    int price = 0;
};

// Breaks the one-line fleet header at its separators, so that each part gets its own line in the
// narrow figures' column. It depends on FleetHdr joining the parts with exactly this separator.
std::string FleetLines(const Captain& me) {
    return Replace(FleetHdr(me), " · ", "\n");
}

std::optional<Subject> SaleSubject(const PortData& port) {
    Subject subject{yard.ySel, Eco::Ship(yard.ySel)};
    if (!subject.shipClass) return std::nullopt;
    const ShipClass& shipClass = *subject.shipClass;
    const std::string tier = Eco::TierLabel(shipClass.shipTier);
    subject.preview = IsPreviewShip(yard.ySel);
    // A preview class is never tested for a lock, so the two states exclude each other and the
    // three texts below cover every case. With ShipyardShowLocked off the lock also stays empty.
    if (!subject.preview && ShipyardShowLocked) {
        subject.lock = ShipyardLockInfo(Sim(), port, State(Sim(), port), shipClass);
    }
    subject.title = shipClass.name + (subject.lock ? " (Locked)" : "");
    subject.price = shipClass.price;
    if (subject.preview) {
        subject.text = Format(
            "{0}\nSpeed x{1:0.00}\nHold {2}\nCrew {3}\nPreview only\n(not for "
            "sale)",
            tier, shipClass.speed, shipClass.hold, shipClass.crew);
    } else if (subject.lock) {
        subject.text = Format(
            "{0}\nPrice {1}\nSpeed x{2:0.00}\nHold {3}\nCrew {4}\nStatus: "
            "Locked here",
            tier, shipClass.price, shipClass.speed, shipClass.hold, shipClass.crew);
    } else {
        subject.text =
            Format("Price {0}\nSpeed x{1:0.00}\nHold {2}\nCrew {3}\nYour gold {4}\n",
                   shipClass.price, shipClass.speed, shipClass.hold, shipClass.crew, Me().gold) +
            FleetLines(Me());
    }
    return subject;
}

std::optional<Subject> OwnSubject() {
    const Captain& me = Me();
    // The index lives in the view state from frame to frame, while the fleet can shrink in
    // between. An index that no longer fits gives no subject, and DrawShipDetail then goes back to
    // the tabs.
    if (!HasIndex(me.ships, yard.ySelIdx)) return std::nullopt;
    const ShipPtr ship = me.ships[yard.ySelIdx];
    Subject subject{ship->cls, Eco::Ship(ship->cls), ship};
    if (!subject.shipClass) return std::nullopt;
    // The first ship of the list is the flagship; DrawOwnButtons words its swap button by the same
    // rule.
    subject.title = ship->name + (yard.ySelIdx == 0 ? " (flagship)" : "");
    // Her load counts guns, berths and stores as well as her share of the cargo, against all
    // that she can carry: not the hold that the brief and the payload line give.
    subject.text = Format(
        "{0}\nHull {1:0}%\nCrew {2}/{3}\nSpeed x{4:0.00}\nLoad {5}\nInsurance: "
        "{6}\nSells for {7}",
        Eco::Label(ship->cls), ship->hull * 100, ship->crew, CrewCapOf(*ship),
        subject.shipClass->speed, ShipLoadText(me, *ship, Remote::HoldUsed(me)),
        InsuranceName(ship->ins), ShipSellPrice(*ship));
    return subject;
}

std::optional<Subject> WreckSubject() {
    const Captain& me = Me();
    if (!HasIndex(me.wrecks, yard.ySelIdx)) return std::nullopt;
    const ShipPtr wreck = me.wrecks[yard.ySelIdx];
    Subject subject{wreck->cls, Eco::Ship(wreck->cls), wreck};
    if (!subject.shipClass) return std::nullopt;
    subject.title = wreck->name + " (wreck)";
    // Stored as the price so that WhyNotBought and the Raise button judge the same sum that the
    // text shows.
    subject.price = RaiseCost(*wreck);
    subject.text =
        Format("{0}\nInsurance: {1}\nRaising costs {2}\nYour gold {3}", Eco::Label(wreck->cls),
               InsuranceName(wreck->ins), subject.price, me.gold);
    return subject;
}

std::optional<Subject> ReserveSubject(const PortData& port) {
    const auto& entries = ReserveAt(Me(), port.id);
    // An entry can be without a ship, so the pointer is tested here, before the lines below read
    // through it.
    if (!HasIndex(entries, yard.ySelIdx) || !entries[yard.ySelIdx].ship) return std::nullopt;
    const ResEntry& entry = entries[yard.ySelIdx];
    const ShipPtr ship = entry.ship;
    Subject subject{ship->cls, Eco::Ship(ship->cls), ship};
    if (!subject.shipClass) return std::nullopt;
    // Part days round up and past arrivals count as 0: with 1.2 days to go the page says 2, with
    // 0.3 it says 1, and 0.4 days after arrival it is 0. A ship therefore counts as arrived only
    // once her time has fully come, never on the last part day.
    const int days = Max(static_cast<int>(std::ceil(entry.arrive - Now(Sim()))), 0);
    subject.arrived = days < 1;
    subject.royal = ship->royal;
    subject.price = ShipSellPrice(*ship);
    subject.title = ship->name + " (reserve)";
    subject.text = Format("{0}\nHull {1:0}%\nCrew {2}/{3}\nSpeed x{4:0.00}\nHold {5}\n",
                          Eco::Label(ship->cls), ship->hull * 100, ship->crew, CrewCapOf(*ship),
                          subject.shipClass->speed, subject.shipClass->hold) +
                   (subject.arrived ? std::string("Ready in the reserve")
                                    : Format("Arrives in {0} day{1}", days, days == 1 ? "" : "s")) +
                   "\n" +
                   (ship->royal ? std::string("Crown gift: not for sale")
                                : Format("Sells for {0}", subject.price));
    return subject;
}

// Modes that are not about a single ship give no subject, which the caller treats like a ship that
// has vanished.
std::optional<Subject> SubjectOf(const PortData& port) {
    switch (yard.ySelKind) {
        case YardPage::ForSale: return SaleSubject(port);
        case YardPage::OwnShip: return OwnSubject();
        case YardPage::Wreck: return WreckSubject();
        case YardPage::ReserveShip: return ReserveSubject(port);
        default: return std::nullopt;
    }
}

// Says only that the class is open for purchase here. Gold and the other limits on a new ship are
// left to WhyNoNewShip, so a buyable class can still have its Buy button disabled.
bool Buyable(const Subject& subject) {
    return yard.ySelKind == YardPage::ForSale && !subject.preview && !subject.lock;
}

// Raising a wreck goes through the same test as buying, with the raising cost as the price. Locked
// and preview classes give no reason here, since DrawSaleButtons has its own wording for them.
std::optional<std::string> WhyNotBought(const Subject& subject) {
    if (!Buyable(subject) && yard.ySelKind != YardPage::Wreck) return std::nullopt;
    return WhyNoNewShip(Me(), subject.price);
}

// CutRows and DrawSaleButtons both ask this, so the third row is cut exactly when its button will
// be drawn. Without ReplaceAny the trade is for the flagship alone: the fleet must be one ship,
// with no captains.
bool OffersReplace(const Subject& subject) {
    if (!Buyable(subject)) return false;
    const Captain& me = Me();
    if (ReplaceAny()) return !me.ships.empty();
    return Count(me.ships) == 1 && me.captains.empty();
}

// Asked by CutRows to reserve the row and again by DrawOwnButtons to fill it; both must use the
// same condition or the button would have no place.
bool OffersSwap(const PortData& port) {
    return yard.ySelKind == YardPage::OwnShip && YardSwapUi && ReserveOk() && NationCap(port) &&
           ReserveReady(Sim(), Me(), port.id) > 0;
}

// Rows of buttons, from the bottom up.
struct Rows {
    Rect base;
    Rect second;
    Rect third;
    Rect reason;
};

// Takes the rows off the bottom of body, which is passed by reference: what remains is the area
// for DrawCards. The first cut lies lowest, so the order of the cuts is the order on the screen.
// Rows that the mode does not need are left uncut.
Rows CutRows(Rect& body, const Subject& subject, const PortData& port) {
    Rows rows;
    rows.base = CutBottom(body, RowK);
    if (subject.lock) {
        // The box wants 13 units but gets at most 22% of the height. With FixK at 10 and 500 of
        // height left, that is the smaller of 130 and 110, so 11 units are cut.
        rows.reason = CutBottom(body, Min(13 * FixK(), 0.22f * body.height) / FixK());
        return rows;
    }
    // A purchase that the buttons cannot make says why, above them; on a wide screen, where the
    // sheet has no height to spare, beside the ship's figures instead.
    const auto cutReason = [&] {
        if (!Landscape() && WhyNotBought(subject)) rows.reason = CutBottom(body, ReasonK);
    };
    const bool second = Buyable(subject) || yard.ySelKind == YardPage::OwnShip;
    const bool third = OffersReplace(subject) || OffersSwap(port);
    if (second && third && Landscape()) {
        // Three rows would leave the cards too low to read on a wide screen.
        Rect row = CutBottom(body, RowK);
        // Half of the width less one gap, turned into units: a row 610 wide with a gap of 10 and
        // FixK at 5 gives 60 units, or 300. What is left of the row becomes the third.
        rows.second = CutLeft(row, (row.width - Gap()) / 2 / FixK());
        rows.third = row;
        cutReason();
        return rows;
    }
    if (second) rows.second = CutBottom(body, RowK);
    if (third) rows.third = CutBottom(body, RowK);
    cutReason();
    return rows;
}

void DrawWhyNot(const Rect& line, const std::string& why) {
    // Without a cut line there is nothing to draw in: on a wide screen DrawCards has already shown
    // the reason beside the figures.
    if (line.height > 0) Line(line, why, 3.4f, WarnRed, Anchor::MiddleCenter);
}

// Preview and locked classes get disabled buttons and return early. For the rest, each action
// returns at once, because the price, the reason and the rows were worked out before it and the
// fleet or the gold may have changed.
void DrawSaleButtons(const Rows& rows, const Subject& subject, const PortData& port) {
    Captain& me = Me();
    const std::string& cls = subject.cls;
    const int price = subject.price;
    if (subject.preview) {
        Button(rows.base, "Preview only — not for sale", 4.2f, gSteel, false);
        return;
    }
    if (subject.lock) {
        CardBox(rows.reason, {0.24f, 0.1f, 0.08f, 0.94f}, {0.95f, 0.56f, 0.24f, 0.95f});
        Paragraph(rows.reason.Inset(Gap(), 0.5f * Gap()),
                  "Why unavailable:\n" + subject.lock->detailWhy, 3.4f, {1, 0.8f, 0.48f},
                  Anchor::UpperLeft, true);
        Rect base = rows.base;
        const Rect left = CutLeft(base, (base.width - Gap()) / 2 / FixK());
        Button(left, Format("Buy {0} (Locked)", price), 3.8f, gSteel, false);
        Button(base, "Order (Locked)", 3.8f, gSteel, false);
        return;
    }
    Rect base = rows.base;
    // With the reserve in play the cut leaves the right half in base for the Reserve button;
    // otherwise Buy takes the whole row.
    const Rect buy = ReserveOk() ? CutLeft(base, (base.width - Gap()) / 2 / FixK()) : base;
    std::string buyText = Format("Buy {0}", price);
    // Shows the lead needed for the fleet as it would be after the purchase: with 3 ships, the
    // figure for 4.
    if (LeadBlocks(me)) buyText += Format(" · Lead {0:0}", LeadForFleet(Count(me.ships) + 1));
    const std::optional<std::string> why = WhyNoNewShip(me, price);
    if (why) DrawWhyNot(rows.reason, *why);
    if (Button(buy, buyText, 4.2f, gGreen, !why)) {
        // With the name prompt on, nothing is bought here: the tap only clears the name buffer and
        // opens the naming page for this class.
        if (ShipNamePromptUi) {
            yard.yNameBuf.clear();
            yard.yNameFocus = false;
            yard.ySel = cls;
            yard.ySelKind = YardPage::Naming;
            return;
        }
        return Do(Actions::BuyShip(cls));
    }
    if (ReserveOk()) {
        const int freight = FreightCost(cls);
        // Enabled by gold against the freight figure alone. The reason that can block Buy is not
        // asked, as this ship goes to the reserve and not into the fleet.
        if (Button(base, Format("Reserve {0}", freight), 4.2f, mBlue, me.gold >= freight)) {
            return Do(Actions::BuyShipToReserve(cls));
        }
    }

    // Three cases share this number: below zero there is no order in this port, above zero it is
    // the days left, and exactly zero means that the ship is ready to collect.
    const double left = OrderLeft(Sim(), me, port.id);
    const int cost = OrderCost(port, cls);
    if (left < 0) {
        if (Button(rows.second, Format("Order a new ship (choose profile) · {0}", cost), 3.8f,
                   OrderAmber, me.gold >= cost)) {
            yard.ySelKind = YardPage::Order;
            yard.ySel = cls;
            // The order page opens with no profile picked, so a choice from an earlier visit does
            // not carry over.
            yard.yOrdSel = -1;
            return;
        }
    } else if (left > 0) {
        Button(rows.second, Format("Your order here: {0:0} days left", left), 3.8f, OrderAmber,
               false);
    } else if (Button(rows.second,
                      "Your order is ready: collect it" + (YardSwapUi ? "" : LeadTag(me)), 3.8f,
                      OrderAmber, YardSwapUi || FleetRoom(me))) {
        return OpenClaimChoice(YardPage::ForSale);
    }

    if (!OffersReplace(subject)) return;
    if (ReplaceAny()) {
        const std::string text = YardSwapUi && ReserveOk()
                                     ? "Replace a ship (sell or store one of yours)"
                                     : "Replace a ship (sell one of yours)";
        // Only opens the page where the ship to give up is picked; the trade itself is not made
        // here.
        if (Button(rows.third, text, 3.8f, gGreen)) yard.ySelKind = YardPage::ReplacePick;
        return;
    }
    // OffersReplace has made sure that there is one ship, so front() is valid. The difference can
    // be negative: a class at 2000 against a flagship that sells for 3200 shows -1200, and the
    // gold test then passes for any captain not in debt.
    const int diff = price - ShipSellPrice(*me.ships.front());
    if (Button(rows.third, Format("Replace flagship (sell yours) {0}", diff), 3.8f, gGreen,
               me.gold >= diff)) {
        Do(Actions::ReplaceShip(cls));
        yard.ySelKind = YardPage::Tabs;
    }
}

void DrawOwnButtons(const Rows& rows, const PortData& port) {
    Captain& me = Me();
    const int index = yard.ySelIdx;
    // The index needs no second test: OwnSubject checked it earlier in this frame, and
    // DrawShipDetail comes here only if the page has not changed since.
    const Ship& ship = *me.ships[index];
    Rect second = rows.second;
    // The designer switch removes Refit, and Manage Crew then fills the whole row.
    const Rect crew =
        ShipDesignerOn ? second : CutLeft(second, (second.width - Gap()) / 2 / FixK());
    if (Button(crew, "Manage Crew", 4.2f, gSteel)) return OpenManageCrew(index, nullptr);
    if (!ShipDesignerOn && Button(second, "Refit", 4.2f, mGold)) {
        ForgetRefit();
        yard.ySelKind = YardPage::Refit;
        return;
    }
    if (OffersSwap(port) &&
        Button(rows.third,
               index == 0 ? "Swap flagship with a reserve ship" : "Swap with a reserve ship", 3.8f,
               mBlue)) {
        return OpenSwapWithReserve(index, YardPage::OwnShip);
    }
    Rect base = rows.base;
    const Rect sell = CutLeft(base, (base.width - Gap()) / 2 / FixK());
    const int price = ShipSellPrice(ship);
    // The last ship cannot be sold, so the button needs a fleet of at least two.
    if (Button(sell, Format("Sell {0}", price), 4.2f, gRed, Count(me.ships) > 1)) {
        // A sale cannot be undone, so it asks first, as the reserve's does.
        TryAskYesNo("Sell this ship?",
                    Format("{0} ({1}) is sold for {2} gold. Name, upgrades and insurance are lost.",
                           ship.name, Eco::Label(ship.cls), price),
                    [index] {
                        Do(Actions::SellShip(index));
                        yard.ySelKind = YardPage::Tabs;
                    });
        return;
    }
    // Insurance changes without a question and the page stays open, so the label shows the new
    // level when it is next drawn.
    if (Button(base, "Insure: " + std::string(InsuranceName(ship.ins)), 4.2f, mBlue)) {
        Do(Actions::CycleInsurance(index));
    }
}

void DrawWreckButton(const Rows& rows, const Subject& subject) {
    const Captain& me = Me();
    const std::optional<std::string> why = WhyNoNewShip(me, subject.price);
    if (why) DrawWhyNot(rows.reason, *why);
    if (Button(rows.base, Format("Raise {0}", subject.price) + LeadTag(me), 4.2f, gGreen, !why)) {
        Do(Actions::RaiseWreck(yard.ySelIdx));
        yard.ySelKind = YardPage::Tabs;
    }
}

// Both buttons wait for the ship to arrive. A crown gift can be taken into the fleet but not sold,
// and with ReserveSellUi off the right half of the row stays empty.
void DrawReserveButtons(const Rows& rows, const Subject& subject) {
    Rect base = rows.base;
    const Rect take = CutLeft(base, (base.width - Gap()) / 2 / FixK());
    const int index = yard.ySelIdx;
    if (Button(take, "Transfer to Fleet", 4.2f, mBlue, subject.arrived)) {
        return OpenReserveTake(index, subject.cls, subject.ship->name);
    }
    if (!ReserveSellUi) return;
    if (Button(base, subject.royal ? "Crown gift" : Format("Sell {0}", subject.price), 4.2f, gRed,
               subject.arrived && !subject.royal)) {
        TryAskYesNo("Sell this ship?",
                    Format("{0} ({1}) is sold from the reserve for {2} gold.", subject.ship->name,
                           Eco::Label(subject.cls), subject.price),
                    [index] {
                        Do(Actions::SellReserveShip(index));
                        yard.ySelKind = YardPage::Tabs;
                    });
    }
}

// The picture and the figures, and the card of the command block and the sheet.
void DrawCards(const Rect& area, const Subject& subject) {
    const float k = FixK();
    const float g = Gap();
    Rect picture, sheet, icon, text;
    if (!Landscape()) {
        // At least 34 units, more if the picture needs it, but never over half of the area. With
        // FixK and the gap at 10 and an area of 600 by 1000, the picture asks for 248, the floor
        // raises that to 340, and half the height would allow 500.
        const float height =
            Min(area.height / 2, Max(34 * k, 2 * g + Min(0.38f * area.width, 30 * k)));
        picture = {area.x, area.y, area.width, height};
        sheet = Rect::FromEdges(area.x, picture.Bottom() + g, area.Right(), area.Bottom());
        const float side = std::min({0.42f * picture.width, picture.height - 2 * g, 34 * k});
        icon = {picture.x + g, picture.y + g, side, side};
        text = Rect::FromEdges(icon.Right() + g, icon.y, picture.Right() - g, picture.Bottom() - g);
    } else {
        // The picture's card gets a third of the width less the gap, and the sheet takes the rest.
        const float width = (area.width - g) / 3;
        picture = {area.x, area.y, width, area.height};
        sheet = Rect::FromEdges(picture.Right() + g, area.y, area.Right(), area.Bottom());
        const float side = std::min({0.7f * width, 0.34f * area.height, 40 * k});
        icon = {picture.Center().x - side / 2, picture.y + g, side, side};
        text = Rect::FromEdges(picture.x + g, icon.Bottom() + g, picture.Right() - g,
                               picture.Bottom() - g);
        // A low card keeps its figures legible beside the picture instead of below it.
        if (text.height < LeastTextK * k) {
            const float beside = Min(picture.height - 2 * g, 0.34f * width);
            icon = {picture.x + g, picture.y + g, beside, beside};
            text = Rect::FromEdges(icon.Right() + g, icon.y, picture.Right() - g,
                                   picture.Bottom() - g);
        }
    }
    CardBox(picture, WarmBody(), WarmEdge());
    CardBox(sheet, WarmBody(), WarmEdge());
    Gui::PictureFitted(icon, ShipIcons::Get(Eco::IconId(subject.cls)));
    Frame(icon, FrameGold, Max(U(), 1));
    if (HitRect(icon)) {
        const bool ownOrReserve =
            yard.ySelKind == YardPage::OwnShip || yard.ySelKind == YardPage::ReserveShip;
        // A wreck is shown by her class alone, although the subject holds her; only ships of the
        // fleet and the reserve are passed on themselves.
        OpenShipView(subject.cls, ownOrReserve ? subject.ship : nullptr);
    }
    Rect words = text;
    // The hint is cut from the bottom first, then the reason above it, and the figures get what
    // remains; another order would move the lines.
    Line(CutBottom(words, 4, 0), "Tap the ship: 3D view", 2.6f, HintGold, Anchor::LowerLeft);
    // The wide-screen counterpart of the reason line in CutRows. The two test Landscape() in
    // opposite ways, so the reason appears once.
    if (const auto why = WhyNotBought(subject); why && Landscape()) {
        Paragraph(CutBottom(words, 7, 0), *why, 3.2f, WarnRed, Anchor::LowerLeft, true);
    }
    Paragraph(words, subject.text, 3.8f, Colors::White, Anchor::UpperLeft, true);

    const Rect inner = sheet.Inset(g);
    ShCardScroll(inner);
    // Null for a class on sale and for a wreck, so the command block and the sheet work from the
    // class without a ship of the player's.
    const Ship* own = yard.ySelKind == YardPage::OwnShip || yard.ySelKind == YardPage::ReserveShip
                          ? subject.ship.get()
                          : nullptr;
    // A ship in the reserve counts as a candidate, like a class on sale, since she is not in the
    // fleet.
    const CommandKind kind =
        yard.ySelKind == YardPage::OwnShip ? CommandKind::OwnFleet : CommandKind::Candidate;
    // Content that overflows leaves the strip of the hint free.
    const Rect clip = yard.shScrollMax > 0
                          ? Rect{inner.x, inner.y, inner.width, inner.height - HintK * k}
                          : inner;
    float used = 0;
    {
        // Inside the group the coordinates start at the corner of the clip, which is why the
        // blocks below are placed from 0, 0 and not from inner.
        const Gui::Group group(clip, Vec2(0, yard.shScroll));
        // A wreck commands nothing.
        const float block = yard.ySelKind == YardPage::Wreck
                                ? 0
                                : DrawCommandBlock({0, 0, inner.width, inner.height}, subject.cls,
                                                   *subject.shipClass, own, kind);
        // The sheet starts where the command block ended, and its height is kept at 1 or more even
        // if the block fills the card.
        used = block + DrawSheet({0, block, inner.width, Max(inner.height - block, 1)},
                                 ShipSheet(subject.cls, *subject.shipClass, own));
    }
    // Overflow is judged against the full height, but the range counts the strip that the hint
    // then takes. With a height of 500 and a strip of 30, content of 490 needs no scrolling, while
    // 620 gives 620 - 470 = 150.
    yard.shScrollMax = used > inner.height ? used - (inner.height - HintK * k) : 0;
    if (yard.shScrollMax > 0) {
        Text({inner.x, inner.Bottom() - HintK * k, inner.width, HintK * k},
             yard.shScroll < yard.shScrollMax - 1 ? "▼ drag to scroll" : "▲ drag to scroll",
             Units(2.4f * k), HintGold.WithAlpha(0.9f), Anchor::MiddleRight);
    }
}

}  // namespace

// Builds the subject afresh each frame, opens the window, cuts the brief from the top and the
// button rows from the bottom, gives the middle to the cards and draws the buttons last. A tap on
// any of these can change yard.ySelKind, so the page is remembered first and compared after each
// stage.
void DrawShipDetail(const PortData& port) {
    EnsureYard(Sim(), State(Sim(), port));
    const YardPage page = yard.ySelKind;
    const std::optional subject = SubjectOf(port);
    // The window is opened even without a subject, under a plain title, and the test below then
    // leaves for the tabs.
    Rect body = FullScreen(subject && !subject->title.empty() ? subject->title : "Ship",
                           [] { yard.ySelKind = YardPage::Tabs; });
    if (!subject || yard.ySelKind != page) return void(yard.ySelKind = YardPage::Tabs);

    const float k = FixK();
    if (ShipSpecsUi) {
        const bool shown = page == YardPage::OwnShip || page == YardPage::ReserveShip;
        // The brief takes 13 units, but at most a fifth of the height, so that a low screen keeps
        // room for the cards and the buttons.
        ShipBriefBox(CutTop(body, Min(13 * k, 0.2f * body.height) / k), subject->cls,
                     shown ? subject->ship : nullptr);
        if (yard.ySelKind != page) return;
    }
    // Has to come before DrawCards, since it shrinks body to the area that the cards may fill.
    const Rows rows = CutRows(body, *subject, port);
    DrawCards(body, *subject);
    // No buttons are drawn in a frame where the page has changed or while viewShip is set, so one
    // tap cannot also reach a button of the old page.
    if (yard.ySelKind != page || !viewShip.empty()) return;
    switch (page) {
        case YardPage::ForSale: return DrawSaleButtons(rows, *subject, port);
        case YardPage::OwnShip: return DrawOwnButtons(rows, port);
        case YardPage::Wreck: return DrawWreckButton(rows, *subject);
        case YardPage::ReserveShip: return DrawReserveButtons(rows, *subject);
        default: return;
    }
}

}  // namespace Korvane::GameUI
