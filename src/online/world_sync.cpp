/*
 * Carries the server's state from the mirror into the simulated world and the player's seat.
 * ApplyTo runs once a frame: it first performs the resets that were asked for, then stops unless
 * the session is welcomed and started, and then applies the fleet report, the ports and the player
 * in that order. The Reset methods mostly just set flags in toForget, because they have no world
 * at hand. TakeNew and the dirty flags keep lines that were already applied from being applied
 * again, and ReplayHolds leaves some of them waiting in the mirror.
 */
#include "online/world_sync.h"

#include "core/maths.h"
#include "core/scope.h"
#include "model/goods.h"
#include "model/provisions.h"
#include "navigation/ports.h"
#include "navigation/seat.h"
#include "online/apply_captain.h"
#include "online/apply_fleet.h"
#include "online/apply_quests.h"
#include "online/mirror.h"
#include "online/session.h"
#include "online/shared_copies.h"
#include "online/switches.h"
#include "quests/quest_state.h"
#include "simulation/core/human_state.h"
#include "simulation/core/oars.h"
#include "simulation/core/port_state.h"
#include "simulation/core/seats.h"
#include "simulation/core/world_sim.h"

#include <limits>

namespace Korvane {
namespace {

// What the fleet's own motion and the map read.
void ApplyReport(RemoteLink& remote, Mirror& mirror, double now) {
    // Without a snapshot time, value_or(now) makes the age zero. With now at 12.5 and a snapshot
    // at 12.3, Age is 0.2 seconds.
    const FleetReport& report = mirror.fleet;
    remote.HasPos = report.snapT.has_value();
    remote.Age = static_cast<float>(now - report.snapT.value_or(now));
    remote.Rate = report.pace.Rate();
    // Reading the flag also clears it, so the position and helm are copied once per change, while
    // Age and Rate are renewed on each call.
    if (std::exchange(mirror.fleetDirty, false)) {
        remote.Pos = report.pos;
        remote.Heading = report.heading;
        remote.Speed = report.speed;
        remote.MaxSpeed = report.helm.topSpeed;
        remote.TargetFrac = report.helm.throttle;
    }
    if (const auto* route = mirror.route.TakeNew()) remote.RoutePts = route->points;
    // This return must come before TakeNew. The visited list then stays new in the mirror and is
    // taken once the replay lets go.
    if (remote.ReplayHolds) return;
    if (const auto* visited = mirror.visited.TakeNew()) {
        remote.Visited = {visited->ids.begin(), visited->ids.end()};
    }
}

// The whole quote is replaced, so goods absent from the new market lose their old rows. If a good
// comes twice, the later row wins.
void ApplyQuotes(ServerQuote& quote, const Wire::Market& market) {
    quote = {.quotePort = market.port};
    for (const Wire::Quote& row : market.quotes) {
        QuotedGood good{.buy = row.buy,
                        .sell = row.sell,
                        .stock = row.stock,
                        .trend = row.trend,
                        .purchasable = row.purchasable};
        if (row.limit) {
            good.limit = row.limit->most;
            good.limitReason = row.limit->reason;
        }
        quote.quotes[row.good] = good;
    }
}

// Online the world raises no needs of its own: the quoted port's are the server's, and they stay
// open until the server says otherwise.
void ApplyWants(WorldSim& sim, const Wire::Market& market) {
    // The port quoted until now loses its needs first, so they do not linger there after the quote
    // moves to another port.
    if (const PortData* before = Port(sim, sim.quote.quotePort)) State(sim, *before).needs.clear();
    const PortData* port = Port(sim, market.port);
    if (!port) return;
    std::vector<PortNeed>& needs = State(sim, *port).needs;
    needs.clear();
    for (const Wire::Want& want : market.wants) {
        const GoodDef* good = Eco::Good(want.good);
        // A good the game does not know, or a quantity below 1, is passed over without dropping
        // the rest of the list.
        if (!good || want.qty < 1) continue;
        needs.push_back(
            {good, std::numeric_limits<double>::infinity(), want.qty, want.urgent, want.qty});
    }
}

void ApplyPorts(WorldSim& sim, Seat& seat, Mirror& mirror) {
    if (const auto* market = mirror.market.TakeNew()) {
        // The wants go first, because ApplyWants finds the previous port through
        // sim.quote.quotePort, which ApplyQuotes overwrites.
        ApplyWants(sim, *market);
        ApplyQuotes(sim.quote, *market);
    }
    if (std::exchange(mirror.portsDirty, false)) {
        sim.ServerLevel = mirror.portLevels;
        if (Remote::PortFlagsFromServer) seat.remote.PortFlags = mirror.portFlags;
    }
    if (const auto* reputation = mirror.reputation.TakeNew()) {
        seat.reputation.server.Apply(*reputation, sim.clock);
        Ports::RefreshAccess(seat);
    }
}

void ApplyDocking(const WorldSim& sim, Seat& seat, const FleetReport& report) {
    const PortData* target = Port(sim, report.dock);
    // Leave and Enter run only when the port changes. Going straight from one port to another runs
    // both, in that order, with Applying set to mark the change as one that comes from the server.
    if (target != seat.Current) {
        const ScopedValue applying(seat.remote.Applying, true);
        if (seat.Current) Ports::Leave(seat);
        if (target) Ports::Enter(seat, *target);
    }
    seat.captain->dockedPort = target ? std::string_view(target->id) : "";
    // In port the captain stands at the dock, whatever position the report gives.
    seat.captain->pos = target ? target->Dock() : report.pos;
}

void LeavePortAndStop(Seat& seat) {
    if (!seat.Current) return;
    const ScopedValue applying(seat.remote.Applying, true);
    Ports::Leave(seat);
    seat.fleet.SetThrottleFrac(0);
    seat.captain->dockedPort.clear();
}

}  // namespace

void WorldSync::ApplyTo(WorldSim& sim, const Session& session, double now) {
    Seat* seat = sim.Player ? SeatOf(sim, *sim.Player) : nullptr;
    if (!seat) return;
    // The first frame has no predecessor and lasts zero seconds. The time is noted even while the
    // session is not ready, so the first frame applied after a wait does not span the whole wait.
    const auto frameSeconds = static_cast<float>(now - lastFrame.value_or(now));
    lastFrame = now;

    // This comes before the session check, so a reset clears the world even while the new
    // connection is still waiting for its welcome.
    ForgetWhatWasReset(sim, *seat);
    // Until the welcome and a snapshot the mirror may still hold what the last connection sent.
    if (!session.welcomed || !session.started) return;
    ApplyReport(seat->remote, mirror, now);
    ApplyPorts(sim, *seat, mirror);
    HumanOf(*seat).nationChosen = true;
    ApplyPlayer(sim, *seat, now, frameSeconds);
}

void WorldSync::ResetKnownSync() {
    if (!Remote::PortDiscDedup) return;
    known = {};
    mirror.known.Clear();
    mirror.visited.Clear();
    toForget.visited = true;
}

void WorldSync::ResetForSignIn() {
    ResetKnownSync();
    toForget.caravans = true;
    toForget.quests = true;
}

void WorldSync::ResetSession() {
    known = {};
    tavFor.clear();
    // The whole set is assigned, which also drops a pending standing flag. Nothing is lost by
    // that, since session resets the server's standing too.
    toForget = {
        .visited = Remote::PortDiscDedup, .caravans = true, .quests = true, .session = true};
}

void WorldSync::ForgetWhatWasReset(WorldSim& sim, Seat& seat) {
    // The flags are taken and cleared in one step, so a reset is carried out once and not again on
    // the next frame.
    const auto due = std::exchange(toForget, {});
    if (due.visited) seat.remote.Visited.clear();
    if (due.caravans) caravans.SyncCars(sim, {});
    if (due.quests) QuestsOf(seat) = {};
    if (due.standing || due.session) seat.reputation.server.Reset();
    if (!due.session) return;
    contacts.Clear(sim);
    // An empty market clears the needs of the quoted port. It must come before the quote is
    // emptied, or that port could no longer be found.
    ApplyWants(sim, {});
    sim.quote = {};
    seat.remote.PortFlags.clear();
    HumanOf(seat).nationChosen = false;
    seat.remote.RoutePts.clear();
    LeavePortAndStop(seat);
}

void WorldSync::ApplyPlayer(WorldSim& sim, Seat& seat, double now, float frameSeconds) {
    Captain& player = *seat.captain;
    const FleetReport& report = mirror.fleet;
    // The switch is tested first, so stubCapsDone stays false until the switch is on. The stub
    // captains are then dismissed once in the life of this object.
    if (Remote::StubCaptainsOff && !std::exchange(stubCapsDone, true)) DismissStubCaptains(player);
    player.seaDays = report.seaDays;
    SetSupplies(player, report.sup);
    sim.clock.totalDays = report.day;

    if (const auto* line = mirror.caravans.TakeNew()) caravans.SyncCars(sim, line->rows);
    ApplyPeople(player, mirror);
    ApplyReserve(player, mirror, report.day);
    // What a replay holds waits in the mirror, and a line that came meanwhile is taken after it.
    if (!seat.remote.ReplayHolds) ApplyCaptain(seat);
    OarTick(sim, player, frameSeconds);  // the server tells the oars' timers only now and then
    ApplyQuests(seat, mirror);

    if (const auto* rows = mirror.contactRows.TakeNew()) contacts.TakeList(sim, *rows, report, now);
    // Glide runs on every applied frame, also when no new contact list came.
    contacts.Glide(now, frameSeconds);

    known.NoteFog(seat, events);
    ApplyTavern(sim, seat);
    if (!seat.remote.ReplayHolds) known.Apply(seat, mirror, events);
    ApplyDocking(sim, seat, report);
}

// The captain as a replay may show another: his nation, purse, fleet, person and standing.
void WorldSync::ApplyCaptain(Seat& seat) {
    Captain& player = *seat.captain;
    const FleetReport& report = mirror.fleet;
    if (!report.helm.nation.empty()) player.culture = report.helm.nation;
    player.gold = SaturateToInt(report.gold);
    ApplyFleet(seat, mirror, events);
    ApplyIdentity(player, mirror);
    ApplyStanding(player, mirror);
}

// Lines that come at sea wait for the next port.
void WorldSync::ApplyTavern(WorldSim& sim, Seat& seat) {
    // The dock is read from the report and not from the captain, whose dockedPort is only brought
    // up to date by ApplyDocking, later in the same frame.
    const bool arrived = tavFor != mirror.fleet.dock;
    if (arrived) tavFor = mirror.fleet.dock;
    const PortData* port = Port(sim, tavFor);
    if (!port) return;
    // Both lines are taken before either result is tested. Joined in one condition, a new tavern
    // would leave the rumors marked as new, and the next frame would fill everything again.
    const bool newTavern = mirror.tavern.TakeNew() != nullptr;
    const bool newRumors = mirror.rumors.TakeNew() != nullptr;
    if (!arrived && !newTavern && !newRumors) return;

    PortState& state = State(sim, *port);
    // On arrival the last tavern line serves even if it is not new. Without any, the defaults
    // replace what the port held before.
    const Wire::Tavern tavern = mirror.tavern ? *mirror.tavern : Wire::Tavern{};
    state.sailors = static_cast<float>(tavern.sailors);
    state.recruits = SharedCopies(tavern.recruits);

    Captain& player = *seat.captain;
    player.quests.clear();
    player.rumors.clear();
    if (!mirror.rumors) return;
    for (const Wire::RumorRow& row : mirror.rumors->rows) {
        player.rumors.push_back({.text = row.text, .day = mirror.fleet.day, .taken = row.taken});
        known.RevealByRumor(seat, row.reveals);
    }
}

}  // namespace Korvane
