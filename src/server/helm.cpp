#include "server/helm.h"

#include "model/game_clock.h"
#include "model/geo_math.h"
#include "navigation/chart.h"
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

// A dangerous voyage out of port is put to him at the pier, planned there as his stores are
// weighed, so that waiting for his word costs him no day at sea.
bool AskedAtThePier(Player& player, const PortData& port) {
    Seat& seat = *player.seat;
    if (!seat.Current || seat.Current == &port || !Ports::Listable(seat, port)) return false;
    const std::optional<PlanOut> plan = PlanFromHere(seat, port);
    if (!plan || plan->refuse || !plan->risky) return false;
    seat.Say(PlanReport(seat, *plan));
    Ask(player,
        {.port = &port, .dock = seat.Current, .from = seat.fleet.Position(), .route = plan->route},
        *plan);
    return true;
}

void Sail(Player& player, const Wire::Sail& order) {
    player.client->riskyVoyage.reset();
    Seat& seat = *player.seat;
    const PortData* port = seat.chart->ports.Find(order.port);
    if (port && !AskedAtThePier(player, *port)) Ports::Sail(seat, *port);
}

void Leave(Player& player, const Wire::Leave&) {
    if (player.seat->Current) Ports::Leave(*player.seat);
}

void GoTo(Player& player, const Wire::GoTo& order) {
    Seat& seat = *player.seat;
    if (order.y < 0 || order.y >= GeoMath::WorldHeight || seat.autopilot.Busy()) return;
    player.client->riskyVoyage.reset();
    seat.autopilot.GoTo({GeoMath::WrapX(order.x), order.y}, [&seat](float km) {
        if (km == Autopilot::NoRoute) return seat.Say("No path.");
        seat.Dest = nullptr;
    });
}

void Stop(Player& player, const Wire::Stop&) {
    player.client->riskyVoyage.reset();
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

void Confirm(Player& player, const Wire::ConfirmWarning& answer) {
    std::optional<RiskyVoyage> voyage = TakeVoyage(player, answer.seq);
    if (!voyage) return;
    // The course begins where it was plotted, and is no good to a fleet that has moved since.
    Seat& seat = *player.seat;
    if (seat.Current != voyage->dock ||
        GeoMath::Km(seat.fleet.Position(), voyage->from) > Ports::enterRadius) {
        return Ports::Sail(seat, *voyage->port);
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
                       .route = seat.fleet.RouteAhead()};
    seat.fleet.CancelRoute();
    seat.fleet.SetThrottleFrac(0);
    Ask(player, std::move(voyage), plan);
}

}  // namespace Korvane::Server
