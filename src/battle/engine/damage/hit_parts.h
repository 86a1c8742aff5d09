// What a hit on a part of a ship does to her, told from the part's name.
#pragma once

#include "model/tables.h"

#include <optional>

namespace Korvane::Battle {

enum class PartClass { Hull, Gunport, Superstructure, Rig, Rudder, Other };

// With `superDmgV2` the stern gallery and the bulwark are superstructure.
PartClass ClassOfPart(std::string_view part, bool superDmgV2);

// Of the four parts that make the hull's sides and ends.
std::optional<Sector> HullSectorOf(std::string_view part);

// The section of side armour that covers the part.
std::optional<Sector> SectIndex(std::string_view part, bool superDmgV2);

}  // namespace Korvane::Battle
