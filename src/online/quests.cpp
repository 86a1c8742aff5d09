/*
 * Turns a screen's wish about a board or job into an action for the server, and hands back the
 * refusal when it cannot go. Boards are read and stamped in the state of the Player's seat,
 * reached through Mine(), so a world with a seated Player must exist first. Ask alone writes to
 * that state; it also spaces its own requests.
 */
#include "online/quests.h"

#include "online/actions.h"
#include "online/remote.h"
#include "quests/crown_quests.h"
#include "quests/jobs.h"
#include "simulation/core/seats.h"
#include "simulation/core/world_sim.h"

namespace Korvane::Quests {
namespace {

constexpr double SecondsBetweenRequests = 20;

}  // namespace

QuestState& Mine() {
    return QuestsOf(*SeatOf(*WorldSim::I, *WorldSim::I->Player));
}

const Board& Of(QBoard board) {
    return Mine().Of(board);
}

Refusal Ask(QBoard which, const PortData& port, bool force) {
    Board& board = Mine().Of(which);
    const double now = Remote::RealTime();
    // Asked at 100 s, the same port is left alone at 119 s and asked again at 120 s; another port
    // is asked at once.
    if (board.port == port.id && !force && now - board.asked < SecondsBetweenRequests) {
        return std::nullopt;
    }
    // A request that does not go leaves the board as it was, and is made again at the next call.
    Board before = board;
    // Another port's offers must not show while the answer is on its way. For the same port the
    // old ones stay up.
    if (board.port != port.id) {
        board.offers.clear();
        board.code.clear();
        board.got = false;
    }
    board.port = port.id;
    board.asked = now;
    Refusal refusal = Actions::QuestList(which, port.id);
    if (refusal) board = std::move(before);
    return refusal;
}

Refusal Take(const QJob& offer) {
    return Actions::QuestTake(offer.board, KeyOf(offer));
}

Refusal Drop(const QJob& job) {
    return Actions::QuestDrop(KeyOf(job));
}

Refusal TurnIn(const QJob& job) {
    return Actions::QuestTurnIn(KeyOf(job), job.id, std::nullopt);
}

Refusal Step(const QJob& job, std::string_view action) {
    return Actions::QuestStep(job.id, action);
}

Refusal Report(std::string_view parent) {
    return Actions::QuestTurnIn(parent, "", std::nullopt);
}

Refusal ShowCardForTitle(const QJob& job, const DiscCard& card) {
    // A card at fault is refused here, and nothing is sent.
    if (Refusal fault = CardFault(&card, job.cardRank)) return fault;
    return Actions::QuestTurnIn(KeyOf(job), job.id, card.id);
}

Refusal PresentCard(const DiscCard& card) {
    if (Refusal fault = CardFault(&card)) return fault;
    return Actions::CardPresent(card.id);
}

}  // namespace Korvane::Quests
