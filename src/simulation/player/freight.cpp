/*
 * Prices and sends ships to the reserve of the capital nearest to the port's dock. Each function
 * looks that capital up again from the port, so the check, the price and the delivery agree on it.
 * A purchase makes all its checks before it takes gold, then launches the ship and lays her up
 * with an arrival date.
 */
#include "simulation/player/freight.h"

#include "core/format.h"
#include "simulation/core/distance.h"
#include "simulation/core/seats.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/capitals.h"
#include "simulation/player/reserve.h"
#include "simulation/player/shipyard.h"

namespace Korvane {

namespace {

constexpr float FreightShare = 0.08f;  // of the class's price
constexpr double FreightDaysPer1000 = 1.5;
constexpr std::string_view NoCapitalMsg = "There is no capital to keep the reserve.";

}  // namespace

double FreightDays(const WorldSim& sim, const PortData& port) {
    const PortData* capital = NearestCapital(sim, port.Dock());
    // A capital 2000 units away takes 2000 / 1000 * 1.5 = 3 days.
    return capital ? DockDist(port, *capital) / 1000 * FreightDaysPer1000 : 0;
}

int FreightCost(std::string_view cls) {
    // A class priced at 1000 costs 1080.
    return RoundToInt(static_cast<float>(ShipPrice(cls)) * (1 + FreightShare));
}

int ReplaceStoreFreight(const WorldSim& sim, const PortData& port, const Ship& old) {
    const PortData* capital = NearestCapital(sim, port.Dock());
    // Without a capital this is also 0, which does not mean that the ship can be sent:
    // FreightBlock refuses that case.
    if (!capital || capital == &port) return 0;
    return RoundToInt(static_cast<float>(ShipPrice(old.cls)) * FreightShare);
}

Refusal FreightBlock(const WorldSim& sim, const Captain& captain, const PortData& port,
                     bool royal) {
    const PortData* capital = NearestCapital(sim, port.Dock());
    if (!capital) return Refusal(NoCapitalMsg);
    // A royal ship goes through even when the reserve is full, but she still needs a capital.
    if (royal || !ReserveFull(captain, capital->id)) return std::nullopt;
    return Format("In the capital's reserve ({0}) all slots are occupied ({1}).", capital->name,
                  Career::ReserveCap(captain));
}

void SendByFreight(const WorldSim& sim, Captain& captain, const PortData& port, ShipPtr ship) {
    // The capital is used without a test for null, which is why FreightBlock has to come first.
    LayUp(captain, NearestCapital(sim, port.Dock())->id, std::move(ship),
          Now(sim) + FreightDays(sim, port));
}

Refusal BuyShipToReserve(WorldSim& sim, Captain& captain, std::string_view cls) {
    Refusal refusal;
    const PortData* port = HereAtYardOf(sim, captain, cls, refusal);
    if (!port) return refusal;
    if (!NearestCapital(sim, port->Dock())) return Refusal(NoCapitalMsg);
    const int cost = FreightCost(cls);
    if (captain.gold < cost) return "Not enough gold (ship + freight 8%).";
    if (Refusal blocked = FreightBlock(sim, captain, *port, false)) return blocked;

    captain.gold -= cost;
    SendByFreight(sim, captain, *port, LaunchShip(sim, cls));
    const double days = FreightDays(sim, *port);
    // At the capital itself the days are 0, and the notice leaves them out.
    Notify(sim, captain,
           "The ship has been sent by freight to " + NearestCapital(sim, port->Dock())->name +
               (days > 0 ? Format(" (about {0:0.0} days)", days) : "") + ".");
    return std::nullopt;
}

}  // namespace Korvane
