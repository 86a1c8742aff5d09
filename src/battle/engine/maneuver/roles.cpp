/*
 * Gives each fleet that still has ships its role, in two passes. The first must finish before the
 * second starts, since a fleet becomes an escort when any fleet of its team is a convoy, wherever
 * that stands in the list.
 */
#include "battle/engine/maneuver/roles.h"

#include "battle/engine/battle_run.h"
#include "battle/engine/maneuver/maneuver.h"
#include "core/text.h"

#include <algorithm>

namespace Korvane::Battle {
namespace {

bool ClassNameHas(const BMShip& ship, std::string_view word) {
    // The id is put in lower case here, so the word must be given in lower case too.
    return Contains(ToLower(ship.spec->id), word);
}

bool MerchShip(const ManeuverV2& v2, const BMShip& ship) {
    const ShipSpec& spec = *ship.spec;
    const bool thinlyManned = spec.structure > 0 && spec.crew / spec.structure < v2.MerchCrewK;
    return thinlyManned || ship.tgtMerch || ClassNameHas(ship, "fluyt");
}

// At least half of its ships.
bool MerchComp(const ManeuverV2& v2, const MV2Fleet& fleet) {
    const auto merchants = std::ranges::count_if(
        fleet.ships, [&](const BMShip* ship) { return MerchShip(v2, *ship); });
    // Two of four is enough, since 4 >= 4. An empty fleet would pass as well, which is why
    // IsConvoy tests for that first.
    return 2 * merchants >= Count(fleet.ships);
}

// At least three in five, beside the stoutest ship of the battle.
bool LightComp(const ManeuverV2& v2, const MV2Fleet& fleet) {
    float stoutest = 1;
    // The measure is taken over both sides and includes ships already lost, so it does not shift
    // as ships go down.
    for (const BMShip& ship : v2.Run().ships)
        stoutest = Max(stoutest, ship.spec->structure);
    const auto light = std::ranges::count_if(fleet.ships, [&](const BMShip* ship) {
        return ship->spec->structure <= v2.LightStructShare * stoutest ||
               ClassNameHas(*ship, "xebec") || ClassNameHas(*ship, "sloop");
    });
    return 5 * light >= 3 * Count(fleet.ships);
}

bool IsAutomatic(const MV2Fleet& fleet) {
    return fleet.rawRole == FleetRole::Auto || fleet.rawRole == FleetRole{};
}

bool IsConvoy(const ManeuverV2& v2, const MV2Fleet& fleet) {
    if (fleet.ships.empty()) return false;
    return IsAutomatic(fleet) ? MerchComp(v2, fleet) : fleet.rawRole == FleetRole::Merchant;
}

FleetRole RoleOf(const ManeuverV2& v2, const MV2Fleet& fleet, bool teamHasConvoy) {
    if (IsConvoy(v2, fleet)) return FleetRole::Merchant;
    // A role given by the host stands, except Line, which still turns to Escort beside a convoy.
    // Only an automatic fleet can become a Raider.
    if (!IsAutomatic(fleet) && fleet.rawRole != FleetRole::Line) return fleet.rawRole;
    if (teamHasConvoy) return FleetRole::Escort;
    return IsAutomatic(fleet) && LightComp(v2, fleet) ? FleetRole::Raider : FleetRole::Line;
}

}  // namespace

void Roles(ManeuverV2& v2) {
    ByTeam<bool> hasConvoy{};
    for (const MV2Fleet& fleet : v2.fleets) {
        if (IsConvoy(v2, fleet)) hasConvoy[fleet.team] = true;
    }
    for (MV2Fleet& fleet : v2.fleets) {
        if (!fleet.ships.empty()) fleet.role = RoleOf(v2, fleet, hasConvoy[fleet.team]);
    }
}

}  // namespace Korvane::Battle
