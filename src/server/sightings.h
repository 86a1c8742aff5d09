// The fleets at sea in one step, and which of them a captain can see.
#pragma once

#include "model/fwd.h"
#include "protocol/sea_lines.h"
#include "protocol/snapshot_line.h"

#include <map>

namespace Korvane {
class WorldSim;
}

namespace Korvane::Server {

class Roster;

class Sightings {
public:
    struct FleetAtSea {
        const Captain* captain = nullptr;
        Wire::ContactRow row;
        Wire::FleetGauges gauges;

        // The row's wire text, written for the first that sees it.
        const std::string& Text() const {
            if (text.empty()) text = Wire::WriteContact(row);
            return text;
        }
        mutable std::string text;  // empty until then
    };

    // Call after the world's tick, and before SeenBy.
    void List(const WorldSim& sim, const Roster& roster);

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
