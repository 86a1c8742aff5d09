/*
 * Attaches caravans to an admiral's fleet and releases them. The link is the caravan's weak
 * `escortOf`, and the size is counted from those links each time, so there is no separate total to
 * keep in step.
 */
#include "simulation/player/armada.h"

#include "core/format.h"
#include "model/command.h"
#include "simulation/player/caravan.h"

namespace Korvane {

// Starts from 1 for the admiral's own fleet, so two attached caravans give 3. Caravans queued for
// removal are not counted, as Caravans leaves them out.
int ArmadaSize(const WorldSim& sim, const Captain& admiral) {
    int fleets = 1;
    for (const CaptainPtr& caravan : Caravans(sim, admiral)) {
        if (caravan->escortOf.lock().get() == &admiral) ++fleets;
    }
    return fleets;
}

Refusal ArmadaAttach(WorldSim& sim, Captain& admiral, std::string_view caravanId) {
    if (admiral.dockedPort.empty()) return Refusal(OrdersAtSeaMsg);
    Captain* caravan = CarById(sim, admiral, caravanId);
    if (!caravan) return Refusal(NotYourCaravanMsg);
    if (!caravan->escortOf.expired()) return "This caravan is already in your armada.";
    // The size as it would be after joining. The fixed limit is tested first, so the Leadership
    // text is not given for a number that no skill could reach.
    const int fleets = ArmadaSize(sim, admiral) + 1;
    if (fleets > ArmadaLimit) return Format("The armada already has {0} fleets.", ArmadaLimit);
    if (fleets > ArmadaFleets(admiral)) {
        return Format("Leadership {0} is required to command {1} fleets.", LeadForArmada(fleets),
                      fleets);
    }
    caravan->escortOf = admiral.weak_from_this();
    return std::nullopt;
}

Refusal ArmadaDetach(WorldSim& sim, Captain& admiral, std::string_view caravanId) {
    if (admiral.dockedPort.empty()) return Refusal(OrdersAtSeaMsg);
    Captain* caravan = CarById(sim, admiral, caravanId);
    if (!caravan) return Refusal(NotYourCaravanMsg);
    if (caravan->escortOf.expired()) return "This caravan is not in your armada.";
    CarLeaveArmada(*caravan);
    return std::nullopt;
}

// Has no port check, so CarDoRole can use it too.
void CarLeaveArmada(Captain& caravan) {
    caravan.escortOf.reset();
}

}  // namespace Korvane
