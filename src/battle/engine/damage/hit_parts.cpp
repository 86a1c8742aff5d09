/*
 * Tells from a part's name what kind of harm a hit there does and which section of hull covers it.
 * ClassOfPart and SectIndex must be given the same superDmgV2, or a gunport could be weighted by
 * one rule and armoured by the other.
 */
#include "battle/engine/damage/hit_parts.h"

#include "core/text.h"

#include <algorithm>

namespace Korvane::Battle {
namespace {

constexpr std::string_view Upperworks[] = {"forecastle", "quarterdeck", "poop_deck",
                                           "deck",       "cabin",       "bow_platform",
                                           "beak",       "stem",        "gangway"};
constexpr std::string_view RigWords[] = {"sail", "mast", "yard", "shroud", "stay"};
constexpr BySector<std::string_view> HullParts{"hull_bow", "hull_port", "hull_starboard",
                                               "hull_stern"};

}  // namespace

// Order matters: the rig words match anywhere in a name, so hull, gunports and upperworks are
// taken out first. Upperworks match whole names only.
PartClass ClassOfPart(std::string_view part, bool superDmgV2) {
    if (part.starts_with("gunport")) return PartClass::Gunport;
    if (part.starts_with("hull_") || part == "stern_cap") return PartClass::Hull;
    if (part == "stern_gallery") return superDmgV2 ? PartClass::Superstructure : PartClass::Hull;
    if (std::ranges::count(Upperworks, part) > 0 || (superDmgV2 && part == "bulwark"))
        return PartClass::Superstructure;
    const auto named = [part](std::string_view word) { return Contains(part, word); };
    if (part == "bowsprit" || std::ranges::any_of(RigWords, named)) return PartClass::Rig;
    return part == "rudder" ? PartClass::Rudder : PartClass::Other;
}

std::optional<Sector> HullSectorOf(std::string_view part) {
    for (const Sector sector : Sectors) {
        // Matches the start of the name, so a longer one such as "hull_port_2" also gives Port.
        if (part.starts_with(HullParts[sector])) return sector;
    }
    return std::nullopt;
}

std::optional<Sector> SectIndex(std::string_view part, bool superDmgV2) {
    if (const auto sector = HullSectorOf(part)) return sector;
    if (part == "stern_cap") return Sector::Stern;
    // From here on are parts that lose their armour under superDmgV2: the gunports and the stern
    // gallery.
    if (superDmgV2) return std::nullopt;
    if (Contains(part, "gunport_port")) return Sector::Port;
    if (Contains(part, "gunport_starboard")) return Sector::Starboard;
    if (part == "stern_gallery") return Sector::Stern;
    return std::nullopt;
}

}  // namespace Korvane::Battle
