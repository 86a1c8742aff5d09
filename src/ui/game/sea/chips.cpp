/*
 * Draws two stacked notices: the passage under autopilot, and the worst thing the sea is doing to
 * the fleet. PassageAhead and WorstOfTheSea gather the facts, the Draw functions lay them out. The
 * sea notice takes the upper row while no autopilot runs and moves beneath the passage otherwise.
 * ChipsBottom makes the same choice without drawing.
 */
#include "ui/game/sea/chips.h"

#include "core/format.h"
#include "model/port_data.h"
#include "model/weather_net.h"
#include "navigation/seat.h"
#include "online/mirror.h"
#include "online/remote.h"
#include "simulation/core/world_sim.h"
#include "ui/game/names.h"
#include "ui/game/port/leaving.h"
#include "ui/game/sea/hud_kit.h"
#include "ui/game/sea/hud_layout.h"
#include "ui/game/storm_ui.h"
#include "ui/game/switches.h"
#include "ui/game/text.h"
#include "ui/game/view_state.h"
#include "ui/game/widgets.h"
#include "ui/kit/glass.h"
#include "ui/kit/hud_style.h"

namespace Korvane::GameUI {
namespace {

constexpr float ChipDp = 12;
constexpr Color ChipEdge{0.92f, 0.74f, 0.34f, 0.95f};
constexpr Color HarmRed{1, 0.4f, 0.3f};
constexpr Color CareAmber{1, 0.75f, 0.35f};

struct Passage {
    std::string to;
    float km;
    float days;
};

// Online the figures come ready from the server's voyage; offline they are worked out from the
// seat's own autopilot.
Passage PassageAhead() {
    if (Remote::On) {
        const Wire::FleetVoyage& voyage = Remote::State().fleet.voyage;
        const PortData* port = Port(Sim(), voyage.destination);
        // A destination that matches no port is called a waypoint.
        return {port ? port->name : "waypoint", voyage.kmLeft, voyage.daysLeft};
    }
    const Seat& seat = MySeat();
    const float km = seat.autopilot.RemainingKm();
    // The top speed is scaled by AutoMode's share of full sail, and the floor of 0.1 keeps the
    // division below from meeting zero. With a top speed of 9 at two thirds of full sail the speed
    // is 6, so 1200 km take 200 seconds, which is 2 days when a day lasts 100 seconds.
    const float speed = Max(seat.fleet.maxSpeedKm * seat.fleet.AutoMode / Fleet::FullSail, 0.1f);
    return {seat.Dest ? seat.Dest->name : "dot", km, km / speed / Sim().clock.dayLengthSec};
}

std::string PassageText() {
    const auto [to, km, days] = PassageAhead();
    const std::string text = Format("→ {0} · {1:0} km", to, km);
    if (CompactSeaHud) return text;
    return (Remote::On ? "" : "Autopilot ") + text + " · " + EtaTxt(days);
}

struct SeaNotice {
    std::string text;
    Color tone;
};

// The first match wins, so the order of the tests is the order of importance. With storm sails set
// and R at 1.2 the amber storm-sail text appears with "hull damage" added, not the red heavy-sea
// line further down.
std::optional<SeaNotice> WorstOfTheSea() {
    using namespace WeatherNet;
    if (!WxUiOn()) return std::nullopt;
    const std::string waves = "waves " + HsTxt(Hs);
    const bool damage = R >= 1;
    if (Flags & Aground) return {{"Aground! Waiting for the sea to calm down.", HarmRed}};
    if (Flags & HoveTo) return {{"Heaving to: drifting with the wind · " + waves, CareAmber}};
    if (Flags & StormSails) {
        return {{"Storm sails: slower · " + waves + (damage ? " · hull damage" : ""), CareAmber}};
    }
    if (damage) return {{"Heavy sea, " + waves + ": the hull is taking damage.", HarmRed}};
    // R is below 1 here, as the damage case has returned already.
    if (R >= SafeShareOfCapacity) {
        return {{"Rough sea, " + waves + ": close to the limit of your ships.", CareAmber}};
    }
    if (Flags & InStorm) return {{"Storm area · " + waves, CareAmber}};
    return std::nullopt;
}

Rect WxChipG() {
    const Rect row = CompactSeaHud ? ChipColG() : ChipG();
    return {row.x, OnAutopilot() ? row.Bottom() + 4 * U() : row.y, row.width, 34 * U()};
}

}  // namespace

bool OnAutopilot() {
    return MySeat().fleet.Auto() || (Remote::On && Remote::State().fleet.voyage.autopilot);
}

void DrawChip() {
    if (!OnAutopilot()) return;
    const float u = U();
    const std::string text = PassageText();
    // The 88 units beside the text cover the Stop button and its margin: 70 + 8 in the full HUD,
    // 62 + 6 in the compact one.
    chipW = TextWidth(text, ChipDp * u, true) + 88 * u;

    const Rect chip = ChipG();
    const float stopWidth = (CompactSeaHud ? 62 : 70) * u;
    const float stopMargin = (CompactSeaHud ? 6 : 8) * u;
    const Rect stop{chip.Right() - stopWidth - stopMargin, chip.y + 5 * u, stopWidth,
                    chip.height - 10 * u};
    ChipPlate(chip, 0.9f, ChipEdge, {{0.07f, 0.10f, 0.16f, 0.93f}, {1, 0.9f, 0.4f, 0.8f}});
    const Rect words = CompactSeaHud
                           ? Rect::FromEdges(chip.x + 10 * u, chip.y, stop.x - 6 * u, chip.Bottom())
                           : Rect{chip.x + 8 * u, chip.y, chip.width - 90 * u, chip.height};
    ChipText(words, text, ChipDp, Colors::White);
    if (Btn(stop, "Stop", true, StopRed, 13)) {
        ForgetWeighing();
        MySeat().autopilot.Cancel();
    }
}

void DrawWxChip() {
    const std::optional<SeaNotice> notice = WorstOfTheSea();
    if (!notice) return;
    const float u = U();
    const Rect chip = WxChipG();
    float left = chip.x + 8 * u;
    if (HudStyle::Glass) {
        HudStyle::Plate(chip, 0.8f, GlassUi::Gold);
        // The text starts after the icon here, not at the plain margin set above.
        left = ChipIcon(chip, HudStyle::IconWave, 7 * u, 0.62f * chip.height, notice->tone) + 6 * u;
    } else {
        ChipPlate(chip, 0.9f, notice->tone.WithAlpha(0.9f),
                  {{0.10f, 0.07f, 0.06f, 0.92f}, notice->tone});
    }
    Text(Rect::FromEdges(left, chip.y, chip.Right() - 8 * u, chip.Bottom()), notice->text, ChipDp,
         notice->tone, Anchor::MiddleLeft, true);
}

// With neither notice showing, this is still the bottom of the passage's row, so that row stays
// reserved.
float ChipsBottom() {
    return (WorstOfTheSea() ? WxChipG() : ChipG()).Bottom();
}

}  // namespace Korvane::GameUI
