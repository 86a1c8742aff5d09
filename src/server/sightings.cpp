/*
 * Lists the fleets at sea for one step and answers which of them a captain sees. List picks and
 * numbers them on the calling thread, WriteRows fills in the rest of each entry on the pool, and
 * SeenBy then measures distances from the positions in those rows. The entries hold plain pointers
 * to captains and seats, so they are good only while the world keeps these. The bots' numbers
 * outlast the step, so a bot goes by the same number from one List to the next.
 */
#include "server/sightings.h"

#include "core/tasks.h"
#include "model/capacities.h"
#include "model/career.h"
#include "navigation/seat.h"
#include "server/roster.h"
#include "server/standing.h"
#include "simulation/core/distance.h"
#include "simulation/core/seats.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/attack_rules.h"

namespace Korvane::Server {
namespace {

constexpr std::size_t MostContacts = 40;
// A status coin's fleet number has five digits.
constexpr int LastBotNumber = 99'999;

Wire::ContactFlag FlagOf(const Captain& captain) {
    // Piracy is asked first, so a captain marked as both pirate and navy shows the pirate flag.
    if (captain.isPirate) return Wire::ContactFlag::Pirate;
    return captain.isNavy ? Wire::ContactFlag::Navy : Wire::ContactFlag::Ordinary;
}

// Needs at least one ship, since the lead class is read from the front; List leaves out captains
// without any.
Wire::ContactRow RowOf(const Captain& captain, int number, float angle) {
    Wire::ContactRow row{.number = number,
                         .pos = captain.pos,
                         .angle = angle,
                         .flag = FlagOf(captain),
                         .culture = captain.culture,
                         .leadClass = captain.ships.front()->cls,
                         .shipCount = Count(captain.ships),
                         .name = captain.carLabel.empty() ? captain.name : captain.carLabel,
                         .npc = captain.isPirate ? Wire::NpcPirate : 0,
                         .rowing = captain.oarLeft > 0,
                         .title = static_cast<int>(captain.title),
                         .rank = Career::RankIndex(captain.Fame())};
    for (const ShipPtr& ship : captain.ships) {
        row.ships.push_back({ship->cls, ship->crew});
    }
    return row;
}

}  // namespace

void Sightings::List(const WorldSim& sim, const Roster& roster) {
    // Dropping the bots that are gone frees their numbers and keeps the map from growing.
    std::erase_if(botNumbers, [](const auto& entry) { return entry.first.expired(); });
    fleets.clear();
    fleets.reserve(sim.Captains.size());
    for (const CaptainPtr& captain : sim.Captains) {
        const Seat* seat = SeatOf(sim, *captain);
        const bool inWorld = seat || captain->isBot;
        if (!inWorld || !captain->dockedPort.empty() || captain->ships.empty()) continue;
        FleetAtSea& fleet = fleets.emplace_back(FleetAtSea{.captain = captain.get(), .seat = seat});
        // Numbers are given here and not in WriteRows, because NumberOf changes the map and the
        // counter, which the pool's threads would have to share.
        fleet.row.number = seat ? roster.Of(*seat).Number() : NumberOf(captain);
    }
}

void Sightings::WriteRows(const WorldSim& sim, TaskPool& pool) {
    // Each task writes to its own entry alone, so no lock is needed as long as the list keeps its
    // size.
    pool.ForEach(Count(fleets), [this, &sim](int index) {
        FleetAtSea& fleet = fleets[index];
        const Captain& captain = *fleet.captain;
        const float angle = fleet.seat ? fleet.seat->fleet.ScreenAngle() : captain.heading;
        // The row is replaced as a whole, so the number that List gave is handed through.
        fleet.row = RowOf(captain, fleet.row.number, angle);
        fleet.gauges = GaugesOf(sim, captain);
        fleet.gauges.fleet = fleet.row.number;
        fleet.text = Wire::WriteSnapshotContact(fleet.row);
    });
}

std::vector<const Sightings::FleetAtSea*> Sightings::SeenBy(const Captain& viewer) const {
    std::vector<std::pair<float, const FleetAtSea*>> seen;
    for (const FleetAtSea& fleet : fleets) {
        const float distance = Dist(viewer.pos, fleet.row.pos);
        if (fleet.captain != &viewer && distance <= SightRange(viewer, *fleet.captain)) {
            seen.emplace_back(distance, &fleet);
        }
    }
    if (seen.size() > MostContacts) {
        // Moves the nearest to the front without sorting them, so the result is in no set order.
        // Pairs compare by distance first, and equal distances fall back on the place in the list.
        std::ranges::nth_element(seen, seen.begin() + MostContacts);
        seen.resize(MostContacts);
    }
    const auto nearest = seen | std::views::values;
    return {nearest.begin(), nearest.end()};
}

const Captain* Sightings::Numbered(int number) const {
    const auto found =
        std::ranges::find(fleets, number, [](const auto& fleet) { return fleet.row.number; });
    return found == fleets.end() ? nullptr : found->captain;
}

int Sightings::NumberOf(const CaptainPtr& bot) {
    // A bot not yet in the map gets 0, which stands for no number and starts the search. The key
    // is a weak pointer, so the map keeps no bot alive.
    int& number = botNumbers[bot];
    while (number == 0) {
        // Runs from 1 to 99,999 and round again: 99,999 % 99,999 + 1 = 1. Going on from the last
        // number given leaves a freed one unused until the count comes round to it.
        lastNumber = lastNumber % LastBotNumber + 1;
        if (std::ranges::count(botNumbers | std::views::values, lastNumber) == 0) {
            number = lastNumber;
        }
    }
    return number;
}

}  // namespace Korvane::Server
