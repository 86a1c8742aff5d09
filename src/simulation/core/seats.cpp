/*
 * Gives human captains their seats in the world and takes them away again. Seating creates the
 * seat, indexes it by the captain's address, lists the captain, and then connects the hooks
 * through which navigation events reach the simulation's rules. Removal drops the seat and its
 * index entry at once but leaves the captain in `removeQ`, which seating checks in case he returns
 * first.
 */
#include "simulation/core/seats.h"

#include "navigation/seat.h"
#include "simulation/core/experience.h"
#include "simulation/core/human_state.h"
#include "simulation/core/startup.h"
#include "simulation/core/upkeep.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/voyage_experience.h"
#include "simulation/shipping/trade_reach.h"

namespace Korvane {

namespace {

constexpr int StartingGold = 6000;
constexpr float StartingOfficerSkill = 0.5f;

void AddShip(Captain& captain, std::string cls, std::string name, int crew) {
    captain.ships.push_back(
        std::make_shared<Ship>(Ship{.cls = std::move(cls), .name = std::move(name), .crew = crew}));
}

void AddShipCaptain(WorldSim& sim, Captain& captain, std::string name) {
    auto person = std::make_shared<Person>(Person{
        .id = NextId(sim, "pc"), .name = std::move(name), .kind = "captain", .role = "captain"});
    person->SetSkill(StartingOfficerSkill);
    captain.captains.push_back(std::move(person));
}

// The world owns the seat, so both outlive the hooks.
void ConnectHooks(WorldSim& sim, Seat& seat) {
    // These hooks capture the seat and not its captain, so each call acts on the captain the seat
    // holds at that moment.
    seat.hooks.portEntered = [&sim, &seat](const PortData& port) {
        PayDues(sim, *seat.captain, port);
        OnPortVisited(sim, *seat.captain, port);
    };
    seat.hooks.explorationFame = [&sim, &seat](int fame, const std::string& reason) {
        AddFame(sim, *seat.captain, FameKind::Explore, fame, reason);
    };
    seat.hooks.voyageMade = [&sim, &seat](float units) { OnVoyage(sim, *seat.captain, units); };
    seat.hooks.supplyReach = [&seat] { return SupplyReach(*seat.captain); };
}

// When no port is found for `dockedPort`, both port pointers are null and the trail starts at the
// captain's own position. Otherwise it starts at the port's dock.
void PlaceFleet(const WorldSim& sim, Seat& seat) {
    const PortData* port = Port(sim, seat.captain->dockedPort);
    seat.Current = port;
    seat.lastPort = port;
    seat.fleet.ResetTrail(port ? port->Dock() : seat.captain->pos);
    seat.fleet.SetShips(Count(seat.captain->ships));
}

}  // namespace

HumanState& HumanOf(Seat& seat) {
    return Seat::Own(seat.human);
}

CaptainPtr NewPlayerCaptain(WorldSim& sim) {
    auto captain = std::make_shared<Captain>();
    captain->id = NextId(sim, "player");
    captain->name = "You";
    captain->culture = "portuguese";
    captain->gold = StartingGold;
    // Without a capital for this culture, `pos` keeps its default.
    if (const PortData* capital = CapitalOf(sim, captain->culture)) {
        captain->pos = capital->Dock();
    }
    AddShip(*captain, "carrack", "Esperança", 60);
    AddShip(*captain, "caravel", "Santa Clara", 22);
    AddShip(*captain, "caravel", "Fortuna", 22);
    AddShipCaptain(sim, *captain, "Pedro Carvalho");
    AddShipCaptain(sim, *captain, "Tomé Pereira");
    return captain;
}

Seat& AddSeat(WorldSim& sim, CaptainPtr captain) {
    // The list holds shared pointers, so this reference survives later growth of the list.
    Seat& seat = *sim.seats.emplace_back(std::make_shared<Seat>(sim.chart, sim.clock, captain));
    // The key is a raw address. The seat shares ownership of the captain, which keeps the key
    // valid until RemoveSeat erases it.
    sim.seatOfCaptain[captain.get()] = &seat;
    // He may be back before the tick has removed him.
    if (std::erase(sim.removeQ, captain) == 0) {
        // Reached when no removal was pending. In the other case he is still in `Captains`, and
        // adding him would list him twice. The move comes after the last use of `captain`.
        sim.Captains.push_back(std::move(captain));
    }
    ConnectHooks(sim, seat);
    PlaceFleet(sim, seat);
    return seat;
}

Seat& SeatPlayer(WorldSim& sim) {
    sim.Player = NewPlayerCaptain(sim);
    return AddSeat(sim, sim.Player);
}

void RemoveSeat(WorldSim& sim, const Seat& seat) {
    if (sim.Player == seat.captain) {
        sim.Player.reset();
    }
    sim.seatOfCaptain.erase(seat.captain.get());
    // The queue's own pointer keeps the captain alive once his seat is gone.
    sim.removeQ.push_back(seat.captain);
    // Must come last: it can destroy the object that `seat` refers to, and the steps above still
    // read `seat.captain`. The seat is matched by address.
    std::erase_if(sim.seats, [gone = &seat](const auto& other) { return other.get() == gone; });
}

Seat* SeatOf(const WorldSim& sim, const Captain& captain) {
    return ValueOr(sim.seatOfCaptain, &captain);
}

void Notify(const WorldSim& sim, const Captain& captain, const std::string& text) {
    if (const Seat* seat = SeatOf(sim, captain)) {
        seat->Say(text);
    }
}

}  // namespace Korvane
