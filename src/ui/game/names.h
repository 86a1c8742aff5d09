// The words, figures and colours by which several screens name the same things.
#pragma once

#include "core/color.h"
#include "core/rect.h"
#include "engine/render/fwd.h"
#include "model/port_data.h"

#include <string>
#include <string_view>

namespace Korvane::GameUI {

// "Portuguese"; "local" for an unknown culture.
std::string CultureName(std::string_view culture);
// "Portugal" without any "the", or "Jolly Roger".
std::string PdCulName(std::string_view culture);
// "Capital", "City" or "Village".
std::string TypeName(PortType type);
// "Tavern" or "Coffee house".
std::string TavernName(const PortData& port);

// A wave's height: "2.5 m".
std::string HsTxt(float metres);
// A voyage of so many game days, in the calendar's: "~12 d".
std::string EtaTxt(float economyDays);

// Of a port's dot and label: whether it is closed to the player, visited, or neither.
Color PortColor(const PortData& port, float alpha);

// A swatch with a dark edge: a tinted texture, or without one a plain colour.
void PdChip(const Rect& area, const Color& color, const TexturePtr& texture = nullptr);

}  // namespace Korvane::GameUI
