// How the crowns stand toward each other, from the world's wars, and the news of each war and
// peace that this server has seen.
#pragma once

#include "protocol/report_lines.h"

#include <deque>
#include <map>
#include <set>
#include <string>

namespace Korvane {
class WorldSim;
}

namespace Korvane::Server {

class Diplomacy {
public:
    static constexpr std::size_t MostEvents = 40;
    static constexpr int WarRelation = -100;

    // Compares the wars with those of the last look; a war that was already on when the server
    // started counts its days from then.
    void Look(const WorldSim& sim);
    const Wire::Diplomacy& Line() const { return line; }

private:
    std::set<std::string> wars;
    std::map<std::string, double> warSince;  // by war key, game day
    std::deque<std::string> events;          // the newest first
    Wire::Diplomacy line;
    bool looked = false;
};

}  // namespace Korvane::Server
