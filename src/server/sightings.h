// The fleets at sea in one step, and which of them a captain can see.
#pragma once

#include "model/fwd.h"
#include "protocol/sea_lines.h"
#include "protocol/snapshot_line.h"

#include <map>

namespace Korvane {
class TaskPool;
class WorldSim;
struct Seat;
}  // namespace Korvane

namespace Korvane::Server {

class Roster;

class Sightings {
public:
    struct FleetAtSea {
        const Captain* captain = nullptr;
        const Seat* seat = nullptr;  // a human's
        Wire::ContactRow row;        // only its number until WriteRows has run
        Wire::FleetGauges gauges;
        std::string text;  // the row as a snapshot carries it
    };

    // Call after the world's tick; it numbers the fleets at sea. Then WriteRows, before SeenBy.
    void List(const WorldSim& sim, const Roster& roster);
    // Each fleet's row, coins and text are made once for all who see it, on the pool's threads.
    void WriteRows(const WorldSim& sim, TaskPool& pool);

    // In a crowd, only the nearest. They last until the next List.
    std::vector<const FleetAtSea*> SeenBy(const Captain& viewer) const;

    // The fleet that went by that number in the last List; null for none.
    const Captain* Numbered(int number) const;

private:
    int NumberOf(const CaptainPtr& bot);

    std::vector<FleetAtSea> fleets;
    std::map<std::weak_ptr<Captain>, int, std::owner_less<>> botNumbers;
    int lastNumber = 0;
};

}  // namespace Korvane::Server
