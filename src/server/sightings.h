// The fleets at sea in one step, and which of them a captain can see.
#pragma once

#include "model/fwd.h"
#include "protocol/sea_lines.h"
#include "protocol/snapshot_line.h"

#include <map>

namespace Korvane {
class TaskPool;
class WorldSim;
}  // namespace Korvane

namespace Korvane::Server {

class Roster;

class Sightings {
public:
    struct FleetAtSea {
        const Captain* captain = nullptr;
        Wire::ContactRow row;
        Wire::FleetGauges gauges;
        std::string text;  // the row's wire text, once WriteRows has run
    };

    // Call after the world's tick, and before SeenBy; then WriteRows, before any text is read.
    void List(const WorldSim& sim, const Roster& roster);
    // Each row is written once for all who see it, on the pool's threads.
    void WriteRows(TaskPool& pool);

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
