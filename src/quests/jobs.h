// The jobs of the notice boards, from taking one to being paid for it. A refusal changes nothing.
// Screens call the operations through online/quests.h, and the queries as they are.
#pragma once

#include "model/fwd.h"
#include "model/quest_records.h"
#include "model/refusal.h"

#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

class WorldSim;
struct Seat;

namespace Quests {

struct Payout;

// The values of QJob::kind.
namespace Kind {
inline constexpr int Crate = 0, Letter = 1, Passengers = 2;
inline constexpr int Delivery = 10, Supply = 11, Treasury = 12;
inline constexpr int PirateHunt = 20, Corsair = 21, Blockade = 22;
inline constexpr int Search = 30, ShowCard = 31, Survey = 32, Expedition = 33;
}  // namespace Kind

// The values of QStep::kind.
namespace StepKind {
inline constexpr std::string_view Port = "port", Look = "look", Land = "land";
}

inline constexpr int JobsPerBoard = 5;

// The port's owner, or its culture when it has none; empty for no port.
std::string Nation(const PortData* port);
// The port's name; else the id; else "?".
std::string PortName(const WorldSim& sim, std::string_view id);

std::vector<QJobPtr> Active(const Captain& captain, QBoard board);
// The parts of one title quest; none for an empty `parent`.
std::vector<QJobPtr> Parts(const Captain& captain, std::string_view parent);
// Null when he holds no job of that id.
QJobPtr JobOf(const Captain& captain, std::string_view id);
// What actions call a job by: its parent, or its id when it has none.
const std::string& KeyOf(const QJob& job);
bool IsExploration(const QJob& job);
// In calendar days; -1 without a deadline.
float DaysLeft(const WorldSim& sim, const QJob& job);

// `port` is null at sea. `why` is the reason when the answer is no, and a hint for a card part.
bool CanTurnIn(const WorldSim& sim, const Captain& captain, const QJob& job, const PortData* port,
               std::string& why);

// Takes an offer from the board as it hangs in the port he lies in: every part, for a title quest,
// and that only in a branch and at a step whose fame and standing he has.
[[nodiscard]] Refusal Take(WorldSim& sim, Seat& seat, QBoard board, std::string_view key);
[[nodiscard]] Refusal Drop(WorldSim& sim, Captain& captain, std::string_view key);
[[nodiscard]] Refusal TurnIn(WorldSim& sim, Captain& captain, std::string_view jobId);

// Shows a human what a job has brought him.
void Announce(const WorldSim& sim, const Captain& captain, const Payout& payout);

// Pays the interest, then the debt; what is left goes to his purse.
void PayDebt(Captain& captain, int gold);

}  // namespace Quests
}  // namespace Korvane
