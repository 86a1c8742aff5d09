/*
 * Finds captains and sailors for ships that pass from an owner's reserve to a caravan. Choosing is
 * kept apart from taking: CarPick and the cost functions only read, so a caller can still refuse,
 * while CarCommitPick and the enlisting functions change the lists. An enlisted ship waits in
 * `pendingIn` with her captain until CarJoin puts both at matching places in the fleet.
 */
#include "simulation/player/caravan_manning.h"

#include "core/format.h"
#include "core/text.h"
#include "simulation/player/caravan.h"
#include "simulation/player/manor.h"
#include "simulation/player/reserve.h"
#include "simulation/player/ship_names.h"
#include "simulation/shipping/voyage_costs.h"

#include <algorithm>

namespace Korvane {

namespace {

bool HasShipNamed(const Captain& caravan, std::string_view name) {
    return CarShipIndex(caravan, name) >= 0 ||
           std::ranges::any_of(caravan.pendingIn,
                               [name](const ResEntry& entry) { return entry.ship->name == name; });
}

std::string UnusedShipName(const Captain& caravan, const std::string& wanted) {
    std::string name = wanted;
    for (int number = 2; HasShipNamed(caravan, name); ++number) {
        // Two characters are kept for the space and one digit, and trimming avoids a double space
        // at the cut. If "Aurora" is taken, "Aurora 2" is tried, then "Aurora 3".
        name = Format("{0} {1}", TrimEnd(Left(wanted, MaxShipNameLength - 2)), number);
    }
    return name;
}

PersonPtr PickNamed(const Captain& owner, std::string_view personId, bool inCapital) {
    if (const int index = PersonIndex(owner.manor, personId); index >= 0) return owner.manor[index];
    const int spare = inCapital ? CarFreeIdx(owner, personId) : -1;
    return spare >= 0 ? owner.captains[spare] : nullptr;
}

}  // namespace

IdSet CarReservedIds(const WorldSim& sim, const Captain& owner) {
    IdSet ids;
    for (const CaptainPtr& caravan : Caravans(sim, owner)) {
        for (const CarOp& order : caravan->carOps) {
            if (order.kind == CarOp::Kind::SetCaptain && !order.b.empty()) ids.insert(order.b);
        }
    }
    return ids;
}

int CarFreeIdx(const Captain& owner, std::string_view personId) {
    const int index = PersonIndex(owner.captains, personId);
    // Spare captains stand at the end of the list. Of 5 with 2 spare, places 3 and 4 pass; 0 to 2,
    // and the -1 of an unknown id, give -1.
    return index >= Count(owner.captains) - FreeCaptains(owner) ? index : -1;
}

bool MeansAnyCaptain(std::string_view personId) {
    return personId.empty() || personId == "-";
}

PersonPtr CarPick(const Captain& owner, std::string_view personId, bool inCapital,
                  const IdSet& taken, Refusal& refusal) {
    PersonPtr person;
    if (MeansAnyCaptain(personId)) {
        person = MostSkilled(owner.manor, taken);
        refusal = "There is no free captain in the manor: hire one at the tavern.";
    } else if (taken.contains(personId)) {
        refusal = "This captain is already assigned.";
    } else {
        person = PickNamed(owner, personId, inCapital);
        refusal = "That captain is not available.";
    }
    if (person) refusal.reset();
    return person;
}

void CarCommitPick(Captain& owner, const PersonPtr& person) {
    if (std::erase(owner.manor, person) == 0) std::erase(owner.captains, person);
}

int ManningCost(const Ship& ship) {
    return SailorPrice * MissingCrew(ship);
}

int CrewCost(const WorldSim& sim, const Captain& owner, std::string_view key, int ships) {
    int cost = 0;
    for (const ResEntry& entry : ReserveAt(owner, key)) {
        // Readiness is tested first, so a ship still on the way does not use up the count.
        if (IsReady(sim, entry) && ships-- > 0) cost += ManningCost(*entry.ship);
    }
    return cost;
}

Refusal CannotPayCrew(const Captain& owner, int cost) {
    if (owner.gold >= cost) return std::nullopt;
    return Format("Need {0} gold for crew.", cost);
}

void CarEnlist(Captain& caravan, ResEntry entry, PersonPtr person) {
    Ship& ship = *entry.ship;
    ship.crew += MissingCrew(ship);
    // Done before she is listed; otherwise she would find her own name in `pendingIn` and always
    // get a number.
    ship.name = UnusedShipName(caravan, ship.name);
    entry.cap = std::move(person);
    caravan.pendingIn.push_back(std::move(entry));
}

void CarEnlistReady(const WorldSim& sim, Captain& owner, Captain& caravan, int ships) {
    for (; ships > 0; --ships) {
        // Searched anew each time, since taking a ship shifts the entries. The caller must make
        // sure that there are enough ready ships and captains.
        const int index = FirstReady(sim, owner, caravan.homePort);
        CarEnlist(caravan, TakeFromReserve(owner, caravan.homePort, index),
                  TakeCaptain(sim, owner));
    }
}

void CarJoin(Captain& caravan, ResEntry entry) {
    // Captains match ships by index, with spare ones behind. With 3 ships and 2 captains the list
    // is padded with a null to 3, so the newcomer lands at index 3, as his ship will; a spare
    // already there moves back by one.
    caravan.captains.resize(Max(caravan.captains.size(), caravan.ships.size()));
    caravan.captains.insert(caravan.captains.begin() + Count(caravan.ships), std::move(entry.cap));
    caravan.ships.push_back(std::move(entry.ship));
}

}  // namespace Korvane
