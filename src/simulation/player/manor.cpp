/*
 * Moves hired captains between the fleet and the manor. The fleet's list has no gaps and its order
 * matters: the captain at index i commands ship i + 1, as the player himself commands the
 * flagship, and those past the last ship are spare. Captains reserved for a queued caravan order
 * stay in the manor but are passed over when one is picked. Moves between the two lists leave the
 * total of hired captains as it was, so only hiring has to ask ManorFull.
 */
#include "simulation/player/manor.h"

#include "core/format.h"
#include "core/lists.h"
#include "simulation/core/trade.h"
#include "simulation/player/capitals.h"
#include "simulation/player/caravan.h"
#include "simulation/player/caravan_manning.h"

#include <utility>

namespace Korvane {

namespace {

constexpr std::string_view NoManorMsg = "Captains live at the manor in the capital.";
constexpr int MostFleetCaptains = Captain::FleetLimit - 1;

// Captains come aboard and go ashore by the admiralty of the capital's palace.
Refusal WhyNoAdmiralty(const WorldSim& sim, const Captain& captain) {
    if (Refusal refusal; !HereInCapital(sim, captain, refusal, NoManorMsg)) return refusal;
    return AdmiraltyShut(captain);
}

Refusal AssignFromManor(Captain& captain, int slot, int manorIdx) {
    // A captain already in that slot changes places with the newcomer and goes to the manor.
    if (HasIndex(captain.captains, slot)) {
        std::swap(captain.captains[slot], captain.manor[manorIdx]);
    } else if (slot == Count(captain.captains) && slot < MostFleetCaptains) {
        captain.captains.push_back(TakeAt(captain.manor, manorIdx));
    } else {
        return "This ship cannot take a captain now.";
    }
    return std::nullopt;
}

}  // namespace

int TotalCaptains(const WorldSim& sim, const Captain& captain) {
    // Captains away with a caravan, or waiting to join one, still take up a place at the manor.
    int total = Count(captain.captains) + Count(captain.manor);
    for (const CaptainPtr& caravan : Caravans(sim, captain)) {
        for (const PersonPtr& person : caravan->captains) {
            if (person) ++total;
        }
        for (const ResEntry& incoming : caravan->pendingIn) {
            if (incoming.cap) ++total;
        }
    }
    return total;
}

int FreeCaptains(const Captain& captain) {
    // The flagship needs no captain, hence the 1: 3 captains with 3 ships leave one spare. Below
    // 0, escorts lack captains.
    return Count(captain.captains) - Count(captain.ships) + 1;
}

Refusal ManorFull(const WorldSim& sim, const Captain& captain) {
    const int hired = TotalCaptains(sim, captain);
    const int places = Career::ManorCap(captain);
    if (hired < places) return std::nullopt;
    return Format("The manor is overcrowded: captains {0}/{1}. Raise your rank.", hired, places);
}

int PersonIndex(const std::vector<PersonPtr>& persons, std::string_view id) {
    return IndexWhere(persons,
                      [id](const PersonPtr& person) { return person && person->id == id; });
}

PersonPtr MostSkilled(const std::vector<PersonPtr>& persons, const IdSet& excluded) {
    PersonPtr best;
    for (const PersonPtr& person : persons) {
        if (!person || excluded.contains(person->id)) continue;
        // On equal skill the earlier one in the list is kept.
        if (!best || person->skill() > best->skill()) best = person;
    }
    return best;
}

PersonPtr TakeCaptain(const WorldSim& sim, Captain& captain) {
    // Null when the manor is empty or all its captains are reserved, so callers must test the
    // result.
    const PersonPtr best = MostSkilled(captain.manor, CarReservedIds(sim, captain));
    std::erase(captain.manor, best);
    return best;
}

void SendToManor(Captain& captain, PersonPtr person) {
    if (person) captain.manor.push_back(std::move(person));
}

Refusal CaptainToFleet(WorldSim& sim, Captain& captain) {
    if (Refusal refusal = WhyNoAdmiralty(sim, captain)) return refusal;
    if (Count(captain.captains) >= MostFleetCaptains) {
        return "No more than 4 extra captains in the fleet.";
    }
    PersonPtr person = TakeCaptain(sim, captain);
    if (!person) return "There are no free captains in the manor.";
    captain.captains.push_back(std::move(person));
    return std::nullopt;
}

Refusal CaptainToManor(WorldSim& sim, Captain& captain) {
    if (Refusal refusal = WhyNoAdmiralty(sim, captain)) return refusal;
    if (!ReleaseSpareCaptain(captain)) return "All fleet captains are commanding ships.";
    return std::nullopt;
}

bool ReleaseSpareCaptain(Captain& captain) {
    if (captain.captains.empty() || FreeCaptains(captain) < 1) return false;
    // The last in the list is the spare one: with 3 ships, indexes 0 and 1 command the escorts and
    // index 2 may go. Taking another would shift the rest to different ships.
    SendToManor(captain, captain.captains.back());
    captain.captains.pop_back();
    return true;
}

Refusal AssignCaptain(WorldSim& sim, Captain& captain, int shipIdx, std::string_view personId) {
    if (Refusal refusal; !Here(sim, captain, refusal)) return refusal;
    if (shipIdx == 0 || !HasIndex(captain.ships, shipIdx)) {
        return "Pick an escort ship (you command the flagship yourself).";
    }
    if (personId.empty()) return "Pick a captain.";
    // Asked before either list is searched, so a reserved captain cannot be moved by naming him.
    if (CarReservedIds(sim, captain).contains(personId)) {
        return "That captain is reserved for a queued caravan order.";
    }
    const int slot = shipIdx - 1;
    if (const int fleetIdx = PersonIndex(captain.captains, personId); fleetIdx >= 0) {
        // A fleet captain can only trade places with another. Moving him to an empty slot would
        // leave his own without one.
        if (!HasIndex(captain.captains, slot)) return "This ship has no captain slot yet.";
        std::swap(captain.captains[slot], captain.captains[fleetIdx]);
        return std::nullopt;
    }
    const int manorIdx = PersonIndex(captain.manor, personId);
    if (manorIdx < 0) return "That captain is not in your service.";
    return AssignFromManor(captain, slot, manorIdx);
}

}  // namespace Korvane
