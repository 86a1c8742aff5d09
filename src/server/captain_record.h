// A whole captain as one JSON record: ships, people, quests, caravans, voyage, fog and looks.
#pragma once

#include "server/player.h"

namespace Korvane {
class WorldSim;
}

namespace Korvane::Server {

// The row to store for him now, with `caravans`, his from Caravans. Its slot is left at 0.
CaptainRow RowOf(Player& player, const std::vector<CaptainPtr>& caravans);
CaptainRow RowOf(const WorldSim& sim, Player& player);

struct LoadedCaptain {
    std::unique_ptr<Player> player;    // without a seat
    std::vector<CaptainPtr> caravans;  // in no world yet
    bool sailsOn = false;              // he was absent and under way
};

// Throws ParseError.
LoadedCaptain ReadCaptain(const CaptainRow& row);

SeatRecord RecordOf(const Seat& seat);
void RestoreSeat(Seat& seat, const SeatRecord& record);

}  // namespace Korvane::Server
