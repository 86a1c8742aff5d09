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
#include "ui/game/net_panel.h"
#include "ui/game/pointer.h"
#include "ui/game/sea/hud_kit.h"
#include "ui/game/sea/hud_layout.h"
#include "ui/game/text.h"
#include "ui/game/view_state.h"
#include "ui/game/widgets.h"

namespace Korvane::GameUI {
namespace {

constexpr float LatDp = 12;
constexpr float SpeedButtonRoom = 66;  // in units

void DrawShipOnShow(const Rect& area) {
    const std::string& id = ShipShow::Current();
    const ShipClass* shown = Eco::Ship(id);
    ChipText(area.Portion(0, 0.05f, 1, 0.5f),
             Format("{0}  {1}/{2}", shown ? shown->name : id, ShipShow::Index + 1,
                    ShipShow::Fleet().size()),
             14, Colors::White);
    ChipText(area.Portion(0, 0.5f, 1, 0.45f),
             Format("Seakeeping {0:0.00} · {1}", Sea::Rating(id),
                    Docked() ? "in port" : Format("{0:0.0} days at sea", Me().seaDays)),
             11, {0.85f, 0.90f, 1});
}

void DrawLatency(const Rect& line, const LinkFigures& link) {
    if (link.pingMs < 0) return ChipText(line, "Ping: —", 10, LatColor(link.pingMs, 0));

    const float serverMs = Max(link.srvMs, 0);
    const std::string net = Format("Net {0} ms", RoundToInt(link.pingMs));
    const std::string server = Format(" · Server {0} ms", RoundToInt(serverMs));
    if (!LatSplit) {
        return ChipText(line, net + server, 10,
                        LatColor(link.pingMs, O45LatencyAll ? serverMs : 0));
    }
    // The two halves must shrink together.
    const float px = FitPx(net + server, line.width, LatDp * U(), true);
    const TextStyle style{.size = RoundToInt(px), .bold = true, .anchor = Anchor::MiddleLeft};
    Gui::Label(line, net, style, LatOne(link.pingMs));
    Gui::Label(line.Moved(TextWidth(net, px, true), 0), server, style, LatOne(serverMs));
}

void DrawLinkLine(Rect line) {
    const LinkFigures link = LinkFigures::Now();
    if (O45OnlineBadge && link.online >= 0) {
        const std::string players = Format("{0} online", link.online);
        const int px = RoundToInt(10 * U());
        Gui::Label(line, players, {.size = px, .bold = true, .anchor = Anchor::MiddleRight},
                   {0.75f, 0.88f, 1});
        line.width -= TextWidth(players, px, true) + 6 * U();
    }
    DrawLatency(line, link);
}

void DrawVoyage(const Rect& area) {
    const bool latency = Remote::On && (O45LatencyAll || !FleetCamera::Cine);
    ChipText(latency ? area.Portion(0, 0.02f, 1, 0.55f) : area,
             Docked()
                 ? "In port"
                 : Format("Days at sea: {0:0.0} · left {1:0.0} d", Me().seaDays, Supplies(Me())),
             12, Colors::White);
    if (!latency) return;
    DrawLinkLine(area.Portion(0, 0.52f, 1, 0.44f));
    if (O45LatencyAll && HitRect(area.Portion(0, 0.45f, 1, 0.7f).Inset(-8 * U(), 0)))
        panel = Panel::Net;
}

void DrawSpeedButton(const Rect& plate) {
    const float u = U();
    GameClock& clock = Sim().clock;
    if (Btn({plate.Right() - SpeedButtonRoom * u, plate.y + 5 * u, 58 * u, 34 * u},
            Format("x{0}", clock.speed), true, Color(0.25f, 0.30f, 0.45f, 0.98f))) {
        Time::Scale = static_cast<float>(clock.CycleSpeed());
    }
}

}  // namespace

void DrawClock() {
    const Rect plate = ClockG();
    ChipPlate(plate, 0.84f);
    Rect texts = plate.Inset(8 * U(), 0);
    if (GameClock::AllowSpeedup) {
        texts.width -= SpeedButtonRoom * U();
        DrawSpeedButton(plate);
    }
    if (ShipShow::Active) {
        DrawShipOnShow(texts);
    } else {
        DrawVoyage(texts);
    }
}

}  // namespace Korvane::GameUI
