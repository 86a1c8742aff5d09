// Makes the offers of one board in one port. Every choice comes from a generator seeded with the
// board, the port and the day, so making a board again gives the same offers.
#pragma once

#include "core/random.h"
#include "quests/quest_state.h"
#include "simulation/shipping/port_search.h"

namespace Korvane::Quests {

struct BoardMaker {
    BoardMaker(const WorldSim& world, const Seat& reader, const PortData& port, QBoard which);

    // An offer of this board and port.
    QJob NewOffer(std::string id, int kind) const;
    // A port from the eighth of the others that is `band` eighths out by distance.
    const PortData& FarPort(int band);

    const WorldSim& sim;
    const Captain& captain;
    const PortData& here;
    const QBoard board;
    PortList openPorts;  // that admit him, nearest first, beginning with this one
    Random random;
};

// These fill an empty board, or give it the code that says why not.
void GenTavern(BoardMaker& maker, Board& board);
void GenBank(BoardMaker& maker, Board& board);
void GenGuild(BoardMaker& maker, Board& board);
void GenCrown(BoardMaker& maker, Board& board);

// The Explorers' Guild's offers: the nearest discoveries that his rank there allows.
std::vector<QJob> ExploreJobs(const BoardMaker& maker, int guildRank);

}  // namespace Korvane::Quests
