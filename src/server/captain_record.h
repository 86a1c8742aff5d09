// A whole captain as one JSON record: ships, people, quests, caravans, voyage, fog and looks.
#pragma once

#include "core/json.h"
#include "server/player.h"

namespace Korvane {
class WorldSim;
}

namespace Korvane::Server {

// The row to store for him now, with `caravans`, his from Caravans. Its slot is left at 0. Any
// thread may take it while the world stands still.
CaptainRow RowOf(const WorldSim& sim, Player& player);
CaptainRow RowOf(Player& player, const std::vector<CaptainPtr>& caravans);
// The row's record as a tree, whose JsonText is the row's text byte for byte.
Json RecordTree(Player& player, const std::vector<CaptainPtr>& caravans);

struct LoadedCaptain {
    std::unique_ptr<Player> player;    // without a seat
    std::vector<CaptainPtr> caravans;  // in no world yet
    bool sailsOn = false;              // he was absent and under way
};

// Throws ParseError.
LoadedCaptain ReadCaptain(const CaptainRow& row);

// A fleet of the world's with what makes it a pirate, a navy or a bot, for a record that must
// bring it back after a restart. The second throws ParseError.
std::string FleetText(const Captain& fleet);
CaptainPtr FleetFromText(std::string_view text);

SeatRecord RecordOf(const Seat& seat);
void RestoreSeat(Seat& seat, const SeatRecord& record);

}  // namespace Korvane::Server
