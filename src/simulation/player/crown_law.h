// The crowns' justice: who is hunted, and how he atones by surrender, by arrest or by a fine.
// Warrants and the wait between surrenders run in real time.
#pragma once

#include "battle/resolver/battle_bridge.h"
#include "model/fwd.h"
#include "model/refusal.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

class WorldSim;

inline constexpr double SurrenderCooldownHours = 72;

// Real hours as UTC ticks, and the real hours until a UTC instant, never below 0.
std::int64_t Ticks(double hours);
double HoursLeft(const WorldSim& sim, std::int64_t until);

// The Diplomacy that counts at court, as a fraction of mastery.
float CourtDiplomacy(const Captain& captain);
// Opens and closes a human's ports at once, after a change to his standing or his dress.
void RefreshStanding(const WorldSim& sim, Captain& captain);
// Unlike Access::Penalize it brings no fine and no warrant.
void LoseStanding(Captain& captain, const std::string& nation, float amount);

std::vector<std::string> HuntingNations(const WorldSim& sim, const Captain& captain);
bool NeedsAtonement(const WorldSim& sim, const Captain& captain, std::string_view nation);

// In a port of that nation; a free port passes the plea on for half as much again.
int SurrenderFine(const WorldSim& sim, const Captain& captain, std::string_view nation);
double SurrenderWaitHours(const WorldSim& sim, const Captain& captain);
// Buys a pardon for the fine and a fifth of the cargo. The port may be closed to him.
[[nodiscard]] Refusal Surrender(WorldSim& sim, Captain& captain, std::string_view nation);

// What follows a patrol's battle with its quarry: a bribe, an arrest or a grudge.
void AfterHunt(WorldSim& sim, Captain& patrol, Captain& victim, const BattleBridge::Result& result);

// 0 unless the port's culture has fined the captain.
int FineCost(const WorldSim& sim, const Captain& captain, const PortData& port);
[[nodiscard]] Refusal PayFine(WorldSim& sim, Captain& captain);

}  // namespace Korvane
