// A human's hired captains. Those without a ship live at his manor; in his fleet `captains[i]`
// commands `ships[i + 1]`, and any beyond that are spare.
#pragma once

#include "model/captain.h"
#include "model/refusal.h"

#include <string_view>
#include <vector>

namespace Korvane {

class WorldSim;

// In the fleet, at the manor and with the caravans.
int TotalCaptains(const WorldSim& sim, const Captain& captain);
// The fleet's spare captains; below 0 when ships lack one.
int FreeCaptains(const Captain& captain);
// Why he may hire no more.
[[nodiscard]] Refusal ManorFull(const WorldSim& sim, const Captain& captain);

// -1 when nobody in the list has that id.
int PersonIndex(const std::vector<PersonPtr>& persons, std::string_view id);
// The one with the highest mean skill whose id is not in `excluded`, the first of equals; or null.
PersonPtr MostSkilled(const std::vector<PersonPtr>& persons, const IdSet& excluded = {});

// Takes the best captain out of the manor, sparing those promised to a caravan; null for none.
PersonPtr TakeCaptain(const WorldSim& sim, Captain& captain);
// Does nothing for null, which a caravan's list of captains may hold.
void SendToManor(Captain& captain, PersonPtr person);
// Sends the fleet's last captain there if he has no ship, and returns whether it did.
bool ReleaseSpareCaptain(Captain& captain);

[[nodiscard]] Refusal CaptainToFleet(WorldSim& sim, Captain& captain);
[[nodiscard]] Refusal CaptainToManor(WorldSim& sim, Captain& captain);
// Whoever commanded the ship takes the newcomer's old place.
[[nodiscard]] Refusal AssignCaptain(WorldSim& sim, Captain& captain, int shipIdx,
                                    std::string_view personId);

}  // namespace Korvane
