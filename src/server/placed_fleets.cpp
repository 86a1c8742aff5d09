/*
 * Keeps the waiting fleets as a JSON array of texts in one world record, and moves them into the
 * running world. PlaceFleets appends to that array, while JoinPlacedFleets adds its fleets to the
 * captains and then empties the record. Both read through Waiting, which takes a missing or empty
 * record for an empty array.
 */
#include "server/placed_fleets.h"

#include "core/json.h"
#include "core/log.h"
#include "model/captain.h"
#include "server/captain_record.h"
#include "server/store.h"
#include "simulation/core/world_sim.h"

namespace Korvane::Server {
namespace {

Json Waiting(Store& store) {
    const std::optional<std::string> record = store.WorldRecord(PlacedFleetsKey);
    return record && !record->empty() ? ParseJson(*record) : Json::array();
}

// "pirate12" keeps its kind.
std::string_view Kind(std::string_view id) {
    // In "pirate12" the last character that is no digit is at 5, so six are kept. An id of digits
    // alone gives an empty kind.
    const size_t digits = id.find_last_not_of("0123456789");
    return id.substr(0, digits == std::string_view::npos ? 0 : digits + 1);
}

}  // namespace

void PlaceFleets(Store& store, const std::vector<CaptainPtr>& fleets) {
    Json waiting = Waiting(store);
    for (const CaptainPtr& fleet : fleets) {
        waiting.push_back(FleetText(*fleet));
    }
    store.PutWorldRecord(PlacedFleetsKey, JsonText(waiting));
}

void JoinPlacedFleets(Store& store, WorldSim& sim) {
    std::vector<CaptainPtr> fleets;
    try {
        // All texts are read before the world is touched, so one bad text cannot leave half the
        // fleets joined.
        for (const Json& text : Waiting(store)) {
            fleets.push_back(FleetFromText(text.get<std::string>()));
        }
    } catch (const std::exception& error) {
        Log::Error("[World] The placed fleets are damaged, and were left as they were: {0}",
                   error.what());
        return;
    }
    if (fleets.empty()) return;
    for (const CaptainPtr& fleet : fleets) {
        fleet->id = NextId(sim, Kind(fleet->id));
        sim.Captains.push_back(fleet);
    }
    // Without this the same fleets would join again at the next start.
    store.PutWorldRecord(PlacedFleetsKey, "");
    Log::Info("[World] {0} placed fleets joined the world.", fleets.size());
}

}  // namespace Korvane::Server
