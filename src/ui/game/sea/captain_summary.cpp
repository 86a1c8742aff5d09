/*
 * Gathers the captain's figures into one six-line text and draws it on a plate near the right edge
 * of the screen. The figures are read afresh on each call, and nothing is kept between calls. A
 * single colour serves the whole text, so low provisions or a short crew tints all six lines.
 */
#include "ui/game/sea/captain_summary.h"

#include "core/format.h"
#include "engine/platform/screen.h"
#include "model/capacities.h"
#include "model/captain.h"
#include "model/career.h"
#include "model/crew.h"
#include "model/provisions.h"
#include "model/wind.h"
#include "navigation/sea.h"
#include "online/remote.h"
#include "render/sky/weather_view.h"
#include "ui/game/sea/hud_kit.h"
#include "ui/game/text.h"
#include "ui/game/view_state.h"

namespace Korvane::GameUI {
namespace {

// In days, with the limit itself still fine: 3.0 draws white, 2.9 draws in the warning tone.
constexpr float LowProvisionsDays = 3;
constexpr Color Warning{1, 0.6f, 0.4f};

// While the fame is unknown the line says so instead of showing figures; DrawHudChip drops its "to
// next" part on the same condition.
std::string FameLine(const Captain& me) {
    if (!Remote::FameKnown()) return "Fame: not sent by the server";
    return Format("Fame: trade {0} · combat {1} · expl. {2}", me.fameTrade, me.fameCombat,
                  me.fameExplore);
}

}  // namespace

void DrawHudChip() {
    const float u = U();
    const Captain& me = Me();
    const Rect plate{Screen::Width() - 260 * u, 58 * u, 250 * u, 102 * u};
    ChipPlate(plate, 0.84f, {}, {{0.07f, 0.10f, 0.16f, 0.85f}, Colors::Clear});

    const float provisions = Supplies(me);
    const bool crewShort = CrewShort(me);
    const WindSample wind = WeatherView::WindAt(me.pos);
    const std::string text = Format(
        "Gold {0} · hold {1}/{2}\nProvisions {3:0.0} d · crew {4}{5}\n{6}{7}\n{8}\nWind {9}\nSea "
        "{10}",
        me.gold, Remote::HoldUsed(me), Hold(me), provisions, Crew(me),
        crewShort ? Format(" (short, min {0})", FleetMinCrew(me)) : "", Remote::CareerName(me),
        Remote::FameKnown() ? Format(" · to next {0}", Career::ToNext(me)) : "", FameLine(me),
        Wind::Describe(wind.from, wind.strength), Sea::Describe(WeatherView::SeaAt(me.pos)));
    Text({plate.x + 8 * u, plate.y, plate.width - 12 * u, plate.height}, text, 11,
         provisions < LowProvisionsDays || crewShort ? Warning : Colors::White, Anchor::MiddleLeft,
         true);
}

}  // namespace Korvane::GameUI
