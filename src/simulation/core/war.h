// Who may attack whom at will: privateers under a patent, and the fleets of nations at war.
#pragma once

#include <string>
#include <string_view>

namespace Korvane {

class WorldSim;
struct Captain;

// The nation that a captain counts as in war. Empty for pirates, and for humans and their caravans
// unless they have taken a side.
std::string Nation(const Captain& captain);
// A human, or a human's caravan.
bool Human(const Captain& captain);

// A patent holds until its time is up, and only while its patron trusts the captain.
bool PatentActive(const WorldSim& sim, const Captain& captain);
// Whether the attacker holds a running patent against the target's nation. It covers bots only.
bool PatentAllows(const WorldSim& sim, const Captain& attacker, const Captain& target);

bool AtWar(const WorldSim& sim, const Captain& attacker, const Captain& target);

// The same key whichever nation comes first.
std::string WarKey(std::string_view a, std::string_view b);
void DeclareWar(WorldSim& sim, std::string_view a, std::string_view b);
void MakePeace(WorldSim& sim, std::string_view a, std::string_view b);

}  // namespace Korvane
