/*
 * Builds three cards on ships, captains and caravans and carries out what their buttons ask. A
 * button gets a number from Code, DrawFlowCards hands back the number of the one tapped, and
 * DrawAdmiralty turns it into an action for Do or opens a caravan window. The cards are made
 * afresh from the captain, the simulation and the remote state, so nothing is kept here between
 * frames. The conditions for an action sit in its button's enabled flag, not in the switch.
 */
#include "ui/game/port/admiralty.h"

#include "core/text.h"
#include "model/captain.h"
#include "model/career.h"
#include "model/command.h"
#include "model/ship_classes.h"
#include "online/actions.h"
#include "online/remote.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/caravan.h"
#include "simulation/player/manor.h"
#include "simulation/player/reserve.h"
#include "ui/game/caravans_waiting.h"
#include "ui/game/flow_cards.h"
#include "ui/game/open_windows.h"
#include "ui/game/page_parts.h"
#include "ui/game/port/flow_screens.h"
#include "ui/game/ships/fleet_size.h"
#include "ui/kit/settings.h"

#include <algorithm>

namespace Korvane::GameUI {
namespace {

// The cards and the switch in DrawAdmiralty share these numbers, so two buttons must not have the
// same one.
enum Code {
    ShipToReserve = 71,
    ShipToFleet,
    CaptainAboard = 75,
    CaptainAshore,
    CreateCaravan,
    ManageCaravans,
};

std::string ReserveLine(const ResEntry& entry) {
    const bool away = !IsReady(Sim(), entry);
    const Ship& ship = *entry.ship;
    std::string line =
        Format("• {0}{1} · {2}", ship.royal ? "★ " : "", ship.name, Eco::Label(ship.cls, away));
    if (away) {
        // The time left is scaled to calendar days: with a CalendarMul of 2, an arrival 5 days
        // ahead would read 10.
        line +=
            Format(" · en route {0:0} days", (entry.arrive - Now(Sim())) * GameClock::CalendarMul);
    }
    return line;
}

std::string ReserveList(const PortData& port, int trim) {
    const std::span entries(ReserveAt(Me(), port.id));
    if (entries.empty()) {
        return "Reserve is empty. Move a fleet ship here or order a freight at the shipyard ('To "
               "reserve').";
    }
    // Each step of `trim` drops three lines, down to a floor of three: 12, 9, 6, 3. With 14
    // entries and a trim of 1, nine are listed and the last line says 5 more.
    const int shown = Min(Count(entries), Max(12 - 3 * trim, 3));
    const int more = Count(entries) - shown;
    return Join(entries.first(shown), "\n", ReserveLine) +
           (more > 0 ? Format("\n… and {0} more", more) : "");
}

FCard ReserveCard(const PortData& port, int trim) {
    const Captain& me = Me();
    FCard card{"Reserve · " + port.name};
    card.Para(Format("Slots {0}/{1} (ships stand without captains)", ReserveUsed(me, port.id),
                     Career::ReserveCap(me)),
              Colors::White, true);
    card.Para(ReserveList(port, trim), pPale);
    // One ship must stay in the fleet, so the button needs at least two.
    card.Btn(ShipToReserve, "Fleet ship → reserve", Count(me.ships) > 1, pBrass);
    // The figure is the leadership for the fleet with the new ship in it: with four ships, that of
    // five. When LeadBlocks is false the text has no place for it and it is left out.
    card.Btn(ShipToFleet,
             Format(LeadBlocks(me) ? "Reserve → fleet (Lead {0:0})" : "Reserve → fleet",
                    LeadForFleet(Count(me.ships) + 1)),
             ReserveReady(Sim(), me, port.id) > 0 && FleetRoom(me), pBrass);
    return card;
}

FCard ManorCard() {
    const Captain& me = Me();
    FCard card{"Manor & Captains"};
    // FloorMod wraps a style number from outside the list back into it, negative ones included.
    card.Para(Format("Manor: {0} ({1}) · captains {2}/{3} (needed {4} + 2 spare) · in the manor "
                     "{5}, in fleet {6}",
                     Career::ManorLevels[Career::ManorLevel(me)],
                     Career::ManorStyles[FloorMod(me.manorStyle, Count(Career::ManorStyles))],
                     TotalCaptains(Sim(), me), Career::ManorCap(me), Career::ManorNeed(me),
                     Count(me.manor), Count(me.captains)),
              {0.75f, 1, 0.8f}, true);
    if (Remote::On && !Remote::State().captains) {
        card.Para("Your captains have not been sent by the server yet.", pOrange);
    }
    card.Btn(CaptainAboard, "Captain: manor → fleet", !me.manor.empty(), gGreen);
    card.Btn(CaptainAshore, "Captain: fleet → manor", FreeCaptains(me) > 0, gGreen);
    return card;
}

void AddArmada(FCard& card) {
    // Rounded down, so 99.9 points count as 99.
    const int lead = FloorToInt(Remote::LeadPts(Me()));
    const int fleets = Remote::ArmadaNow(Sim(), Me());
    card.Para(Format("Admiral Armada: {0}/{1} fleets (Leadership {2} · 90→2, 100→3, 110→4 fleets)",
                     fleets, ArmadaCap(lead), lead),
              fleets > 1 ? pGold : pPale, true);
}

void AddCaravanCounts(FCard& card, int caravans) {
    // ArmadaNow counts the player's own fleet too, so one comes off to leave the caravans. With 4
    // caravans and an ArmadaNow of 3, the line reads 2 and 2.
    const int attached = Remote::ArmadaNow(Sim(), Me()) - 1;
    const int waiting = CaravansWaiting(Me());
    std::string line = Format("Trade/other {0} · in the Armada {1}", caravans - attached, attached);
    if (waiting > 0 && GameSettings::CarPendingBadge) {
        line += Format(" · waiting for the capital: {0}", waiting);
    }
    card.Para(line, waiting > 0 ? pOrange : pPale);
}

FCard CaravansCard(const PortData& port) {
    const Captain& me = Me();
    const int caravans = Count(Caravans(Sim(), me));
    const int slots = Career::CaravanSlots(me);
    const bool managed = Remote::CarMgrNet();
    FCard card{"Crown Caravans"};
    card.Para(
        Format(
            "Caravans {0}/{1}: they leave the capital; changes made at sea wait for their return.",
            caravans, slots),
        {0.7f, 0.95f, 1}, true);
    AddArmada(card);
    if (Remote::On && !Remote::State().caravans) {
        card.Para("The server has not sent your caravans yet.", pOrange);
    }
    if (slots > 0) {
        // Each ship needs a captain from the manor, so the smallest number decides: 8 ready ships
        // and 5 captains give 5, unless FleetLimit is lower.
        card.Para(
            Format(
                "Ready for a caravan: {0} ships from the reserve with captains from the manor.",
                std::min({Captain::FleetLimit, ReserveReady(Sim(), me, port.id), Count(me.manor)})),
            pPale);
    }
    if (caravans > 0) AddCaravanCounts(card, caravans);
    card.Btn(CreateCaravan,
             slots > 0 ? "Create caravan" : "Crown caravans — with the first court rank",
             caravans < slots && managed, gGreen);
    // Without the server's manager the list can still be opened, provided there is a caravan to
    // show.
    card.Btn(ManageCaravans, Format("Manage caravans ({0})", caravans), caravans > 0 || managed,
             gSteel);
    if (Remote::On && !managed) {
        card.Para("The server has no Caravan Manager yet (update needed): you can only look.",
                  pOrange);
    }
    return card;
}

void OpenCaravans(CaravanScreen screen) {
    if (!OpenCaravanUi.Connected()) Say(NotInThisVersion);
    OpenCaravanUi(screen);
}

}  // namespace

std::vector<FCard> FleetCards(const PortData& port, int trim) {
    return {ReserveCard(port, trim), ManorCard(), CaravansCard(port)};
}

void DrawAdmiralty(const Rect& body, const PortData& port) {
    // `trim` lets the layout ask for shorter cards; the reserve list is the part that gives way.
    const auto cards = [&](int trim) { return FleetCards(port, trim); };
    switch (DrawFlowCards(body, cards, 3, FlowScreen::Admiralty)) {
        case ShipToReserve: return Do(Actions::FleetToReserve());
        case ShipToFleet: {
            // The button is enabled while ReserveReady is above zero for this port, which is what
            // makes `ready` a usable index into its reserve.
            const int ready = FirstReady(Sim(), Me(), port.id);
            return Do(
                Actions::ReserveToFleetAt(ready, ReserveAt(Me(), port.id).at(ready).ship->cls));
        }
        case CaptainAboard: return Do(Actions::CaptainToFleet());
        case CaptainAshore: return Do(Actions::CaptainToManor());
        case CreateCaravan: return OpenCaravans(CaravanScreen::Create);
        case ManageCaravans: return OpenCaravans(CaravanScreen::List);
    }
}

}  // namespace Korvane::GameUI
