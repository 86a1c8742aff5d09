/*
 * Draws the palace as a hall of doors and the room behind the chosen one. What is open lives in
 * `palace`, which outlasts the frame; GoTo changes the room, and the rooms' tabs write to palView.
 * On each draw DrawPalaceFull settles what is shown, in order: the debtors' door, a card pick, the
 * open room, the hall. Rolls are sent for once per port and visit, on the way to the last two.
 */
#include "ui/game/port/palace.h"

#include "model/access.h"
#include "model/captain.h"
#include "model/career.h"
#include "model/port_data.h"
#include "model/quest_text.h"
#include "online/court.h"
#include "online/remote.h"
#include "quests/quest_state.h"
#include "simulation/player/caravan.h"
#include "simulation/player/reserve.h"
#include "ui/game/page_parts.h"
#include "ui/game/port/admiralty.h"
#include "ui/game/port/court_cards.h"
#include "ui/game/port/discovery_cards.h"
#include "ui/game/port/guilds_bank.h"
#include "ui/game/port/herald.h"
#include "ui/game/port/treasury.h"
#include "ui/game/ships/caravan_ui.h"
#include "ui/kit/settings.h"

namespace Korvane::GameUI {
namespace {

enum class Room { Throne, Treasury, Admiralty, Chancery, Cartography };

struct Door {
    Room room;
    std::string_view letter;
    std::string_view name;
};

// The hall shows the doors in this order. palRoom points into this array, so its elements have to
// live as long as the program.
constexpr Door Doors[] = {{Room::Throne, "T", "Throne Room"},
                          {Room::Treasury, "R", "Treasury"},
                          {Room::Admiralty, "A", "Admiralty"},
                          {Room::Chancery, "C", "Chancery"},
                          {Room::Cartography, "M", "Cartography Hall"}};

struct {
    const Door* palRoom = nullptr;  // null in the hall
    int palView = 0;                // the room's tab
    std::string palaceAsked;        // the port whose rolls were sent for in this visit
} palace;

// Null leads back to the hall. The tab and the page are shared by all rooms, so each move clears
// them; otherwise a room would open on the tab left behind in another.
void GoTo(const Door* door) {
    palace.palRoom = door;
    palace.palView = 0;
    bPage = 0;
}

void DrawDebtorsDoor(const PortData& port) {
    Rect body = BuildingFrame("Palace", port);
    // The card takes 45 per cent of the body's height, but at most 30 units of FixK(): a body 50
    // units high gives 22.5, and one 80 high stops at 30. The button then stands at the top of
    // what is left.
    TextCard(CutTop(body, Min(0.45f * body.height / FixK(), 30), 2), QText::Debtor(),
             {1, 0.55f, 0.45f, 0.95f});
    const Rect button{body.x, body.y, Min(body.width, 60 * FixK()), 8 * FixK()};
    if (Button(button, "To the Bank", 3.8f, gSteel)) OpenBank();
}

// ---- The hall ----

std::string CaravanLine(const PortData& port) {
    // In remote play the count waits until the caravans have come, so that their absence is not
    // shown as a number.
    if (Remote::On && !Remote::State().caravans) return "Caravans: not sent yet";
    return Format("Caravans {0}/{1} · reserve {2} ships", Count(Caravans(Sim(), Me())),
                  Career::CaravanSlots(Me()), ReserveReady(Sim(), Me(), port.id));
}

// Each text has two lines. The Cartography Hall is the default case, so a room added to the enum
// shows its text until it gets a case of its own.
std::string Notice(Room room, const PortData& port) {
    const Captain& me = Me();
    switch (room) {
        case Room::Throne:
            return Format("{0} · fame {1}\nRanks, titles, Crown quests",
                          Career::NobleName(me.noble), Career::TotalFame(me));
        case Room::Treasury:
            return "Standing: " + Access::TierName(me.Rep(port.culture)) + "\nFines and atonement";
        case Room::Admiralty: return CaravanLine(port) + "\nCreate and manage caravans";
        case Room::Chancery: return "Diplomacy, privateer patents,\nenvoys, allegiance";
        default: return Format("Cards {0}\nDiscoveries, album, new regions", Count(me.cards));
    }
}

void DrawPalaceHall(const PortData& port) {
    const Rect body = BuildingFrame("Palace", port);
    // One cell for each door: the five make two rows in landscape and three on an upright screen.
    const Page page{0, Grid(body, Count(Doors), Landscape() ? 3 : 2, Gap(), 40 * FixK())};
    DrawPage(page, Doors, [&](const Rect& area, const Door& door) {
        const bool ordersWait =
            door.room == Room::Admiralty && GameSettings::CarPendingBadge && CarPendingAny(&Me());
        const int entered = Card(area, nullptr, door.letter, door.name, Notice(door.room, port),
                                 ordersWait ? pOrange : gEdge, {"Enter", true, gSteel});
        // A tap anywhere on the card counts as well as one on its button. `door` must be the
        // element of Doors itself and not a copy, because GoTo keeps its address.
        if (entered || HitRect(area)) GoTo(&door);
    });
}

// ---- The rooms ----

void DrawThroneRoom(Rect body, const PortData& port) {
    static const std::string Tabs[] = {"Rank & Titles", "Crown Quests"};
    CutTabs(body, Tabs, palace.palView);
    if (palace.palView == 1) return DrawCrownTab(body, port);
    // The rank tab answers true to send the player on to the Crown quests. They show from the next
    // draw, since this one has already drawn its tab.
    if (DrawRankTab(body)) palace.palView = 1;
}

void DrawCartographyHall(Rect body, const PortData& port) {
    static const std::string Tabs[] = {"Discovery Cards", "New Regions"};
    CutTabs(body, Tabs, palace.palView);
    if (palace.palView == 1) return DrawRegionsTab(body, port);
    DrawCardsTab(body);
}

void DrawRoom(const Door& door, const PortData& port) {
    // Going back clears palRoom, but `door` refers to the array and not to that pointer, so the
    // rest of this draw can still use it.
    const Rect body = FullScreen(Format("{0} · {1}", door.name, port.name), [] { GoTo(nullptr); });
    switch (door.room) {
        case Room::Throne: return DrawThroneRoom(body, port);
        case Room::Treasury: return DrawTreasuryRoom(body, port);
        case Room::Admiralty: return DrawAdmiralty(body, port);
        case Room::Chancery: return DrawChancery(body, port, palace.palView);
        case Room::Cartography: return DrawCartographyHall(body, port);
    }
}

}  // namespace

void DrawPalaceFull(const PortData& port) {
    // Comes before everything else, so a player who falls into debt loses sight of a room that was
    // already open.
    if (Quests::On && Me().Debtor()) return DrawDebtorsDoor(port);
    if (DrawCardPick()) return;
    if (HeraldServes() && palace.palaceAsked != port.id) {
        // Noted before the request goes out; without the note it would be sent again on every
        // draw.
        palace.palaceAsked = port.id;
        Remote::PalaceInfo(true);
    }
    if (palace.palRoom) return DrawRoom(*palace.palRoom, port);
    DrawPalaceHall(port);
}

void ResetPalace() {
    // Clears the room, the tab and the port asked for. The card pick is kept outside `palace`, so
    // it is closed separately.
    palace = {};
    CloseCardPick();
}

void LeavePalaceRoom() {
    // Unlike ResetPalace, this keeps palaceAsked, so the return to the hall sends no new request.
    GoTo(nullptr);
}

void ForgetPalaceInfo() {
    // The room and its tab stay, so a palace that was only covered for a while comes back as it
    // was, with its rolls asked for again.
    palace.palaceAsked.clear();
}

}  // namespace Korvane::GameUI
