/*
 * Sets up a simulation on a manual clock with inline task pools, so that a test decides when time
 * passes and planning needs no other thread. Captains are added and placed directly, then Run
 * advances the clock and the world together. What a seat is told gathers in `notices` until
 * TakeNotices empties it.
 */
#include "support/test_world.h"

#include "core/tasks.h"
#include "simulation/core/seats.h"
#include "simulation/core/startup.h"
#include "simulation/core/tick.h"
#include "simulation/shipping/shipping_state.h"
#include "support/fleets.h"

#include <stdexcept>

namespace Korvane {

TestWorld::TestWorld(int seed, ChartPtr chart) : sim(std::move(chart), seed) {
    sim.clock.real = &realTime;
    sim.shipping->tasks = &TaskPool::Inline();
}

Seat& TestWorld::AddHuman(std::string_view nation) {
    Seat& seat = AddSeat(sim, NewPlayerCaptain(sim));
    seat.autopilot.pool = &TaskPool::Inline();
    if (const Refusal refusal = StartAs(sim, seat, nation)) {
        throw std::invalid_argument(*refusal);
    }
    // The callbacks keep this reference. Entries of a std::map stay where they are when others are
    // added, and TakeNotices empties the list without erasing its entry.
    std::vector<std::string>& heard = notices[&seat];
    seat.notices.toast = [&heard](std::string_view text) { heard.emplace_back(text); };
    seat.notices.popup = [&heard](std::string_view title, std::string_view body) {
        heard.push_back(std::string(title) + ": " + std::string(body));
    };
    return seat;
}

CaptainPtr TestWorld::AddTrader(std::string_view portId) {
    auto trader = std::make_shared<Captain>();
    trader->id = NextId(sim, "bot");
    trader->name = "Trader";
    trader->culture = "portuguese";
    trader->isBot = true;
    trader->botTier = 2;
    trader->ships.push_back(ShipOfClass("fluyt"));
    Dock(*trader, portId);
    sim.Captains.push_back(trader);
    return trader;
}

void TestWorld::Dock(Captain& captain, std::string_view portId) {
    const PortData& port = PortOf(portId);
    captain.dockedPort = port.id;
    captain.pos = port.Dock();
    // A trader has no seat, so the port and position above are enough for him. For a seat, its
    // current port and trail must follow, or they would still tell of the old place.
    if (Seat* seat = SeatOf(sim, captain)) {
        seat->Current = &port;
        seat->fleet.ResetTrail(captain.pos);
    }
}

void TestWorld::PutToSea(Seat& seat, Vec2 position) {
    seat.captain->dockedPort.clear();
    seat.captain->pos = position;
    seat.Current = nullptr;
    seat.fleet.ResetTrail(position);
}

void TestWorld::Run(double seconds, float step) {
    // Set without calling Init, so the world keeps to the fleets the test gave it.
    sim.inited = true;
    // Rounds to whole steps: 10 seconds in steps of 3 make three steps, thus 9 seconds. The clock
    // moves first, so each update sees the new time.
    for (int steps = RoundToInt(seconds / step); steps > 0; --steps) {
        realTime.Advance(step);
        Update(sim, step);
    }
}

void TestWorld::RunDays(double gameDays, float step) {
    Run(gameDays * sim.clock.dayLengthSec, step);
}

std::vector<std::string> TestWorld::TakeNotices(const Seat& seat) {
    return std::exchange(notices[&seat], {});
}

const PortData& TestWorld::PortOf(std::string_view id) const {
    return sim.ports.at(PortIndex(sim, id));
}

const GoodDef& TestWorld::GoodOf(std::string_view id) {
    const GoodDef* good = Eco::Good(id);
    if (!good) {
        throw std::invalid_argument("No good " + std::string(id));
    }
    return *good;
}

}  // namespace Korvane
