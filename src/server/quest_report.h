// The lines that tell a client of his boards, the palace ladder, his lookout and his rewards.
#pragma once

#include "protocol/notice_lines.h"
#include "protocol/quest_lines.h"

namespace Korvane {
class WorldSim;
struct Seat;
namespace Quests {
struct Payout;
}
}  // namespace Korvane

namespace Korvane::Server {

// The boards that he has asked for in this port, as they hang now, and what his next step needs.
void AddBoardsAndLadder(Wire::Block& block, Seat& seat);
// Each entry is sent once; from then on it is the client's to keep.
void MoveLogbookInto(Wire::Block& block, Seat& seat);
Wire::Sighting SightingLine(Seat& seat);
Wire::QuestDone QuestDoneLine(const Quests::Payout& payout);

}  // namespace Korvane::Server
