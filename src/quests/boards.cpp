#include "quests/boards.h"

#include "navigation/seat.h"
#include "quests/board_maker.h"
#include "quests/crown_quests.h"
#include "quests/jobs.h"
#include "simulation/core/trade.h"

namespace Korvane::Quests {
namespace {

void Gen(BoardMaker& maker, Board& board) {
    switch (maker.board) {
        case QBoard::Tavern: GenTavern(maker, board); break;
        case QBoard::GuildTrade:
        case QBoard::GuildCombat:
        case QBoard::GuildExplore: GenGuild(maker, board); break;
        case QBoard::Bank: GenBank(maker, board); break;
        case QBoard::Crown: GenCrown(maker, board); break;
        case QBoard::CrownRegion: break;  // no region is closed, so none needs opening
    }
}

void Fill(const WorldSim& sim, Seat& seat, QBoard which, const PortData& port) {
    QuestState& state = QuestsOf(seat);
    const int today = TruncToInt(Now(sim));
    if (std::exchange(state.takenDay, today) != today) state.takenToday.clear();

    Board& board = state.Of(which);
    board = {.port = port.id, .asked = board.asked, .got = true};
    BoardMaker maker(sim, seat, port, which);
    Gen(maker, board);

    // Two draws can give the same job, which is then offered once.
    std::set<std::string> seen = state.takenToday;
    std::erase_if(board.offers, [&](const QJob& offer) {
        return !seen.insert(offer.id).second || JobOf(*seat.captain, offer.id);
    });
}

}  // namespace

Refusal Ask(WorldSim& sim, Seat& seat, QBoard board, std::string_view portId) {
    Refusal refusal;
    const PortData* port = Here(sim, *seat.captain, refusal);
    if (!port) return refusal;
    if (port->id != portId) return "You are not in that port.";
    if (board == QBoard::Crown || board == QBoard::CrownRegion) {
        if (Refusal closed = CourtDoor(sim, *seat.captain)) return closed;
    }
    const Board& held = QuestsOf(seat).Of(board);
    // A bank board that turned away a captain who has since borrowed would go on telling a debtor
    // that he owes nothing.
    const bool stale = held.code == Board::NoDebt && seat.captain->Debtor();
    if (held.port != port->id || !held.got || stale) Fill(sim, seat, board, *port);
    return std::nullopt;
}

}  // namespace Korvane::Quests
