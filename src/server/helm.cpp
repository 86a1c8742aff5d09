#include "server/helm.h"

#include "model/game_clock.h"
#include "model/geo_math.h"
#include "navigation/chart.h"
#include "navigation/pier_plan.h"
#include "navigation/port_voyage.h"
#include "navigation/ports.h"
#include "navigation/sea_routes.h"
#include "navigation/seat.h"
#include "protocol/command_lines.h"
#include "protocol/notice_lines.h"
#include "server/line_handlers.h"
#include "server/player.h"

namespace Korvane::Server {
namespace {

void Ask(Player& player, RiskyVoyage voyage, const PlanOut& plan) {
    const Seat& seat = *player.seat;
    voyage.seq = std::to_string(++player.client->warnings);
    const std::string waves = SeaRoutes::Meters(plan.maxRatio, SeaRoutes::ProfileOf(*seat.captain));
    player.Send(Wire::Warning{.seq = voyage.seq,
                              .kind = std::string(Wire::Warning::Waves),
                              .text = std::string(SeaRoutes::MonthName(seat.clock.Now().month)),
                              .detail = "of up to " + waves});
    player.client->riskyVoyage = std::move(voyage);
}

// A voyage out of port to another, outside the approach of the one he lies in. Those that the
// ports refuse, and those that need no course, take the usual way.
bool PlannedFromThePier(const Seat& seat, const PortData& port) {
    return seat.Current && seat.Current != &port && Ports::Listable(seat, port) &&
           !Ports::InZone(seat, port) && PlansForTheSeason(seat);
}

// A voyage out of port is planned while the fleet lies at the pier, on the route workers like any
// other, so that the world goes on meanwhile and the plan can be weighed before he casts off.
void PlanAtThePier(Player& player, const PortData& port) {
    Seat& seat = *player.seat;
    seat.Say(Ports::PlottingNotice(seat, port));
    player.client->pierPlanner.Plan(seat, port);
}

// A voyage for which no course is found, or whose plan is refused, is told to him and goes no
// further; a dangerous one waits for his word. Neither leaves him outside the port, nor costs him
// a day at sea. A safe one sails by the course that was planned.
void SettleAtThePier(Player& player, PierPlan made) {
    Seat& seat = *player.seat;
    TellOfPlan(seat, made.plan);
    if (!made.plan || made.plan->refuse) return;
    if (made.plan->risky) {
        return Ask(player,
                   {.port = made.port,
                    .dock = made.dock,
                    .from = seat.fleet.Position(),
                    .route = std::move(made.plan->route),
                    .basis = std::move(made.basis)},
                   *made.plan);
    }
    SailBy(seat, *made.port, std::move(made.plan->route));
}

// Whatever was being planned or asked is given up.
void ForgetVoyage(Player& player) {
    player.client->riskyVoyage.reset();
    player.client->pierPlanner.Drop();
}

void SetOut(Player& player, const PortData& port) {
    if (PlannedFromThePier(*player.seat, port)) return PlanAtThePier(player, port);
    Ports::Sail(*player.seat, port);
}

// A voyage planned again goes out by the door that his order took, but for one thing: he chose
// the port while it let him in, and his game asks him before it sends him to one that does not. A
// port that has closed to him since is told to him as a refusal, and he may choose again.
void SetOutAgain(Player& player, const PortData& port, const PlanBasis& asked) {
    Seat& seat = *player.seat;
    const bool closedSince = asked.calls.at(port.index) && !seat.View(port).open;
    if (closedSince) return seat.Say(Ports::ClosedNotice(seat, port));
    SetOut(player, port);
}

void Sail(Player& player, const Wire::Sail& order) {
    ForgetVoyage(player);
    if (const PortData* port = player.seat->chart->ports.Find(order.port)) SetOut(player, *port);
}

void Leave(Player& player, const Wire::Leave&) {
    player.client->pierPlanner.Drop();
    if (player.seat->Current) Ports::Leave(*player.seat);
}

void GoTo(Player& player, const Wire::GoTo& order) {
    Seat& seat = *player.seat;
    if (order.y < 0 || order.y >= GeoMath::WorldHeight) return;
    player.client->pierPlanner.Drop();
    if (seat.autopilot.Busy()) return;
    player.client->riskyVoyage.reset();
    seat.autopilot.GoTo({GeoMath::WrapX(order.x), order.y}, [&seat](float km) {
        if (km == Autopilot::NoRoute) return seat.Say("No path.");
        seat.Dest = nullptr;
    });
}

void Stop(Player& player, const Wire::Stop&) {
    ForgetVoyage(player);
    player.seat->autopilot.Cancel();
}

// The client sends full sail by itself once it is on a route, so stepping must keep the route.
void SetSail(Player& player, const Wire::SailMode& order) {
    if (player.seat->Current || order.mode < 0 || order.mode > Fleet::FullSail) return;
    Fleet& fleet = player.seat->fleet;
    fleet.StepMode(order.mode - fleet.ShownMode());
}

void SetThrottle(Player& player, const Wire::Throttle& order) {
    if (!player.seat->Current) player.seat->fleet.SetThrottleFrac(order.fraction);
}

void Turn(Player& player, const Wire::Turn& order) {
    if (!player.seat->Current) player.seat->fleet.UiTurn = Clamp(order.amount, -1, 1);
}

std::optional<RiskyVoyage> TakeVoyage(Player& player, std::string_view seq) {
    std::optional<RiskyVoyage>& asked = player.client->riskyVoyage;
    return asked && asked->seq == seq ? std::exchange(asked, std::nullopt) : std::nullopt;
}

// His word holds for the course that he was asked about: one plotted where the fleet still lies,
// on the terms that it was planned on, however long he read. Otherwise the voyage is planned
// again, and he may be asked again.
void Confirm(Player& player, const Wire::ConfirmWarning& answer) {
    std::optional<RiskyVoyage> voyage = TakeVoyage(player, answer.seq);
    if (!voyage) return;
    Seat& seat = *player.seat;
    const bool moved = seat.Current != voyage->dock ||
                       GeoMath::Km(seat.fleet.Position(), voyage->from) > Ports::enterRadius;
    if (moved || PlanBasisOf(seat) != voyage->basis) {
        return SetOutAgain(player, *voyage->port, voyage->basis);
    }
    SailBy(seat, *voyage->port, std::move(voyage->route));
}

void Decline(Player& player, const Wire::CancelWarning& answer) {
    TakeVoyage(player, answer.seq);
}

}  // namespace

bool ObeyHelm(Player& player, const Wire::Fields& line) {
    if (player.captain->inBattle) return false;
    return HandleLine(player, line, Sail, Leave, GoTo, Stop, SetSail, SetThrottle, Turn, Confirm,
                      Decline);
}

void AskBeforeRisking(Player& player, const PlanOut& plan) {
    if (!player.client) return;
    Seat& seat = *player.seat;
    RiskyVoyage voyage{.port = std::exchange(seat.Dest, nullptr),
                       .from = seat.fleet.Position(),
                       .route = seat.fleet.RouteAhead(),
                       .basis = PlanBasisOf(seat)};
    seat.fleet.CancelRoute();
    seat.fleet.SetThrottleFrac(0);
    Ask(player, std::move(voyage), plan);
}

void TakePierPlan(Player& player) {
    if (!player.client || !player.seat) return;
    std::optional<PierPlan> made = player.client->pierPlanner.Take();
    // A plan made for a fleet that has since left is no use to it, and one made on terms that have
    // changed since is made again.
    if (!made || player.seat->Current != made->dock) return;
    if (PlanBasisOf(*player.seat) != made->basis) {
        return SetOutAgain(player, *made->port, made->basis);
    }
    SettleAtThePier(player, std::move(*made));
}

}  // namespace Korvane::Server
