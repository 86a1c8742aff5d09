// Hiring in a tavern: sailors, the port's recruits, and for each of the four specialties one
// candidate captain, who is shown to this player alone and waits until hired or replaced.
#pragma once

#include "model/fwd.h"
#include "model/refusal.h"

#include <string>
#include <string_view>

namespace Korvane {

class WorldSim;

inline constexpr int TavernSailorPrice = 8;

double TodayDay(const WorldSim& sim);

// A new candidate costs more each time that day. Online the price is the server's.
int RefreshBase(const PortData& port);
int RefreshesToday(const WorldSim& sim, const Captain& captain, std::string_view portId);
int RefreshCost(const WorldSim& sim, const Captain& captain, const PortData& port);

// The key in `Captain::tavCand` and `tavHired`.
std::string CandidateKey(std::string_view portId, int specialty);
// Made on first asking, except online. Null for the rest of the day on which one was hired.
PersonPtr Candidate(WorldSim& sim, Captain& captain, const PortData& port, int specialty);

[[nodiscard]] Refusal HireCandidate(WorldSim& sim, Captain& captain, int specialty);
[[nodiscard]] Refusal RefreshCandidate(WorldSim& sim, Captain& captain, int specialty);
// As many of `men` as the port, the berths and the purse allow; HireSailors hires them.
int SailorsForHire(WorldSim& sim, const Captain& captain, const PortData& port, int men);
[[nodiscard]] Refusal HireSailors(WorldSim& sim, Captain& captain, int men);
[[nodiscard]] Refusal HirePerson(WorldSim& sim, Captain& captain, std::string_view personId);

}  // namespace Korvane
