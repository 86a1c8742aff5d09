// Finding captains and sailors for the ships that a caravan takes from its owner's reserve.
#pragma once

#include "model/captain.h"
#include "model/refusal.h"

#include <string_view>

namespace Korvane {

class WorldSim;

// The manor's captains whom queued orders have promised to a caravan's ship.
IdSet CarReservedIds(const WorldSim& sim, const Captain& owner);
// The place in the owner's `captains` of a spare captain with that id; -1 for none.
int CarFreeIdx(const Captain& owner, std::string_view personId);

// An empty id or "-" asks for the best captain to be had.
bool MeansAnyCaptain(std::string_view personId);
// Chooses a captain who is not among `taken`: from the manor, or `inCapital` from the fleet's spare
// ones too. Null, with `refusal` set, when he cannot be had. Nobody moves until CarCommitPick.
PersonPtr CarPick(const Captain& owner, std::string_view personId, bool inCapital,
                  const IdSet& taken, Refusal& refusal);
void CarCommitPick(Captain& owner, const PersonPtr& person);

// Gold to bring a ship, or the first ready ships of a reserve, up to the class's crew.
int ManningCost(const Ship& ship);
int CrewCost(const WorldSim& sim, const Captain& owner, std::string_view key, int ships);
[[nodiscard]] Refusal CannotPayCrew(const Captain& owner, int cost);

// Mans a ship that has left the reserve and lists it among the caravan's incoming ones. Orders go
// by a ship's name, so one that the caravan has already gets a number.
void CarEnlist(Captain& caravan, ResEntry entry, PersonPtr person);
// Enlists the first ready ships of the home reserve, each under the best captain of the manor.
void CarEnlistReady(const WorldSim& sim, Captain& owner, Captain& caravan, int ships);
// Makes an incoming ship, already taken off that list, the caravan's last.
void CarJoin(Captain& caravan, ResEntry entry);

}  // namespace Korvane
