/*
 * Paints the card of one port and carries out its buttons in the same pass. DrawInfo lays text
 * rows down from the card's top and hangs the buttons from its bottom, while helpers choose the
 * wording. What is said and what can be pressed are worked out anew from the player's seat at each
 * draw, so the card follows the fleet as it moves. Entering or sailing closes the card before the
 * order goes to Ports.
 */
#include "ui/game/sea/port_card.h"

#include "core/format.h"
#include "model/port_data.h"
#include "navigation/ports.h"
#include "navigation/seat.h"
#include "online/remote.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/player_attack.h"
#include "ui/game/names.h"
#include "ui/game/palette.h"
#include "ui/game/port/leaving.h"
#include "ui/game/sea/hud_kit.h"
#include "ui/game/sea_points.h"
#include "ui/game/text.h"
#include "ui/game/view_state.h"
#include "ui/game/widgets.h"

namespace Korvane::GameUI {
namespace {

constexpr Color ClosedRed{1, 0.45f, 0.4f};

bool MaySailToClosed() {
    return Ports::SailToClosedOn && Remote::On;
}

void CardLine(const Rect& row, std::string_view text, float dp, const Color& color,
              bool bold = false) {
    Text(row, text, dp, color, Anchor::MiddleLeft, bold);
}

void DrawWelcome(const Rect& row, const PortView& view) {
    // Closure is tested first, so a pirate at a closed port reads the reason for the closure and
    // not the one about piracy.
    if (!view.open) {
        CardLine(row, "Port closed: " + view.closedReason, 14, ClosedRed, true);
    } else if (PlayerOutlaw(Sim(), Me())) {
        CardLine(row, "Closed to you: you are marked as a pirate", 14, ClosedRed, true);
    } else {
        CardLine(row, "Port open", 14, CardGreen, true);
    }
}

std::string DistanceText(const PortData& port) {
    const float km = KmTo(port);
    // Distance over speed gives seconds, and the day's length turns them into days: 600 km at 2 km
    // a second is 300 s, or 5 days of 60 s. The floor of 0.1 avoids dividing by zero for a fleet
    // that cannot move.
    const float days = km / Max(MySeat().fleet.maxSpeedKm, 0.1f) / Sim().clock.dayLengthSec;
    return Format("Straight line: {0:0} km · {1} at full speed", km, EtaTxt(days));
}

void DrawWayIn(const Rect& row, const PortData& port) {
    const Seat& seat = MySeat();
    if (Ports::CanEnter(seat, port) && seat.View(port).open) {
        CardLine(row, "Inside the circle round the port: you can enter", 13, CardGreen);
    } else if (seat.View(port).open) {
        // A closed port that may not be sailed to matches no branch, and its row stays empty.
        CardLine(row, "Sail into the circle round the port to enter", 13, CardPale);
    } else if (MaySailToClosed()) {
        const ServerRep& standing = seat.reputation.server;
        // Rounded up, so the last part of a second still counts: 12.2 reads as 13. With no ban
        // left the time is omitted.
        const int ban = standing.Active() ? CeilToInt(standing.BanLeft(seat.clock)) : 0;
        CardLine(row,
                 "You can sail there, but the port will not let you in" +
                     (ban > 0 ? Format(" for {0} s", ban) : ""),
                 13, {1, 0.8f, 0.4f}, true);
    }
}

void CloseToSea() {
    info = nullptr;
    panel = Panel::None;
}

void DrawButtons(const Rect& first, const PortData& port) {
    const float u = U();
    Seat& seat = MySeat();
    const bool open = seat.View(port).open;
    const bool mayEnter = open && Ports::CanEnter(seat, port);
    // At an open port exactly one of the first two buttons works: enter if the fleet can, else
    // sail. At a closed one sailing needs both permission and a fleet not yet in the port's zone.
    const bool maySail = open ? !mayEnter : MaySailToClosed() && !Ports::InZone(seat, port);

    if (Btn(first, "Enter port", mayEnter, ConfirmGreen, 16)) {
        // Closing comes before Ports::Enter; the other way round it would clear any panel that
        // entering had opened.
        CloseToSea();
        ForgetWeighing();
        Ports::Enter(seat, port);
    }
    if (Btn(first.Moved(0, 54 * u), "Autopilot: sail to port", maySail,
            Color(0.2f, 0.4f, 0.65f, 0.98f), 16)) {
        CloseToSea();
        ForgetWeighing();
        Ports::Sail(seat, port);
    }
    // Unlike CloseToSea this leaves `panel` alone, so whatever panel was open under the card
    // stays.
    if (Btn({first.x, first.y + 108 * u, first.width, 38 * u}, "Close")) info = nullptr;
}

}  // namespace

void DrawInfo(const PortData& port) {
    const float u = U();
    const Rect card = Centered(480, 390);
    const Rect inner = card.Inset(22 * u, 0);
    const auto row = [&](int index) {
        // Row 4 ends 54 + 4 * 28 + 26 = 192 u below the card's top, and the buttons begin at 390 -
        // 166 = 224 u, so a sixth row would run into them.
        return Rect(inner.x, card.y + (54 + 28 * index) * u, inner.width, 26 * u);
    };

    Panel0(card, port.name);
    CardLine(row(0), TypeName(port.type) + " · " + CultureName(port.culture) + " culture", 14,
             Colors::White);
    CardLine(row(1), port.region + " · " + Sim().zones.Describe(port.region), 13, CardPale);
    DrawWelcome(row(2), MySeat().View(port));
    CardLine(row(3), DistanceText(port), 13, CardPale);
    DrawWayIn(row(4), port);
    DrawButtons({inner.x, card.Bottom() - 166 * u, inner.width, 46 * u}, port);
}

}  // namespace Korvane::GameUI
