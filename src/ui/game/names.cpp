/*
 * Turns model values into the short texts and colours that screens show, keeping no state of its
 * own. Figures lose their decimal from ten up, and PortColor reads the player's seat at each call,
 * so a port's colour follows what that seat knows.
 */
#include "ui/game/names.h"

#include "core/format.h"
#include "core/text.h"
#include "engine/gui/paint.h"
#include "map/fleets/fleet_filter.h"
#include "model/access.h"
#include "model/game_clock.h"
#include "navigation/ports.h"
#include "navigation/seat.h"
#include "ui/game/view_state.h"

#include <algorithm>

namespace Korvane::GameUI {

std::string CultureName(std::string_view culture) {
    if (std::ranges::count(FleetFilter::Nations, culture) == 0) return "local";
    return Join(Split(culture, '_'), " ", Capitalized);
}

std::string PdCulName(std::string_view culture) {
    return culture == "pirate" ? "Jolly Roger" : Replace(Access::NationName(culture), "the ", "");
}

std::string TypeName(PortType type) {
    return Capitalized(PortTypeName(type));
}

std::string TavernName(const PortData& port) {
    return Access::IsMuslim(port.culture) ? "Coffee house" : "Tavern";
}

// The limit is tested before rounding: 9.96 gives "10.0 m" and 10 gives "10 m".
std::string HsTxt(float metres) {
    return Format(metres < 10 ? "{0:0.0} m" : "{0:0} m", metres);
}

std::string EtaTxt(float economyDays) {
    const float days = economyDays * GameClock::CalendarMul;
    return days < 10 ? Format("~{0:0.0} d", days) : Format("~{0} d", RoundToInt(days));
}

Color PortColor(const PortData& port, float alpha) {
    const Seat& seat = MySeat();
    // Closed is tested first, so a visited port that is closed now shows red.
    if (!seat.View(port).open) return {1, 0.32f, 0.28f, alpha};
    if (Ports::Visited(seat, port)) return {0.35f, 1, 0.45f, alpha};
    return {0.62f, 0.82f, 0.7f, 0.8f * alpha};
}

void PdChip(const Rect& area, const Color& color, const TexturePtr& texture) {
    // The negative inset grows the rectangle by one pixel on each side; drawn first, it stays
    // visible as a rim.
    Gui::Fill(area.Inset(-1), {0, 0, 0, 0.6f});
    if (texture) {
        Gui::Picture(area, texture, color);
    } else {
        Gui::Fill(area, color);
    }
}

}  // namespace Korvane::GameUI
