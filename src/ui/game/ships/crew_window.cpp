/*
 * Draws the crew window of one fleet ship and turns taps into crew orders. OpenManageCrew stores
 * the ship's index in mcIdx and the back action in mcBack; DrawManageCrew then works from mcIdx,
 * drawing a summary, a row of presets and a card for each station. A tap goes to Actions first,
 * and ShowAtOnce runs only if there was no refusal. Leaving by the back button passes through
 * Leave, which runs the back action, while DropManageCrew forgets it.
 */
#include "ui/game/ships/crew_window.h"

#include "core/format.h"
#include "core/maths.h"
#include "core/scope.h"
#include "model/captain.h"
#include "model/crew.h"
#include "model/loadout.h"
#include "online/actions.h"
#include "online/remote.h"
#include "simulation/player/crew_orders.h"
#include "ui/game/layout.h"
#include "ui/game/page_parts.h"
#include "ui/game/palette.h"
#include "ui/game/ships/ship_sheet.h"
#include "ui/game/text.h"
#include "ui/game/toast.h"
#include "ui/game/view_state.h"
#include "ui/game/widgets.h"
#include "ui/game/window.h"
#include "ui/kit/metrics.h"

namespace Korvane::GameUI {
namespace {

// RowOf indexes this by the number of a CrewStation, so the order must follow that enum.
constexpr std::array<std::string_view, CrewStationCount> McNames = {"Sailing", "Rowing", "Gunnery",
                                                                    "Lookout", "Damage Control"};
// The position is the priority itself: DrawStation stores 0, 1 or 2 for the station when the
// matching button is pressed.
constexpr std::array<std::string_view, 3> PriorityNames = {"Off", "Normal", "High"};

std::function<void()> mcBack;

// A negative number stands for priorities that match no preset, so it must not reach the array as
// an index.
std::string PresetName(int preset) {
    return preset < 0 ? "Custom" : std::string(CrewPresetNames[preset]);
}

void Leave() {
    // The action is taken out first because DropManageCrew clears mcBack. It runs last, so that a
    // back action which opens this window again is not undone by the drop.
    const std::function back = std::move(mcBack);
    DropManageCrew();
    if (back) back();
}

// Online the ship shows the choice at once; the server's state replaces it later.
void ShowAtOnce(Ship& ship, const CrewPriorities& priorities) {
    if (!Remote::On) return;
    // Preset 0 is kept as an empty value, which DrawManageCrew reads back as CrewPreset(0).
    ship.crewPrio = CrewPresetOf(priorities) == 0 ? std::nullopt : std::optional(priorities);
}

void DrawSummary(const Rect& card, const Ship& ship, const ShipCrewAlloc& alloc, int preset) {
    const float k = FixK();
    CardBox(card, WarmBody(), WarmEdge());
    const Rect inner = card.Inset(1.4f * k, 0);
    // With a minimum of 40 and a full need of 100, 39 men show red, 40 to 99 yellow and 100 green.
    const Color color = ship.crew < alloc.minCrew    ? cBadR
                        : ship.crew < alloc.totalReq ? cWarnY
                                                     : cOk;
    BoldLine({inner.x, card.y + 0.5f * k, inner.width, card.height / 2 - 0.5f * k},
             Format("Crew: {0} / {1}", ship.crew, CrewCapOf(ship)), 4.2f, color);
    Line({inner.x, card.y + card.height / 2, inner.width, 0.42f * card.height},
         Format("Minimum {0} · all stations {1} · order: {2}", alloc.minCrew, alloc.totalReq,
                PresetName(preset)),
         3, {0.85f, 0.92f, 1});
}

struct StationRow {
    std::string caption;
    std::string status;
    Color color;
    bool applicable = true;
};

StationRow RowOf(const Ship& ship, const ShipCrewAlloc& alloc, const CrewPriorities& prio,
                 CrewStation station) {
    StationRow row{std::string(McNames[static_cast<int>(station)]), "", Colors::White};
    if (station == CrewStation::Gunnery) {
        row.caption += Format(" · {0} guns", ship.Arm().GunCount());
    }
    const int req = alloc.req[station];
    // Tested before the priority, so that a ship without oars reads n/a even when rowing is
    // switched off.
    if (station == CrewStation::Rowing && req < 1) {
        row.status = "n/a (no oars)";
        row.color = cDimG;
        row.applicable = false;
    } else if (prio[station] == 0) {
        row.status = Format("off · 0 / {0} men", req);
        row.color = cDimG;
    } else {
        const float fill = alloc.frac[station];
        row.status = Format("{0} / {1} men", alloc.alloc[station], req);
        if (req >= 1) row.status += Format(" · {0}%", RoundToInt(fill * 100));
        // The limit of 0.999 lets a full station pass in spite of float rounding. A share of 0.7
        // turns yellow and 0.5 red.
        row.color = fill >= 0.999f ? cOk : fill >= 0.6f ? cWarnY : cBadR;
    }
    return row;
}

void SendPriorities(int index, Ship& ship, const CrewPriorities& priorities) {
    const std::string digits = CrewPrioText(priorities);
    if (const Refusal refusal = Actions::SetCrewPrio(index, digits)) return Say(*refusal);
    ShowAtOnce(ship, priorities);
}

// Gives the rectangles of the three buttons.
std::array<Rect, 3> RowButtons(const Rect& card, const StationRow& row) {
    const float k = FixK();
    std::array<Rect, 3> buttons;
    if (!Landscape()) {
        // The 4 * k are the margins at both sides and the two gaps between the buttons.
        const float width = (card.width - 4 * k) / 3;
        const float height = 0.46f * card.height;
        BoldLine({card.x + k, card.y + 0.4f * k, card.width - 2 * k, height},
                 row.caption + " · " + row.status, 3.3f, row.color);
        for (int i = 0; i < 3; ++i)
            buttons[i] = {card.x + k + i * (width + k), card.Bottom() - k - height, width, height};
        return buttons;
    }
    const float width = Min(14 * k, 0.17f * card.width);
    const float height = card.height - 2 * k;
    BoldLine({card.x + k, card.y + k, card.width - 3 * width - 5 * k, height / 2}, row.caption,
             3.4f, Colors::White);
    Line({card.x + k, card.y + k + height / 2, card.width - 3 * width - 5 * k, height / 2},
         row.status, 3.2f, row.color);
    for (int i = 0; i < 3; ++i)
        buttons[i] = {card.Right() - k - (3 - i) * width - (2 - i) * k, card.y + k, width, height};
    return buttons;
}

void DrawStation(const Rect& card, int index, Ship& ship, const ShipCrewAlloc& alloc,
                 const CrewPriorities& prio, CrewStation station) {
    CardBox(card, WarmBody(), WarmEdge());
    const StationRow row = RowOf(ship, alloc, prio, station);
    const std::array buttons = RowButtons(card, row);
    for (int value = 0; value < 3; ++value) {
        const bool current = row.applicable && prio[station] == value;
        // Button stands first in the test so that the current choice is drawn too; with `current`
        // first, the short circuit would leave the gold button out. Pressing the current choice
        // sends nothing.
        if (!Button(buttons[value], PriorityNames[value], 3.4f, current ? mGold : mBlue,
                    row.applicable) ||
            current) {
            continue;
        }
        // The whole set is sent, so the change is made on a copy in which the other stations keep
        // their priorities.
        CrewPriorities changed = prio;
        changed[station] = static_cast<std::uint8_t>(value);
        return SendPriorities(index, ship, changed);
    }
}

}  // namespace

void OpenManageCrew(int index, std::function<void()> back) {
    mcIdx = index;
    mcBack = std::move(back);
}

void DropManageCrew() {
    mcIdx = -1;
    mcBack = nullptr;
}

void DrawManageCrew() {
    const ShipWindowScope scope;
    if (!NationChosen() || !HasIndex(Me().ships, mcIdx)) return DropManageCrew();
    // Kept because the back button can change mcIdx during FullScreen: Leave sets it to -1, and
    // the back action may open another ship. The comparison below then ends this pass.
    const int index = mcIdx;
    const ShipPtr ship = Me().ships[index];
    Rect body = FullScreen("Manage crew · " + ship->name, Leave);
    if (mcIdx != index) return;

    const int preset = CrewPresetOf(ship->crewPrio);
    DrawSummary(CutTop(body, 11), *ship, AllocCrew(*ship, Me()), preset);

    std::vector<std::string> names(CrewPresetNames.begin(), CrewPresetNames.end());
    const float k = FixK();
    float used = 0;
    const int tapped = TabRow(body, names, preset, 7 * k, Units(3.6f * k), used);
    CutTop(body, used / k, 0);
    if (tapped >= 0) {
        if (const Refusal refusal = Actions::SetCrewPreset(index, tapped)) return Say(*refusal);
        ShowAtOnce(*ship, CrewPreset(tapped));
    }

    const CrewPriorities now = ship->crewPrio.value_or(CrewPreset(0));
    // Worked out anew, since a preset tapped just above may have changed the priorities that the
    // summary was drawn with.
    const ShipCrewAlloc alloc = AllocCrew(*ship, Me());
    const float tallest = (Landscape() ? 11 : 15) * k;
    // The cards share what is left after four gaps, up to a tallest size. With 500 left, gaps of 5
    // and k = 10 in landscape, (500 - 20) / 5 = 96 is below 110, so each card is 96 high.
    const float height = Min(tallest, (body.height - 4 * Gap()) / CrewStationCount);
    for (int i = 0; i < CrewStationCount; ++i) {
        DrawStation(CutTop(body, height / k), index, *ship, alloc, now,
                    static_cast<CrewStation>(i));
    }
}

}  // namespace Korvane::GameUI
