/*
 * Measures a captain's fleet against two ceilings, Leadership's and that of Captain::MaxShips, and
 * words the refusal when no ship can join. EffMaxShips picks the ceiling, FleetRoom and
 * NoCaptainForShip judge the fleet by it, and the message functions build on their answers.
 */
#include "ui/game/ships/fleet_size.h"

#include "core/format.h"
#include "core/maths.h"
#include "model/captain.h"
#include "model/command.h"
#include "online/remote.h"

#include <algorithm>

namespace Korvane::GameUI {

bool IsPreviewShip(std::string_view cls) {
    return std::ranges::find(PreviewShipIds, cls) != PreviewShipIds.end();
}

int LeadCapOf(const Captain& captain) {
    return FleetCap(Remote::LeadPts(captain));
}

int EffMaxShips(const Captain& captain) {
    const int lead = LeadCapOf(captain);
    return FleetCapFix ? lead : Min(lead, captain.MaxShips());
}

bool NoCaptainForShip(const Captain& captain) {
    // With a Leadership cap of 5, MaxShips of 3, three ships and an empty manor this is true; a
    // fourth ship or a manor makes it false only through its own term, so all four must hold.
    const int ships = Count(captain.ships);
    return FleetCapFix && ships < LeadCapOf(captain) && ships >= captain.MaxShips() &&
           captain.manor.empty();
}

bool FleetRoom(const Captain& captain) {
    return Count(captain.ships) < EffMaxShips(captain) && !NoCaptainForShip(captain);
}

bool LeadBlocks(const Captain& captain) {
    const int ships = Count(captain.ships);
    // From FleetLimit ships on the answer is false, so LeadTag promises nothing for more
    // Leadership.
    return ships >= LeadCapOf(captain) && ships < Captain::FleetLimit;
}

std::string LeadTag(const Captain& captain) {
    if (!LeadBlocks(captain)) return "";
    return Format(" · needs Leadership {0:0}", LeadForFleet(Count(captain.ships) + 1));
}

std::string FleetFullMsg(const Captain& captain) {
    if (NoCaptainForShip(captain)) return "Hire a captain at the tavern";
    return Format("Your fleet is full ({0}/{1})", Count(captain.ships), EffMaxShips(captain)) +
           LeadTag(captain);
}

std::string FleetHdr(const Captain& captain) {
    return Format("Fleet {0}/{1}", Count(captain.ships), EffMaxShips(captain)) + LeadTag(captain);
}

std::optional<std::string> WhyNoNewShip(const Captain& captain, int price) {
    // Gold is tested first, so a captain short of both gold and room hears only about the gold.
    if (captain.gold < price)
        return Format("Not enough gold: {0} more needed.", price - captain.gold);
    if (!FleetRoom(captain)) return FleetFullMsg(captain) + ".";
    return std::nullopt;
}

}  // namespace Korvane::GameUI
