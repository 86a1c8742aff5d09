/*
 * Draws the top panel with one of two contents: the ship on show while ShipShow is active,
 * otherwise the state of the voyage. Online, the voyage can have a line about the link beneath it,
 * with the ping, the server's time and the number of players, and a tap there can open the network
 * panel. The speed button goes on last, and the voyage's texts leave room for it.
 */
#include "ui/game/sea/clock_panel.h"

#include "core/format.h"
#include "engine/scene/time.h"
#include "map/camera/fleet_camera.h"
#include "model/captain.h"
#include "model/provisions.h"
#include "model/ship_classes.h"
#include "navigation/sea.h"
#include "online/remote.h"
#include "render/ships/ship_show.h"
#include "simulation/core/world_sim.h"
#include "stage/directors.h"
#include "ui/game/bug_report.h"
#include "ui/game/modal.h"
#include "ui/game/net_panel.h"
#include "ui/game/pointer.h"
#include "ui/game/sea/hud_kit.h"
#include "ui/game/sea/hud_layout.h"
#include "ui/game/text.h"
#include "ui/game/view_state.h"
#include "ui/game/widgets.h"

namespace Korvane::GameUI {
namespace {

// In units: the room of the speed button, of the players online, and where the link line lies.
constexpr float SpeedButtonRoom = 66;
constexpr float OnlineRoom = 64;
// Top and height add up to 42.68 units, just inside the 44 that the voyage text fills when it has
// the panel to itself.
constexpr float LinkTop = 24.2f;
constexpr float LinkHeight = 18.48f;

// Already scaled by U(), unlike the constants above, so callers subtract it as it is.
float SpeedRoom() {
    return GameClock::AllowSpeedup ? SpeedButtonRoom * U() : 0;
}

void DrawShipOnShow(const Rect& plate) {
    const float u = U();
    const std::string& id = ShipShow::Current();
    // A ship without a known class is shown under its id. The index counts from zero, hence the +
    // 1 in the text.
    const ShipClass* shown = Eco::Ship(id);
    ChipText({plate.x + 8 * u, plate.y + 2 * u, plate.width - 80 * u, 22 * u},
             Format("{0}  {1}/{2}", shown ? shown->name : id, ShipShow::Index + 1,
                    ShipShow::Fleet().size()),
             14, Colors::White);
    ChipText({plate.x + 8 * u, plate.y + 22 * u, plate.width - 80 * u, 20 * u},
             Format("Seakeeping {0:0.00} · {1}", Sea::Rating(id),
                    Docked() ? "in port" : Format("{0:0.0} days at sea", Me().seaDays)),
             11, {0.85f, 0.90f, 1});
}

// By the ping alone, where the server's time does not count.
Color PingColor(float pingMs) {
    // A negative ping means there is no figure, and is grey. The limits belong to the worse side:
    // 99 is green, 100 yellow, 250 red.
    if (pingMs < 0) return {0.7f, 0.7f, 0.7f};
    if (pingMs < 100) return {0.5f, 1, 0.55f};
    return pingMs < 250 ? Color(1, 0.9f, 0.4f) : Color(1, 0.5f, 0.45f);
}

// Takes one of three forms: a dash without a ping, one text in a single colour, or two texts side
// by side, each coloured by its own figure.
void DrawLatency(const Rect& plate, float width, const LinkFigures& link) {
    const float u = U();
    const Rect line{plate.x + 8 * u, plate.y + LinkTop * u, width, LinkHeight * u};
    const Color quality =
        O45LatencyAll ? LatColor(link.pingMs, link.srvMs) : PingColor(link.pingMs);
    if (link.pingMs < 0) return ChipText(line, "Ping: —", 10, quality);

    const std::string net = Format("Net {0} ms", RoundToInt(link.pingMs));
    const std::string server = Format(" · Server {0} ms", RoundToInt(Max(link.srvMs, 0)));
    if (!LatSplit) return ChipText(line, net + server, 10, quality);

    const Rect split{line.x, plate.y + 22.88f * u, width, 20.24f * u};
    // Measured at the size it is drawn, which never goes below the smallest text.
    const float netWidth = TextWidth(net, FitText(net, split, u * Max(LatDp, MinDp), true), true);
    ChipText(split, net, LatDp, LatOne(link.pingMs));
    // Starts where the network's text ends and takes what is left of the width, with a floor of 10
    // so that a long first part cannot make it negative.
    ChipText({split.x + netWidth, split.y, Max(10.0f, width - netWidth), split.height}, server,
             LatDp, LatOne(Max(link.srvMs, 0)));
}

void DrawVoyage(const Rect& plate) {
    const float u = U();
    // Needs the server; with O45LatencyAll off the line is also left out in the deck view.
    const bool latency = Remote::On && (O45LatencyAll || !FleetCamera::Cine);
    const float width = Max(20 * u, plate.width - 12 * u - SpeedRoom());
    ChipText(latency ? Rect{plate.x + 8 * u, plate.y + u, width, LinkTop * u}
                     : Rect{plate.x + 8 * u, plate.y, width, 44 * u},
             Docked()
                 ? "In port"
                 : Format("Days at sea: {0:0.0} · left {1:0.0} d", Me().seaDays, Supplies(Me())),
             12, Colors::White);
    if (!latency) return;

    const LinkFigures link = LinkFigures::Now();
    // A negative count means the number is unknown: no badge, and its room goes to the latency. On
    // a plate of 300 units with both badge and speed button, the latency gets 300 - 16 - 64 - 66 =
    // 154.
    const float online = O45OnlineBadge && link.online >= 0 ? OnlineRoom * u : 0;
    DrawLatency(plate, Max(30 * u, plate.width - 16 * u - online - SpeedRoom()), link);
    if (online > 0) {
        Text({plate.Right() - online - SpeedRoom() - 8 * u, plate.y + LinkTop * u, online,
              LinkHeight * u},
             Format("{0} online", link.online), 10, {0.75f, 0.88f, 1}, Anchor::MiddleRight, true);
    }
    // Stops 4 units short of the speed button, which begins 66 from the right edge, so a tap on
    // the button does not open the network panel as well. Downwards the area runs from 19.8 to 50
    // units, more than the line itself, to be easier to hit.
    const float tapRight = plate.Right() - (GameClock::AllowSpeedup ? 70 * u : 0);
    if (O45LatencyAll && !Modal() &&
        HitRect(Rect::FromEdges(plate.x, plate.y + 19.8f * u, tapRight,
                                plate.y + (19.8f + 6 + LinkTop) * u)))
        panel = Panel::Net;
}

void DrawSpeedButton(const Rect& plate) {
    const float u = U();
    GameClock& clock = Sim().clock;
    if (Btn({plate.Right() - SpeedButtonRoom * u, plate.y + 5 * u, 58 * u, 34 * u},
            Format("x{0}", clock.speed), true, Color(0.25f, 0.30f, 0.45f, 0.98f), 14)) {
        // The engine's time scale takes the value CycleSpeed returns, so both change with the same
        // tap.
        Time::Scale = static_cast<float>(clock.CycleSpeed());
    }
}

}  // namespace

void DrawClock() {
    const Rect plate = ClockG();
    ChipPlate(plate, 0.84f, {}, {{0.07f, 0.10f, 0.16f, 0.9f}, {0.85f, 0.70f, 0.35f, 0.8f}});
    if (ShipShow::Active) {
        DrawShipOnShow(plate);
    } else {
        DrawVoyage(plate);
    }
    // Hidden under a modal window, yet SpeedRoom still keeps its place, so the texts do not shift
    // when a window opens.
    if (GameClock::AllowSpeedup && !Modal()) DrawSpeedButton(plate);
}

}  // namespace Korvane::GameUI
