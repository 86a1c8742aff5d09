/*
 * Brings the player's ships, people, reserve, orders and decorations into line with the mirror.
 * The ship list is replaced whole, so decorations are first carried over from the old ships, and
 * the separate decoration rows are then laid on top. Reserve and orders share one map and are told
 * apart by the first character of the key, so each line clears and refills only its own half.
 */
#include "online/apply_fleet.h"

#include "core/maths.h"
#include "model/game_clock.h"
#include "model/provisions.h"
#include "navigation/seat.h"
#include "online/link_events.h"
#include "online/mirror.h"
#include "online/shared_copies.h"
#include "online/switches.h"

#include <algorithm>

namespace Korvane {
namespace {

// In Captain::reserve, this and a port's id is the key of the orders at its yard.
constexpr char OrdersMark = '@';

// Goes on from the iterator that erase returns, because the one to the removed entry is no longer
// valid.
template <class Map, class Test>
void EraseKeys(Map& map, Test matches) {
    for (auto entry = map.begin(); entry != map.end();) {
        entry = matches(entry->first) ? map.erase(entry) : std::next(entry);
    }
}

// A person who stays keeps his record, so that whoever holds it sees the change.
void SyncCaps(std::vector<PersonPtr>& people, const std::vector<Person>& told) {
    // The new list is built aside, since the search still needs the old one. Its order is that of
    // `told`, and whoever is not named there drops out at the final move.
    std::vector<PersonPtr> next;
    for (const Person& person : told) {
        // An empty id matches nobody, so such a person gets a fresh record each time.
        const auto old = std::ranges::find_if(people, [&](const PersonPtr& held) {
            return held && !held->id.empty() && held->id == person.id;
        });
        next.push_back(old == people.end() ? std::make_shared<Person>() : *old);
        *next.back() = person;
    }
    people = std::move(next);
}

void ApplyCandidates(Captain& player, const Wire::Candidates& line) {
    // The bar closes the port's name, so clearing "rome|" removes "rome|3" but not "romeo|3".
    // Candidates of other ports stay.
    const std::string prefix = line.port + '|';
    player.tavCost = line.refreshCost;
    EraseKeys(player.tavCand, [&](const std::string& key) { return key.starts_with(prefix); });
    for (const Wire::Candidate& candidate : line.rows) {
        player.tavCand[prefix + candidate.key] = std::make_shared<Person>(candidate.person);
    }
}

// Arrival is a game day, or 0 when no days are left: today 120.5 with 4 days gives 124.5, with 0
// days gives 0.
ResEntry Awaited(Ship ship, double today, double days) {
    return {.ship = std::make_shared<Ship>(std::move(ship)), .arrive = days > 0 ? today + days : 0};
}

// The state line carries no decorations, so new ships inherit those of the old.
void KeepDecorations(Captain& player, const std::vector<ShipPtr>& oldShips,
                     const LinkEvents& events) {
    if (Remote::DecoKeep) {
        for (const ShipPtr& ship : player.ships) {
            // Undecorated old ships are passed over, so of two with the same name and class the
            // decorated one is found.
            const auto old = std::ranges::find_if(oldShips, [&](const ShipPtr& other) {
                return other->name == ship->name && other->cls == ship->cls &&
                       !Wire::DecoEmpty(*other);
            });
            if (old != oldShips.end()) Wire::DecoSet(*ship, Wire::DecoOf(**old));
        }
        events.restoreDecorations(player);
    }
    // The front ship gets a second chance by class alone, which also covers one that was renamed.
    // This runs with DecoKeep off too, and only fills a flagship that is still bare after the
    // steps above.
    if (oldShips.empty() || player.ships.empty()) return;
    Ship& flagship = *player.ships.front();
    if (flagship.cls == oldShips.front()->cls && Wire::DecoEmpty(flagship)) {
        Wire::DecoSet(flagship, Wire::DecoOf(*oldShips.front()));
    }
}

void ApplyState(Seat& seat, const Wire::State& state, const LinkEvents& events) {
    Captain& player = *seat.captain;
    // The line tells the whole hold, so a good that it no longer lists must vanish.
    player.cargo.clear();
    for (const auto& [good, quantity] : state.cargo) {
        player.cargo[good] = quantity;
    }
    // The exchange keeps the old ships alive until KeepDecorations has read them.
    const auto oldShips = std::exchange(player.ships, SharedCopies(state.ships));
    KeepDecorations(player, oldShips, events);
    player.wrecks = SharedCopies(state.wrecks);
    if (state.provisions && ProvModel) player.prov = state.provisions->held;
    // The seat's fleet is given at least one ship, even when the list is empty.
    if (Remote::FleetShipsSync) seat.fleet.SetShips(Max(Count(player.ships), 1));
}

}  // namespace

void DismissStubCaptains(Captain& player) {
    std::erase_if(player.captains, [](const PersonPtr& person) {
        return person && (person->id == "pc1" || person->id == "pc2");
    });
}

void ApplyPeople(Captain& player, Mirror& mirror) {
    // The line is taken before the switch is tested, so with CapsFromServer off it is fetched and
    // then ignored.
    if (const auto* hired = mirror.captains.TakeNew(); hired && Remote::CapsFromServer) {
        SyncCaps(player.captains, hired->fleet);
        SyncCaps(player.manor, hired->manor);
    }
    if (const auto* candidates = mirror.candidates.TakeNew()) ApplyCandidates(player, *candidates);
}

void ApplyReserve(Captain& player, Mirror& mirror, double today) {
    const auto isOrders = [](const std::string& key) { return key.starts_with(OrdersMark); };
    if (const auto* reserve = mirror.reserve.TakeNew()) {
        // Ships are appended below, so the old entries have to go first or they would be doubled.
        // Keys with the orders' mark are spared.
        EraseKeys(player.reserve, std::not_fn(isOrders));
        for (const Wire::ReserveRow& row : reserve->rows) {
            const Ship ship{.cls = row.cls, .name = row.name, .royal = row.royal};
            player.reserve[row.port].push_back(Awaited(ship, today, row.daysAway));
        }
    }
    if (const auto* orders = mirror.orders.TakeNew()) {
        EraseKeys(player.reserve, isOrders);
        for (const Wire::OrderRow& row : orders->rows) {
            // Turns calendar days into game days and keeps the fraction: were the multiplier 2, 5
            // calendar days would make 2.5 game days.
            const double days = static_cast<double>(row.calendarDaysLeft) / GameClock::CalendarMul;
            player.reserve[OrdersMark + row.port].push_back(
                Awaited({.cls = row.cls, .name = row.name}, today, days));
        }
    }
}

void ApplyFleet(Seat& seat, Mirror& mirror, const LinkEvents& events) {
    const Wire::State* state = mirror.state.TakeNew();
    // Decoration rows can come without a state line and are then applied to the ships already
    // held.
    if (!state && mirror.decoRows.empty()) return;
    if (state) ApplyState(seat, *state, events);

    const std::vector<ShipPtr>& ships = seat.captain->ships;
    // Taken after the state, so that row.ship counts in the new list. The exchange empties the
    // queue, and a row whose index is out of range is dropped, not kept for later.
    for (const Wire::Decoration& row : std::exchange(mirror.decoRows, {})) {
        if (!HasIndex(ships, row.ship)) continue;
        Wire::DecoSet(*ships[row.ship], row.record);
        events.decorated(*ships[row.ship]);
    }
    if (!ships.empty()) events.flagshipSeen(*ships.front());
}

}  // namespace Korvane
