// The mock-up's flows: a new captain for a caravan's ship, a ship of the caravan replaced by one
// from the port, and a free captain put in command of a free ship. A caravan change is paid as
// freight on confirmation and completes by timer; an assignment takes effect at once.
#include "legacy/prototypes/ui_proto.h"
#include "legacy/prototypes/ui_proto_look.h"

#include <algorithm>

namespace Korvane::UiProto {
namespace {

using namespace Colours;

constexpr Color CancelButton{0.4f, 0.2f, 0.2f, 1};

}  // namespace

// First step of both caravan changes: a tap stores the ship in flow->oldShip, then kind "cap"
// leads to PickCap and any other kind to PickShip. Without a flow, or when its caravan can't be
// found, nothing is drawn, not even an empty list.
void Overview::WinFlowShip(const Rect& page) {
    Car* caravan = flow ? FindCar(flow->car) : nullptr;
    if (!caravan) return;
    const float w = page.width;
    const bool captainChange = flow->kind == "cap";
    const float y0 = BeginList("fl1", page);
    Txt({0, y0, w, 26 * u},
        captainChange ? "Which ship gets a new captain?" : "Which ship do you want to replace?", 13,
        Heading, Anchor::MiddleLeft, true);
    float y = y0 + 30 * u;
    for (const std::string& id : caravan->ships) {
        const Shp* ship = FindShip(id);
        if (!ship) continue;
        // The affected ship sits in a different field by kind: ConfirmCaptainChange puts it in c
        // and the old captain in a, ConfirmReplacement puts the old ship in a and the new captain,
        // if any, in c. Testing both fields catches either kind and keeps a ship from being picked
        // for a second change.
        const bool busy = std::ranges::any_of(
            xfers, [&](const Xfer& x) { return x.car == caravan->id && (x.c == id || x.a == id); });
        const Rect card{0, y, w, 60 * u};
        Card(card);
        Img({4 * u, y + 4 * u, 52 * u, 52 * u}, ShipTex(*ship));
        Txt({64 * u, y, w - 70 * u, 60 * u},
            ship->name + " | captain " + CapName(ship->cap) +
                (busy ? "  (change already in progress)" : ""),
            12, Faint(busy ? 0.4f : 1), Anchor::MiddleLeft, true, true);
        if (!busy && Tap(card)) {
            flow->oldShip = id;
            Open(captainChange ? W::PickCap : W::PickShip);
        }
        y += 66 * u;
    }
    EndList("fl1", y);
}

// Lists the captains that FreeCap accepts, in the order of capOrder, and hands the pick to
// WinConfirm through flow->newCap. Every id in capOrder must exist in caps, because at() throws on
// a missing key.
void Overview::WinPickCap(const Rect& page) {
    const float w = page.width;
    const float y0 = BeginList("pc", page);
    Txt({0, y0, w, 26 * u}, "Free captains (in port or at the estate):", 13, Heading,
        Anchor::MiddleLeft, true);
    float y = y0 + 30 * u;
    bool any = false;
    for (const std::string& id : capOrder) {
        const Cap& captain = caps.at(id);
        if (!FreeCap(captain)) continue;
        any = true;
        const Rect card{0, y, w, 64 * u};
        Card(card);
        Img({4 * u, y + 4 * u, 56 * u, 56 * u}, PortraitOf(captain));
        Txt({66 * u, y + 4 * u, w - 70 * u, 22 * u}, captain.name, 13, White, Anchor::MiddleLeft,
            true);
        Txt({66 * u, y + 26 * u, w - 70 * u, 34 * u},
            CapStatus(captain) + " | wage " + std::to_string(captain.wage) + "/day", 10, Status,
            Anchor::UpperLeft, false, true);
        if (Tap(card) && flow) {
            flow->newCap = id;
            Open(W::Confirm);
        }
        y += 70 * u;
    }
    if (!any) {
        Txt({0, y, w, 40 * u}, "No free captains. Hire one in the tavern.", 12, Faint(0.6f));
    }
    EndList("pc", y + 40 * u);
}

// In an "assign" flow the captain is already in flow->newCap and a tap completes the assignment
// here, without Confirm. In a replacement the tap only stores flow->newShip, and nothing is paid
// or moved yet.
void Overview::WinPickShip(const Rect& page) {
    const float w = page.width;
    const bool assigning = flow && flow->kind == "assign";
    const float y0 = BeginList("ps", page);
    Txt({0, y0, w, 26 * u}, assigning ? "Free ships in port:" : "Send which ship from the port?",
        13, Heading, Anchor::MiddleLeft, true);
    float y = y0 + 30 * u;
    bool any = false;
    for (const std::string& id : shipOrder) {
        Shp& ship = ships.at(id);
        if (!FreeShip(ship)) continue;
        any = true;
        const Rect card{0, y, w, 60 * u};
        Card(card);
        Img({4 * u, y + 4 * u, 52 * u, 52 * u}, ShipTex(ship));
        Txt({64 * u, y, w - 70 * u, 60 * u},
            ship.name + " (" + ship.cls + ") | captain " + CapName(ship.cap), 12, White,
            Anchor::MiddleLeft, true, true);
        if (Tap(card) && flow) {
            if (!assigning) {
                flow->newShip = id;
                Open(W::Confirm);
            } else if (ship.cap) {
                Toast(ship.name + " already has a captain.");
            } else if (Cap* captain = FindCap(flow->newCap)) {
                // The link is held on both sides, in the captain's ship and in the ship's cap, so
                // both must change together.
                captain->status = "ship";
                captain->ship = id;
                ship.cap = captain->id;
                Toast(captain->name + " now commands " + ship.name + ".");
                // Close comes before Open so that the captain's page doesn't land on top of the
                // flow's pages. The id is read from the captain's record, not from flow, which
                // need not survive Close.
                Close();
                Open(W::Cap, captain->id);
            }
        }
        y += 66 * u;
    }
    if (!any) Txt({0, y, w, 40 * u}, "No free ships in port.", 12, Faint(0.6f));
    EndList("ps", y + 40 * u);
}

// Needs the caravan and the ship picked in WinFlowShip. If either can't be found it returns before
// BeginList, so no list is left open.
void Overview::WinConfirm(const Rect& page) {
    Car* caravan = flow ? FindCar(flow->car) : nullptr;
    Shp* old = flow ? FindShip(flow->oldShip) : nullptr;
    if (!caravan || !old) return;
    const float w = page.width;
    const float y0 = BeginList("cf", page);
    // Both helpers return the y of their Confirm button, which Cancel is placed under, or nullopt
    // once the change is paid. Even then EndList has to close the list that BeginList opened.
    const std::optional<float> yc = flow->kind == "cap"
                                        ? ConfirmCaptainChange(y0, w, *caravan, *old)
                                        : ConfirmReplacement(y0, w, *caravan, *old);
    if (!yc) return EndList("cf", y0);  // paid, and back on the caravan's page
    if (Btn({0, *yc + 48 * u, w, 38 * u}, "Cancel", CancelButton, 12)) {
        ReturnToCaravan(caravan->id);
    }
    EndList("cf", *yc + 92 * u);
}

// A press of Confirm charges the freight and queues the transfer, but leaves old.cap alone: the
// ship keeps its captain while the new one travels.
std::optional<float> Overview::ConfirmCaptainChange(float y0, float w, Car& caravan, Shp& old) {
    Cap* chosen = FindCap(flow->newCap);
    const Id oldCaptain = old.cap;
    const float travel = Dur(caravan.dist);
    const int freight = CaptainFreight(caravan.dist);

    Txt({0, y0, w, 24 * u}, "Change of watch on " + old.name, 14, White, Anchor::MiddleLeft, true);
    const float y1 = y0 + 30 * u;
    Card({0, y1, w, 130 * u});
    if (const Cap* captain = FindCap(oldCaptain)) {
        Img({8 * u, y1 + 8 * u, 56 * u, 56 * u}, PortraitOf(*captain));
    }
    Txt({70 * u, y1 + 8 * u, w - 80 * u, 56 * u},
        "Old: " + CapName(oldCaptain) + "\nstays until the new one arrives, then goes home", 11,
        White, Anchor::MiddleLeft, false, true);
    if (chosen) Img({8 * u, y1 + 68 * u, 56 * u, 56 * u}, PortraitOf(*chosen));
    Txt({70 * u, y1 + 68 * u, w - 80 * u, 56 * u}, "New: " + CapName(flow->newCap), 12, White,
        Anchor::MiddleLeft, true, true);
    Txt({0, y1 + 138 * u, w, 44 * u},
        "Freight: " + std::to_string(freight) + " gold | arrives in " + Mmss(travel) +
            " (not shown on the map)",
        12, Money, Anchor::MiddleLeft, true, true);
    const float yc = y1 + 188 * u;
    // The body uses chosen without testing it again, so the condition given to Btn has to cover a
    // missing captain as well as too little gold.
    if (Btn({0, yc, w, 42 * u}, "Confirm - pay " + std::to_string(freight) + " gold", Confirm, 13,
            chosen && gold >= freight)) {
        gold -= freight;
        chosen->status = "relieve";
        chosen->forShip = old.id;
        chosen->ship.reset();
        // The transfer below copies this time instead of calling Now() again, so the captain and
        // the transfer fall due at the same moment.
        chosen->until = Now() + travel;
        xfers.push_back({.kind = "cap",
                         .car = caravan.id,
                         .a = oldCaptain,
                         .b = chosen->id,
                         .c = old.id,
                         .until = chosen->until});
        Toast("Captain " + chosen->name + " is on the way. Freight " + std::to_string(freight) +
              " gold.");
        ReturnToCaravan(caravan.id);
        return std::nullopt;
    }
    return yc;
}

// When the new ship can't be found this returns y0, so WinConfirm still offers Cancel on an
// otherwise empty page.
std::optional<float> Overview::ConfirmReplacement(float y0, float w, Car& caravan, Shp& old) {
    Shp* sent = FindShip(flow->newShip);
    if (!sent) return y0;
    const float travel = Dur(caravan.dist);
    const int price = SalePrice(old.price);
    const int back = ReturnFreight(caravan.dist);
    // Return freight is due only if the old ship goes home: with 100 for the replacement and 40
    // for the return, selling costs 100 and sending home 140. The sum is taken before the buttons
    // below can change flow->sell, so a switch shows on the next draw.
    const int freight = ReplacementFreight(caravan.dist) + (flow->sell ? 0 : back);

    Txt({0, y0, w, 24 * u}, "Replace " + old.name + " with " + sent->name, 14, White,
        Anchor::MiddleLeft, true);
    const float y1 = y0 + 30 * u;
    Card({0, y1, w, 76 * u});
    Img({4 * u, y1 + 6 * u, 64 * u, 64 * u}, ShipTex(*sent));
    Txt({76 * u, y1, w - 84 * u, 76 * u},
        sent->name + " sails from the port with a delivery crew (freight paid).", 12, White,
        Anchor::MiddleLeft, false, true);
    Txt({0, y1 + 84 * u, w, 22 * u}, "Captain of the new ship:", 12, Heading, Anchor::MiddleLeft,
        true);
    float y2 = y1 + 110 * u;
    // An empty newCap stands for the old captain moving over, so this choice and the captains
    // listed below exclude each other through one field.
    if (Btn({0, y2, w, 38 * u},
            Checked(!flow->newCap) + "The old captain (" + CapName(old.cap) + ") moves over",
            flow->newCap ? Unselected : Selected, 12)) {
        flow->newCap.reset();
    }
    y2 += 42 * u;
    for (const std::string& id : capOrder) {
        const Cap& captain = caps.at(id);
        if (!FreeCap(captain)) continue;
        const bool chosen = flow->newCap == id;
        if (Btn({0, y2, w, 38 * u},
                Checked(chosen) + "Send " + captain.name + " (old captain goes home)",
                chosen ? Selected : Unselected, 12)) {
            flow->newCap = id;
        }
        // Each free captain pushes the rest of the page down by 42 units, and everything below is
        // placed from y2. With three of them y2 ends at y1 + 278 * u.
        y2 += 42 * u;
    }
    Txt({0, y2, w, 22 * u}, "The old ship:", 12, Heading, Anchor::MiddleLeft, true);
    if (Btn({0, y2 + 26 * u, w, 38 * u},
            Checked(flow->sell) + "Sell on arrival of the new one (+" + std::to_string(price) +
                " gold)",
            flow->sell ? Selected : Unselected, 12)) {
        flow->sell = true;
    }
    if (Btn({0, y2 + 68 * u, w, 38 * u},
            Checked(!flow->sell) + "Send it home (return freight " + std::to_string(back) +
                " gold)",
            flow->sell ? Unselected : Selected, 12)) {
        flow->sell = false;
    }
    Txt({0, y2 + 114 * u, w, 44 * u},
        "Total freight: " + std::to_string(freight) + " gold | arrives in " + Mmss(travel), 12,
        Money, Anchor::MiddleLeft, true, true);
    const float yc = y2 + 164 * u;
    if (Btn({0, yc, w, 42 * u}, "Confirm - pay " + std::to_string(freight) + " gold", Confirm, 13,
            gold >= freight)) {
        // Only the new ship and the captain sent to it, if there is one, change now. The old ship
        // and its captain are left as they are, and the transfer names them for later.
        gold -= freight;
        sent->where = "joining";
        sent->joining = true;
        sent->until = Now() + travel;
        if (Cap* captain = FindCap(flow->newCap)) {
            captain->status = "relieve";
            captain->forShip = sent->id;
            captain->until = sent->until;
        }
        // The price is recorded for either choice and sell tells which was made; no sale money is
        // credited here.
        xfers.push_back({.kind = "ship",
                         .car = caravan.id,
                         .a = old.id,
                         .b = sent->id,
                         .c = flow->newCap,
                         .sell = flow->sell,
                         .until = sent->until,
                         .gold = price});
        Toast("The new ship is on its way. Freight " + std::to_string(freight) + " gold.");
        ReturnToCaravan(caravan.id);
        return std::nullopt;
    }
    return yc;
}

// Cuts the stack to its root before the caravan opens, so the steps of a paid or cancelled flow
// are no longer beneath it. The argument must not refer to a string inside a removed frame, since
// resize destroys those; the callers pass the caravan's own id.
void Overview::ReturnToCaravan(const std::string& car) {
    if (stack.size() > 1) stack.resize(1);
    Open(W::Caravan, car);
}

}  // namespace Korvane::UiProto
