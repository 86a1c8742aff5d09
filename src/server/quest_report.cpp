/*
 * Turns a seat's quest state and the payout of a finished quest into lines for the client.
 * AddBoardsAndLadder and MoveLogbookInto add to a block that the caller has begun, while the other
 * two return a line of their own. MoveLogbookInto also empties the list it reads, so a block that
 * is built and then dropped loses those entries for good.
 */
#include "server/quest_report.h"

#include "model/career.h"
#include "navigation/seat.h"
#include "protocol/palace_lines.h"
#include "quests/quest_state.h"
#include "simulation/core/world_sim.h"

#include <utility>

namespace Korvane::Server {

void AddBoardsAndLadder(Wire::Block& block, Seat& seat) {
    const QuestState& state = QuestsOf(seat);
    const Career::StepReq next = Career::ReqFor(Career::NextStep(*seat.captain));
    block.Add(Wire::PalaceProgress{.step = next.step,
                                   .total = next.total,
                                   .profile = next.profile,
                                   .rep = next.rep,
                                   .mask = Career::BranchMask(*seat.captain, next),
                                   .researchShown = state.ResearchShown});
    // At sea he still gets the ladder above, but no boards.
    if (!seat.Current) return;
    for (int number = 0; number < Quests::BoardCount; ++number) {
        const Quests::Board& board = state.boards[number];
        // A board filled in another port stays in the state, and is passed over here.
        if (board.port != seat.Current->id) continue;
        block.Add(Wire::QuestBoard{QBoard(number), board.port, board.code, board.offers});
    }
}

void MoveLogbookInto(Wire::Block& block, Seat& seat) {
    // The list is swapped for an empty one before the first entry is added, so a second call adds
    // nothing until new entries come.
    for (const DiscCard& card : std::exchange(QuestsOf(seat).logNew, {})) {
        block.Add(Wire::LogbookEntry{card});
    }
}

Wire::Sighting SightingLine(Seat& seat) {
    const QuestState& state = QuestsOf(seat);
    // With nothing in sight the line is still returned, but without a point.
    if (!state.sight) return {};
    const Discovery::Point& point = *state.sight;
    return {Wire::SightedPoint{point.id, point.cat, point.rank, point.name, point.At(),
                               point.radius, state.sightForced}};
}

Wire::QuestDone QuestDoneLine(const Quests::Payout& payout) {
    Wire::QuestDone line{.kind = "quest", .title = payout.title, .giver = payout.giver};
    const std::pair<const char*, int> amounts[] = {{"gold", payout.gold},
                                                   {"debt", payout.debt},
                                                   {"fame", payout.fame},
                                                   {"standing", payout.standing}};
    for (const auto& [key, amount] : amounts) {
        // Zero amounts are left out and negative ones kept: gold 500, debt 0, fame 2 and standing
        // -1 give three pairs.
        if (amount != 0) line.kv.emplace_back(key, std::to_string(amount));
    }
    if (!payout.card.empty()) line.kv.emplace_back("card", payout.card);
    // The honour travels under the key "title", apart from line.title, which is the quest's own.
    if (!payout.honour.empty()) line.kv.emplace_back("title", payout.honour);
    return line;
}

}  // namespace Korvane::Server
