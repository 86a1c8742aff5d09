// The mock-up's detail pages: a ship (sold when it is free), a captain (assigned, rested, called
// back or dismissed), a hold, a quest, and a caravan, from which its changes start.
#include "core/format.h"
#include "core/maths.h"
#include "core/text.h"
#include "legacy/prototypes/ui_proto.h"
#include "legacy/prototypes/ui_proto_look.h"
#include "ui/hub/icons.h"
#include "ui/hub/kit.h"

#include <algorithm>

namespace Korvane::UiProto {
namespace {

using namespace Colours;

constexpr Color CrewBar{0.4f, 0.6f, 0.9f, 1};
constexpr Color FoodBar{0.9f, 0.7f, 0.25f, 1};
constexpr Color FoodShort{0.9f, 0.25f, 0.2f, 1};
constexpr Color NoCaptain{1, 0.6f, 0.5f, 1};
constexpr Color EstateButton{0.25f, 0.35f, 0.3f, 1};
constexpr Color ChangeNote{0.5f, 0.35f, 0.1f, 0.9f};
constexpr float FullLarder = 12;  // days of food that fill the bar
constexpr float ShortOfFood = 2;
constexpr int ValueOverName = 8;  // the demo's rough price of a good: its name's length plus this

}  // namespace

// Draws the page from top to bottom and acts on a tap in the same pass. The ship is looked up anew
// each time, so a page left open on a ship that is gone shows the message instead. That early
// return comes before BeginList, so there is no list to close.
void Overview::WinShip(const Rect& page, const Id& id) {
    Shp* found = FindShip(id);
    if (!found) {
        return Txt(page, "Ship not found (sold).", 13, White, Anchor::MiddleCenter);
    }
    Shp& ship = *found;
    const float w = page.width;
    const float y0 = BeginList("ship", page);

    Card({0, y0, w, 130 * u});
    Img({8 * u, y0 + 6 * u, 118 * u, 118 * u}, ShipTex(ship));
    Txt({134 * u, y0 + 6 * u, w - 140 * u, 24 * u}, ship.name, 16, White, Anchor::MiddleLeft, true);
    Txt({134 * u, y0 + 30 * u, w - 140 * u, 20 * u}, ship.cls + " | " + ShipStatus(ship), 11,
        Status);
    struct Gauge {
        std::string_view label;
        float value;
        Color color;
    };
    // Each value is a fraction of a full bar. A ship with no room for crew gets an empty bar
    // instead of a division by zero. Six days of food fill half the bar, and more than twelve are
    // cut off by Bar; at exactly 2 days the colour is still the ordinary one, below that it turns
    // red.
    const std::array<Gauge, 3> gauges = {{
        {"Hull", ship.hull, GreenBar},
        {"Crew", ship.crewMax > 0 ? ship.crew / ship.crewMax : 0, CrewBar},
        {"Food", ship.supplies / FullLarder, ship.supplies < ShortOfFood ? FoodShort : FoodBar},
    }};
    for (size_t k = 0; k < gauges.size(); ++k) {
        const float row = 20 * u * static_cast<float>(k);
        Txt({134 * u, y0 + 52 * u + row, 60 * u, 18 * u}, gauges[k].label, 11, White);
        Bar({190 * u, y0 + 57 * u + row, w - 200 * u, 9 * u}, gauges[k].value, gauges[k].color);
    }
    Txt({134 * u, y0 + 108 * u, w - 140 * u, 18 * u},
        ToText(ship.crew) + "/" + ToText(ship.crewMax) + " crew | " + ToText(ship.supplies, "0.0") +
            " days of food",
        10, Faint(0.7f));

    const float y1 = y0 + 138 * u;
    const Rect captainCard{0, y1, w, 64 * u};
    Card(captainCard, BlueCard);
    if (const Cap* captain = FindCap(ship.cap)) {
        Img({6 * u, y1 + 4 * u, 56 * u, 56 * u}, PortraitOf(*captain));
        Txt({70 * u, y1 + 6 * u, w - 100 * u, 24 * u}, "Captain: " + captain->name, 13, White,
            Anchor::MiddleLeft, true);
        Txt({70 * u, y1 + 32 * u, w - 100 * u, 22 * u}, "Tap to open the captain", 10, Faint(0.6f));
        // The captain's own id is passed on, not the ship's, since the page opened looks up a
        // captain.
        if (Tap(captainCard)) Open(W::Cap, captain->id);
    } else {
        Txt(captainCard, "No captain. A ship without a captain cannot sail.", 12, NoCaptain,
            Anchor::MiddleCenter, true, true);
    }

    const float y2 = y1 + 72 * u;
    const Rect cargoCard{0, y2, w, 64 * u};
    Card(cargoCard, BlueCard);
    Txt({12 * u, y2, w - 24 * u, 64 * u},
        "Cargo: " + std::to_string(CargoTotal(ship)) + " units in " +
            std::to_string(ship.cargo.size()) + " goods   (tap to open)",
        13, White, Anchor::MiddleLeft, true);
    if (Tap(cargoCard)) Open(W::Cargo, ship.id);

    float y3 = y2 + 72 * u;
    if (FreeShip(ship)) {
        // Worked out once, so the sum on the button is the sum paid.
        const int price = SalePrice(ship.price);
        const bool sold =
            Btn({0, y3, w, 40 * u},
                "Sell ship (captain stays) - " + std::to_string(price) + " gold", Sell, 13);
        // Moved on before the sale is handled, so both calls of EndList below store a height that
        // includes the button.
        y3 += 46 * u;
        if (sold) {
            gold += price;
            // The captain is freed while the ship still exists, because ship refers to the stored
            // record and its cap is needed to find him. After RemoveShip nothing may read ship
            // again, so the page closes its list and leaves at once.
            if (Cap* captain = FindCap(ship.cap)) {
                captain->status = "port";
                captain->ship.reset();
            }
            RemoveShip(ship.id);
            Toast("Ship sold. The captain is now in port without a ship.");
            EndList("ship", y3);
            return Back();
        }
    }
    EndList("ship", y3);
}

// Serves the player and hired captains alike. The player is known by the id "player" and has no
// wage line of his own and none of the buttons for assigning, resting or dismissing. The y
// positions move down only past the parts that are drawn, so a captain without a ship leaves no
// gap.
void Overview::WinCap(const Rect& page, const Id& id) {
    Cap* found = FindCap(id);
    if (!found) return Txt(page, "Captain not found.", 13, White, Anchor::MiddleCenter);
    Cap& captain = *found;
    const bool player = captain.id == "player";
    const float w = page.width;
    const float y0 = BeginList("cap", page);

    Card({0, y0, w, 110 * u});
    Img({8 * u, y0 + 7 * u, 96 * u, 96 * u}, PortraitOf(captain));
    Txt({114 * u, y0 + 6 * u, w - 120 * u, 26 * u}, captain.name + (player ? " (you)" : ""), 16,
        White, Anchor::MiddleLeft, true);
    Txt({114 * u, y0 + 34 * u, w - 120 * u, 40 * u}, CapStatus(captain), 11, Status,
        Anchor::UpperLeft, false, true);
    Txt({114 * u, y0 + 80 * u, w - 120 * u, 20 * u},
        player ? "Wage: none" : "Wage: " + std::to_string(captain.wage) + " gold / day", 11,
        Faint(0.8f));

    const float y1 = y0 + 118 * u;
    Card({0, y1 - 2 * u, w, 138 * u});
    SkillBars({4 * u, y1, w - 8 * u, 132 * u}, captain);
    float y2 = y1 + 144 * u;

    if (const Shp* ship = FindShip(captain.ship)) {
        const Rect card{0, y2, w, 64 * u};
        Card(card, BlueCard);
        Img({6 * u, y2 + 4 * u, 56 * u, 56 * u}, ShipTex(*ship));
        Txt({70 * u, y2, w - 80 * u, 64 * u}, "Ship: " + ship->name + "  (tap to open)", 13, White,
            Anchor::MiddleLeft, true);
        if (Tap(card)) Open(W::Ship, ship->id);
        y2 += 72 * u;
    }
    if (!player) {
        const bool free = FreeCap(captain);
        // A captain with any other status gets neither of these two buttons, and the dismiss
        // button moves up into their place.
        if (captain.status == "port" || captain.status == "estate") {
            if (Btn({0, y2, w, 40 * u}, "Assign to a ship in port", std::nullopt, 13,
                    HasFreeShip())) {
                // The flow is filled in before the page opens, so the captain to be assigned is
                // already on record when a ship is picked. Building a new Flow also clears
                // whatever an earlier, abandoned change left behind.
                flow = Flow{.kind = "assign", .newCap = captain.id};
                Open(W::PickShip);
            }
            y2 += 46 * u;
            // One button or the other is drawn in a pass, in the same place. The status changes
            // after the choice was made, so one tap cannot send a captain away and call him back;
            // the opposite button appears in the next pass.
            if (captain.status == "port") {
                if (Btn({0, y2, w, 40 * u}, "Send to the estate (rest)", EstateButton)) {
                    captain.status = "estate";
                    Toast(captain.name + " went to the estate.");
                }
            } else if (Btn({0, y2, w, 40 * u}, "Call back to port", EstateButton)) {
                captain.status = "port";
            }
            y2 += 46 * u;
        }
        // The same flag picks the caption and enables the button, so a captain who is not free
        // sees the reason in place of the action.
        if (Btn({0, y2, w, 40 * u},
                free ? "Dismiss captain" : "Cannot dismiss: first take him off the ship", Sell, 13,
                free)) {
            // Copied first, because captain refers to the stored record and the message is written
            // after that record is removed.
            const std::string name = captain.name;
            RemoveCap(captain.id);
            Toast(name + " dismissed.");
            // y2 has not yet moved past the dismiss button, so its 46 is added here to store the
            // same height as the ordinary way out.
            EndList("cap", y2 + 46 * u);
            return Back();
        }
        y2 += 46 * u;
    }
    EndList("cap", y2);
}

// With no such ship it returns before BeginList, so it draws nothing and leaves no clip open.
// Otherwise there is one row for each good, or a single line for an empty hold.
void Overview::WinCargo(const Rect& page, const Id& id) {
    const Shp* ship = FindShip(id);
    if (!ship) return;
    const float w = page.width;
    const float y0 = BeginList("cargo", page);
    Txt({0, y0, w, 26 * u}, "Cargo of " + ship->name, 14, White, Anchor::MiddleLeft, true);
    float y = y0 + 30 * u;
    if (ship->cargo.empty()) {
        Txt({0, y, w, 30 * u}, "The hold is empty.", 12, Faint(0.6f));
        y += 34 * u;
    }
    for (const auto& [good, quantity] : ship->cargo) {
        Card({0, y, w, 38 * u});
        Txt({10 * u, y, 0.5f * w, 38 * u}, good, 13, White, Anchor::MiddleLeft, true);
        Txt({0.5f * w, y, 0.2f * w, 38 * u}, std::to_string(quantity), 13, Cream,
            Anchor::MiddleRight, true);
        // Ten units of a good with a four-letter name show as 10 * (4 + 8) = 120. This is for
        // display only; nothing is bought or sold at it here.
        const int letters = TextLength(good);
        Txt({0.7f * w, y, 0.28f * w, 38 * u},
            "~" + std::to_string(quantity * (letters + ValueOverName)) + " g", 11, Money,
            Anchor::MiddleRight);
        y += 42 * u;
    }
    EndList("cargo", y);
}

void Overview::WinQuest(const Rect& page, const Id& id) {
    const Quest* quest = FindQuest(id);
    if (!quest) return;
    const float w = page.width;
    const float y0 = BeginList("quest", page);
    Txt({0, y0, w, 28 * u}, quest->title, 16, White, Anchor::MiddleLeft, true);
    const float y1 = y0 + 32 * u;
    const Rect giver{0, y1, w, 48 * u};
    Card(giver, BlueCard);
    Fill({8 * u, y1 + 8 * u, 32 * u, 32 * u}, Hub::FlagOf(quest->nation));
    Txt({48 * u, y1, w - 56 * u, 48 * u}, "From: " + quest->giver + "  (tap: nation standing)", 12,
        White, Anchor::MiddleLeft, true, true);
    // The tap is asked for here, while the card's coordinates hold, but acted on only at the end,
    // once the list is closed and its height stored.
    const bool toCrown = Tap(giver);
    const float y2 = y1 + 56 * u;
    Card({0, y2, w, 140 * u});
    Txt({10 * u, y2 + 4 * u, w - 20 * u, 132 * u}, quest->text, 12, Cream, Anchor::UpperLeft, false,
        true);
    const float y3 = y2 + 148 * u;
    Txt({0, y3, w, 22 * u}, "Goal: " + quest->target, 12, Status);
    const float y4 = y3 + 26 * u;
    Txt({0, y4, w, 22 * u}, "Reward: " + quest->reward, 12, Money);
    EndList("quest", y4 + 30 * u);
    if (toCrown) Open(W::Crown);
}

// Lists the caravan's ships, then the changes still on their way to it, then the two buttons that
// start a new change. The buttons only record what is wanted in flow and open the next page;
// nothing in the caravan is altered here.
void Overview::WinCaravan(const Rect& page, const Id& id) {
    Car* caravan = FindCar(id);
    if (!caravan) return;
    const float w = page.width;
    const float y0 = BeginList("car", page);
    // Progress is a fraction from 0 to 1: 0.42 reads as "42% of the way" and fills the same share
    // of the bar below.
    Txt({0, y0, w, 24 * u},
        caravan->route + "  | " + std::to_string(RoundToInt(caravan->progress * 100)) +
            "% of the way",
        12, Status);
    Bar({0, y0 + 26 * u, w, 8 * u}, caravan->progress, Progress);
    float y = y0 + 42 * u;

    for (const std::string& shipId : caravan->ships) {
        const Shp* ship = FindShip(shipId);
        // An id that no longer has a ship is passed over before y moves, so it leaves no empty
        // row.
        if (!ship) continue;
        const Cap* captain = FindCap(ship->cap);
        const Rect card{0, y, w, 76 * u};
        Card(card);
        Img({4 * u, y + 6 * u, 64 * u, 64 * u}, ShipTex(*ship));
        Txt({72 * u, y + 4 * u, w - 160 * u, 24 * u}, ship->name + "  (" + ship->cls + ")", 13,
            White, Anchor::MiddleLeft, true);
        Txt({72 * u, y + 28 * u, w - 160 * u, 20 * u}, "Captain: " + CapName(ship->cap), 11, Cream);
        Txt({72 * u, y + 48 * u, w - 160 * u, 20 * u},
            "Cargo " + std::to_string(CargoTotal(*ship)) + " | crew " + ToText(ship->crew) + "/" +
                ToText(ship->crewMax),
            11, Faint(0.7f));
        if (captain) {
            Img({w - 72 * u, y + 12 * u, 52 * u, 52 * u}, PortraitOf(*captain));
            // Asked before the card's own tap, since this area lies wholly inside the card. Tap
            // consumes the release, so a touch on the portrait opens the captain and not the ship
            // as well; in the other order the portrait would never answer.
            if (Tap({w - 78 * u, y + 6 * u, 64 * u, 64 * u})) Open(W::Cap, captain->id);
        }
        if (Tap(card)) Open(W::Ship, ship->id);
        y += 82 * u;
    }
    for (const Xfer& pending : xfers) {
        // Shows only this caravan's changes of captain or ship; transfers of another kind take no
        // row here.
        if (pending.car != caravan->id || (pending.kind != "cap" && pending.kind != "ship")) {
            continue;
        }
        const Rect note{0, y, w, 34 * u};
        Fill(note, ChangeNote);
        Txt(note,
            (pending.kind == "cap" ? "Watch change: new captain arrives in "
                                   : "New ship arrives in ") +
                Mmss(pending.until - Now()),
            12, White, Anchor::MiddleCenter, true);
        y += 40 * u;
    }
    if (Btn({0, y + 4 * u, w, 42 * u}, "Change a captain")) {
        // Both buttons lead to the same page, and kind is what tells the two changes apart.
        // Starting from a new Flow drops any captain or ship chosen in an earlier one.
        flow = Flow{.kind = "cap", .car = caravan->id};
        Open(W::FlowShip);
    }
    if (Btn({0, y + 52 * u, w, 42 * u}, "Replace a ship")) {
        flow = Flow{.kind = "ship", .car = caravan->id};
        Open(W::FlowShip);
    }
    Txt({0, y + 100 * u, w, 36 * u},
        "Changes are paid as freight and arrive by timer; nothing is shown on the map.", 10,
        Faint(0.55f), Anchor::UpperLeft, false, true);
    // Covers the two buttons and the note, which ends at y + 136 * u, with a small margin, so that
    // the last line can be scrolled into view.
    EndList("car", y + 140 * u);
}

}  // namespace Korvane::UiProto
