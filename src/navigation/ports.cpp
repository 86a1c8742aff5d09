// Sailing to a port, entering it and leaving it.
#include "navigation/ports.h"

#include "core/format.h"
#include "core/log.h"
#include "model/captain.h"
#include "model/game_clock.h"
#include "navigation/chart.h"
#include "navigation/port_voyage.h"
#include "navigation/seat.h"

#include <cmath>

namespace Korvane::Ports {
namespace {

// LeaveGuard compares the throttle with this value to tell whether the player has touched it
// during the run out.
constexpr float LeaveFrac = 0.4f;  // the throttle of the run out of a port
// The throttle may drift by this much from LeaveFrac and still count as untouched: 0.43 leaves the
// run out going, 0.5 ends it.
constexpr float HelmTakenBeyond = 0.05f;
// 0.6 of the 60 units of the approach zone, so 36 map units.
constexpr float StandClearDistance = 0.6f * enterRadius;
constexpr std::string_view Plotting = "Plotting a course...";

// A seat with no captain is not an outlaw, and the mark lapses at the very moment of
// `outlawUntil`.
bool IsOutlaw(const Seat& seat) {
    return seat.captain && seat.clock.totalDays < seat.captain->outlawUntil;
}

// Only the port just left can hold the fleet off, and only while ReenterLock is set. LeaveGuard
// forgets that port once the fleet is more than 36 units away.
bool MustStandClear(const Seat& seat, const PortData& port) {
    return ReenterLock && &port == seat.justLeft && Dist(seat, port) <= StandClearDistance;
}

// The whole seconds for which every port still refuses a captain who has just attacked.
int BanSeconds(const Seat& seat) {
    // Rounded up, so that a ban with 0.2 s to run still reads as 1 s, and 0 means that it is over.
    return CeilToInt(seat.reputation.BanLeft(seat.clock));
}

void SayClosed(const Seat& seat, const PortData& port) {
    seat.Say(ClosedNotice(seat, port));
}

// For a fleet in the approach zone.
void EnterIfAdmitted(Seat& seat, const PortData& port) {
    if (IsOutlaw(seat)) {
        seat.Say("You are marked as a pirate: the port of " + port.name + " is closed to you.");
    } else if (!seat.View(port).open) {
        SayClosed(seat, port);
    } else {
        Enter(seat, port);
    }
}

// `lastPort` is replaced before the hooks run, so the voyage is measured from the old port to the
// new one, dock to dock. The first port that a seat enters has no voyage behind it and reports
// only the entry.
void CreditArrival(Seat& seat, const PortData& port) {
    const PortData* previous = std::exchange(seat.lastPort, &port);
    if (previous != nullptr && seat.hooks.voyageMade) {
        seat.hooks.voyageMade(PortReach::DistUnits(previous->Dock(), port.Dock()));
    }
    Log::Info("[Port] entered {0}", port.name);
    if (seat.hooks.portEntered) {
        seat.hooks.portEntered(port);
    }
}

void PutAtDockFacingOut(Seat& seat, const PortData& port) {
    seat.fleet.SetHeading(seat.chart->reach.ExitHeading(port));
    seat.fleet.ResetTrail(port.Dock());
}

// Called when the harbour pilot has finished. A fleet taken out by the lane stays where he left
// it; otherwise it goes back to the dock, facing out. Online it ends there, for the run out is not
// watched on this side.
void TakeOverFromPilot(Seat& seat, const PortData& port, bool byLane) {
    if (byLane) {
        seat.fleet.ResetTrail(seat.fleet.Position());
    } else {
        PutAtDockFacingOut(seat, port);
    }
    if (seat.remote.On) {
        return;
    }
    // A fleet already on autopilot keeps its own throttle. LeaveGuard then drops the `leaveFrom`
    // set below at its next check, since autopilot counts as a hand on the helm.
    if (!seat.fleet.Auto()) {
        seat.fleet.SetThrottleFrac(LeaveFrac);
    }
    seat.leaveFrom = seat.fleet.Position();
}

// Returns whether the harbour pilot takes the fleet out.
bool CastOff(Seat& seat, const PortData& port) {
    // The pilot starts from the dock. The callback keeps references to the seat and the port, so
    // both must outlive his run. With no hook, or one that declines, this gives false and Leave
    // starts the run out itself.
    PutAtDockFacingOut(seat, port);
    const auto after = [&seat, &port](bool byLane) { TakeOverFromPilot(seat, port, byLane); };
    return seat.hooks.pilotOut && seat.hooks.pilotOut(port, after);
}

std::string ClosedQuestion(const Seat& seat, const PortData& port) {
    std::string cause = seat.View(port).closedReason;
    // Strips the final full stops, as the sentence adds its own. A reason that is empty or all
    // stops gives npos, and npos + 1 is 0, so the whole text is erased and the fallback below
    // applies.
    cause.erase(cause.find_last_not_of('.') + 1);
    std::string wait;
    // A running ban takes the place of the port's own reason, because it is the one that can be
    // given in seconds.
    if (const int seconds = BanSeconds(seat); seconds > 0) {
        cause = "you have just attacked";
        wait = Format(" You may enter in {0} s.", seconds);
    } else if (cause.empty()) {
        cause = "the port does not let you in";
    }
    return port.name + " is closed to you: " + cause + "." + wait + "\nSail there anyway?";
}

void SetOut(Seat& seat, const PortData& port) {
    if (seat.Current == &port) {
        seat.Say("You are already in " + port.name + ".");
        return;
    }
    // Noted before Leave, which clears `Current`. Online nothing is cast off here: the order to
    // sail goes out as it is.
    const bool castOff = seat.Current != nullptr && !seat.remote.On;
    if (castOff) {
        Leave(seat);
    }
    if (MustStandClear(seat, port)) {
        seat.Say("First sail away from the port.");
    } else if (seat.remote.On) {
        seat.remote.Send({.kind = HelmOrder::Kind::Sail, .portId = port.id});
        seat.Say(PlottingNotice(seat, port));
    } else if (InZone(seat, port)) {
        EnterIfAdmitted(seat, port);
    } else if (!seat.autopilot.Busy()) {
        seat.Say(PlottingNotice(seat, port));
        PlotVoyage(seat, port, castOff);
    }
}

// Tells the player so, when it is no use even to set out.
bool RefusedAsClosed(const Seat& seat, const PortData& port) {
    // A closed port may still be sailed to from afar, but not from within its zone, where there is
    // no voyage left to make.
    const bool refused = !Listable(seat, port) || (!seat.View(port).open && InZone(seat, port));
    if (refused) {
        SayClosed(seat, port);
    }
    return refused;
}

void CheckArrival(Seat& seat) {
    // The destination is kept while the autopilot steers or is still busy. After that it is taken
    // away before the test, so an arrival is judged once, and a course broken off or ended outside
    // the zone just forgets it.
    if (seat.Dest == nullptr || seat.fleet.Auto() || seat.autopilot.Busy() ||
        seat.Current != nullptr) {
        return;
    }
    const PortData& port = *std::exchange(seat.Dest, nullptr);
    if (seat.fleet.RouteCompleted() && InZone(seat, port)) {
        EnterIfAdmitted(seat, port);
    }
}

void LeaveGuard(Seat& seat) {
    const bool atSea = seat.Current == nullptr;
    if (seat.justLeft != nullptr && atSea && Dist(seat, *seat.justLeft) > StandClearDistance) {
        seat.justLeft = nullptr;
    }
    if (!seat.leaveFrom) {
        return;
    }
    // Autopilot or a changed throttle means that somebody has chosen where to go, so the run ends
    // without touching the speed. Only a fleet left alone to the limit is stopped.
    const bool helmTaken =
        seat.fleet.Auto() || std::abs(seat.fleet.TargetSpeedFrac() - LeaveFrac) > HelmTakenBeyond;
    if (seat.remote.On || !atSea || helmTaken) {
        seat.leaveFrom.reset();
    } else if (PortReach::LeaveLimitReached(*seat.leaveFrom, seat.fleet.Position())) {
        seat.leaveFrom.reset();
        seat.fleet.SetThrottleFrac(0.0f);
        seat.Say("Anchor dropped: choose a course.");
    }
}

void DiscoverPortsInSight(Seat& seat) {
    // Every fleet at sea looks for every port at every tick, and most lie far to the north or
    // south. A distance is never less than its northing by more than its rounding, which the
    // margin covers, so a port passed over here would not have been in sight.
    const float northing = seat.discoverRadius * 1.001f + 1;
    const float y = seat.fleet.Position().y;
    for (const PortData& port : seat.chart->ports.All()) {
        // With a radius of 200 the band is 201.2 units, so a port 210 to the north is passed over
        // without working out its distance.
        if (std::abs(port.dockY - y) > northing) continue;
        if (!seat.View(port).known && Dist(seat, port) <= seat.discoverRadius) {
            Reveal(seat, port);
        }
    }
}

}  // namespace

bool CanEnter(const Seat& seat, const PortData& port) {
    return seat.View(port).open && !IsOutlaw(seat) && InZone(seat, port) &&
           !MustStandClear(seat, port);
}

// Nothing is checked here, so callers ask CanEnter or EnterIfAdmitted first. There is no order to
// enter: online a Sail is sent, which enters at once from the zone. While the mirror applies the
// server's word the fleet docks, but the arrival is not credited again.
void Enter(Seat& seat, const PortData& port) {
    if (seat.remote.SendsOrders()) {
        seat.remote.Send({.kind = HelmOrder::Kind::Sail, .portId = port.id});
        return;
    }
    if (!seat.remote.On) {
        // The hooks run while `Current` still has its old value and before the port is marked as
        // known.
        CreditArrival(seat, port);
    }
    if (DedupDiscovery) {
        // Set directly and not through Reveal, so the search for ports in sight passes this one
        // over later.
        seat.View(port).known = true;
    }
    seat.Current = &port;
    seat.Dest = nullptr;
    seat.autopilot.Cancel();
    seat.fleet.UiTurn = 0.0f;
    seat.fleet.ResetTrail(port.Dock());
    if (seat.hooks.pilotIn) {
        seat.hooks.pilotIn(port);
    }
}

// Away from any port this casts nothing off, but still clears the destination, cancels the
// autopilot and sets the throttle.
void Leave(Seat& seat) {
    if (seat.remote.SendsOrders()) {
        seat.remote.Send({.kind = HelmOrder::Kind::Leave});
        return;
    }
    seat.justLeft = std::exchange(seat.Current, nullptr);
    seat.Dest = nullptr;
    if (seat.hooks.leftPort) {
        seat.hooks.leftPort();
    }
    const bool piloted = seat.justLeft != nullptr && CastOff(seat, *seat.justLeft);
    seat.autopilot.Cancel();
    seat.fleet.SetThrottleFrac(LeaveFrac);
    // A piloted fleet gets its `leaveFrom` in TakeOverFromPilot, once the pilot is done.
    if (!seat.remote.On && !piloted) {
        seat.leaveFrom = seat.fleet.Position();
    }
}

void Sail(Seat& seat, const PortData& port) {
    if (RefusedAsClosed(seat, port)) {
        return;
    }
    if (seat.View(port).open || !seat.remote.On || !AskClosedOn || !seat.notices.ask) {
        SetOut(seat, port);
        return;
    }
    // Access can change while the question stands open, so it is tested again on the answer. The
    // callback refers to the seat and port, which must still exist then.
    seat.notices.ask({port.name, ClosedQuestion(seat, port), "Sail", "Cancel", [&seat, &port] {
                          if (!RefusedAsClosed(seat, port)) {
                              SetOut(seat, port);
                          }
                      }});
}

std::string ClosedNotice(const Seat& seat, const PortData& port) {
    return port.name + ": the port is closed. " + seat.View(port).closedReason;
}

std::string PlottingNotice(const Seat& seat, const PortData& port) {
    if (seat.View(port).open) {
        return std::string(Plotting);
    }
    const int seconds = BanSeconds(seat);
    // Reads "...will not let you in for 12 s." during a ban, and ends at "in." without one.
    return Format("{0} You can sail there, but the port will not let you in{1}", Plotting,
                  seconds > 0 ? Format(" for {0} s.", seconds) : ".");
}

void Update(Seat& seat) {
    // Arrival comes first, so that LeaveGuard sees a fleet that has just docked and ends its run
    // out in the same tick.
    CheckArrival(seat);
    LeaveGuard(seat);
    if (seat.hooks.lookAround) {
        seat.hooks.lookAround(seat.fleet.Position(), seat.discoverRadius);
    }
    if (!seat.remote.On && seat.Current == nullptr) {
        DiscoverPortsInSight(seat);
    }
}

}  // namespace Korvane::Ports
