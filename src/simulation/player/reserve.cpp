/*
 * Keeps ships laid up in capitals and moves them between there and the fleet. `captain.reserve`
 * maps a port's id to a list of entries, each a ship and the day from which it can be had. The
 * operations first find the capital where he lies, then check the entry, slots, cargo or captains
 * they depend on, and move ships last, so a refusal leaves the reserve as it was. Entries are
 * addressed by index, which goes stale as soon as an earlier one is taken out.
 */
#include "simulation/player/reserve.h"

#include "core/format.h"
#include "core/lists.h"
#include "model/gold.h"
#include "model/provisions.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/capitals.h"
#include "simulation/player/fleet_changes.h"
#include "simulation/player/manor.h"
#include "simulation/player/shipyard.h"

#include <algorithm>

namespace Korvane {

namespace {

// Null when he is not where a reserve can be used, with the reason in `refusal`.
const PortData* HereAtReserve(const WorldSim& sim, const Captain& captain, Refusal& refusal) {
    return HereInCapital(sim, captain, refusal, "The reserve is kept in capitals.");
}

// Speaks of ordinary ships only. The callers must let royal ones pass, as they take no slot.
Refusal NoFreeSlot(const Captain& captain, const PortData& capital) {
    if (!ReserveFull(captain, capital.id)) return std::nullopt;
    return Format("All reserve slots are occupied ({0}).", Career::ReserveCap(captain));
}

// Why an entry cannot be had now. `cls` is the class that the player saw there, if he names one.
Refusal Unavailable(const WorldSim& sim, const Captain& captain, const PortData& capital, int index,
                    std::optional<std::string_view> cls) {
    const std::vector<ResEntry>& entries = ReserveAt(captain, capital.id);
    // Also the bounds check for `entries[index]` below. With a class given, a list that has
    // shifted still passes if a ship of the same class now stands at the index.
    if (cls ? !ReserveHolds(captain, capital.id, index, *cls) : !HasIndex(entries, index)) {
        return Refusal(ReserveChangedMsg);
    }
    if (!IsReady(sim, entries[index])) return "The ship has not arrived yet.";
    return std::nullopt;
}

Refusal JoinFleet(const WorldSim& sim, Captain& captain, const PortData& capital, int index) {
    // Asked before the ship is taken out, so that a refusal leaves it in the reserve.
    if (Refusal refusal = MakeRoomInFleet(
            sim, captain,
            "The ship needs a captain: hire one at the tavern (he will settle at the manor).")) {
        return refusal;
    }
    captain.ships.push_back(TakeFromReserve(captain, capital.id, index).ship);
    return std::nullopt;
}

}  // namespace

std::vector<ResEntry>& Reserve(Captain& captain, std::string_view key) {
    return captain.reserve[std::string(key)];
}

// An unknown key gets a shared empty list, so callers can loop or count without a null test and no
// entry is added to the map.
const std::vector<ResEntry>& ReserveAt(const Captain& captain, std::string_view key) {
    static const std::vector<ResEntry> none;
    const std::vector<ResEntry>* entries = Find(captain.reserve, key);
    return entries ? *entries : none;
}

// Ready from the moment `arrive` is reached. Ships laid up from the fleet carry 0 and need not
// wait.
bool IsReady(const WorldSim& sim, const ResEntry& entry) {
    return entry.arrive <= Now(sim);
}

int ReserveReady(const WorldSim& sim, const Captain& captain, std::string_view key) {
    return static_cast<int>(std::ranges::count_if(
        ReserveAt(captain, key), [&](const ResEntry& entry) { return IsReady(sim, entry); }));
}

int FirstReady(const WorldSim& sim, const Captain& captain, std::string_view key) {
    return IndexWhere(ReserveAt(captain, key),
                      [&](const ResEntry& entry) { return IsReady(sim, entry); });
}

// Ships still on their way count too, so an order holds its slot before it arrives.
int ReserveUsed(const Captain& captain, std::string_view key) {
    return static_cast<int>(std::ranges::count_if(
        ReserveAt(captain, key), [](const ResEntry& entry) { return !entry.ship->royal; }));
}

// Not an equality test: a list that holds more ships than the cap must also count as full.
bool ReserveFull(const Captain& captain, std::string_view key) {
    return ReserveUsed(captain, key) >= Career::ReserveCap(captain);
}

// Looks into each list, because a key stays in the map after its last ship has been taken.
bool ReserveAny(const Captain& captain) {
    return std::ranges::any_of(captain.reserve,
                               [](const auto& list) { return !list.second.empty(); });
}

// The index is tested first, so any number may be passed in.
bool ReserveHolds(const Captain& captain, std::string_view key, int index, std::string_view cls) {
    const std::vector<ResEntry>& entries = ReserveAt(captain, key);
    return HasIndex(entries, index) && entries[index].ship->cls == cls;
}

void LayUp(Captain& captain, std::string_view key, ShipPtr ship, double arrive) {
    Reserve(captain, key).push_back({.ship = std::move(ship), .arrive = arrive});
}

ResEntry TakeFromReserve(Captain& captain, std::string_view key, int index) {
    return TakeAt(Reserve(captain, key), index);
}

Refusal FleetToReserve(WorldSim& sim, Captain& captain) {
    Refusal refusal;
    const PortData* capital = HereAtReserve(sim, captain, refusal);
    if (!capital) return refusal;
    // Ship 0 is the flagship and the last ship is the one that goes, so there must be at least
    // two.
    if (Count(captain.ships) < 2) return "The flagship stays with you.";
    // A copy of the pointer, which keeps the ship alive after `pop_back`.
    const ShipPtr ship = captain.ships.back();
    // The slots are counted in any case, but a full reserve stops only an ordinary ship.
    if (Refusal full = NoFreeSlot(captain, *capital); full && !ship->royal) return full;
    if (!CargoFitsWithout(captain, *ship)) return "First unload the hold.";

    // Called while the ship is still in the fleet.
    ProvShipLeaves(captain, *ship);
    captain.ships.pop_back();
    // Has to follow `pop_back`: three ships have two hired captains, and only when two ships are
    // left is the second of them spare.
    ReleaseSpareCaptain(captain);
    LayUp(captain, capital->id, ship);
    return std::nullopt;
}

Refusal ReserveToFleet(WorldSim& sim, Captain& captain) {
    Refusal refusal;
    const PortData* capital = HereAtReserve(sim, captain, refusal);
    if (!capital) return refusal;
    const int index = FirstReady(sim, captain, capital->id);
    if (index < 0) return Refusal(NoReadyShipsMsg);
    return JoinFleet(sim, captain, *capital, index);
}

Refusal ReserveToFleetAt(WorldSim& sim, Captain& captain, int index, std::string_view cls) {
    Refusal refusal;
    const PortData* capital = HereAtReserve(sim, captain, refusal);
    if (!capital) return refusal;
    if (Refusal gone = Unavailable(sim, captain, *capital, index, cls)) return gone;
    return JoinFleet(sim, captain, *capital, index);
}

Refusal ReserveSwapAt(WorldSim& sim, Captain& captain, int index, int shipIdx,
                      std::string_view cls) {
    Refusal refusal;
    const PortData* capital = HereAtReserve(sim, captain, refusal);
    if (!capital) return refusal;
    if (Refusal gone = Unavailable(sim, captain, *capital, index, cls)) return gone;
    if (!HasIndex(captain.ships, shipIdx)) return Refusal(NoSuchShipMsg);
    // The list is known to exist by now, so `Reserve` adds nothing and the reference stays good.
    ResEntry& entry = Reserve(captain, capital->id)[index];
    const Ship& leaving = *captain.ships[shipIdx];
    // Only a royal ship coming out for an ordinary one going in takes a new slot. Any other
    // exchange leaves the count alone or lowers it, and so is allowed in a full reserve.
    const bool needsSlot = entry.ship->royal && !leaving.royal;
    if (Refusal full = NoFreeSlot(captain, *capital); full && needsSlot) return full;
    if (Refusal laden = CargoFitsAfterSwap(captain, leaving, *entry.ship)) return laden;

    // The right side is worked out first: the entry's ship joins the fleet, and the one it
    // replaces then takes over the entry.
    entry = {.ship = SwapFleetShip(sim, captain, *capital, shipIdx, entry.ship)};
    return std::nullopt;
}

Refusal SellReserveShip(WorldSim& sim, Captain& captain, int index) {
    Refusal refusal;
    const PortData* capital = HereAtReserve(sim, captain, refusal);
    if (!capital) return refusal;
    // No class is named here, so only the index and the arrival are checked.
    if (Refusal gone = Unavailable(sim, captain, *capital, index, std::nullopt)) return gone;
    if (ReserveAt(captain, capital->id)[index].ship->royal) return "A royal ship cannot be sold.";

    // The entry leaves the list in the same step that pays for it, so it cannot be sold twice.
    AddGold(captain.gold, ShipSellPrice(*TakeFromReserve(captain, capital->id, index).ship));
    return std::nullopt;
}

}  // namespace Korvane
