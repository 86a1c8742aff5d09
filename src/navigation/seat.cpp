/*
 * Sets up a player's seat on a shared chart and runs its frame, in which standing, autopilot,
 * fleet and ports are updated in that order.
 */
#include "navigation/seat.h"

#include "navigation/chart.h"
#include "navigation/ports.h"

namespace Korvane {

Seat::Seat(std::shared_ptr<const Chart> sharedChart, const GameClock& gameClock,
           std::shared_ptr<Captain> player)
    : chart(std::move(sharedChart)),
      clock(gameClock),
      captain(std::move(player)),
      fleet(chart->grid, remote, [this](std::string_view warning) { Say(warning); }),
      autopilot(*this) {
    // View looks a port up by its index, so this makes one entry for each port, in the registry's
    // order.
    for (const PortData& port : chart->ports.All()) {
        portViews.push_back({.known = port.region == Ports::startKnownRegion});
    }
}

void Seat::Say(std::string_view text) const {
    if (notices.toast) {
        notices.toast(text);
    }
}

void Seat::Popup(std::string_view title, std::string_view body) const {
    if (notices.popup) {
        notices.popup(title, body);
    }
}

PortView& Seat::View(const PortData& port) {
    return portViews.at(port.index);
}

const PortView& Seat::View(const PortData& port) const {
    return portViews.at(port.index);
}

void Navigate(Seat& seat, float dt, const HelmInput& input) {
    if (seat.captain && seat.reputation.Update(*seat.captain, seat.clock)) {
        Ports::RefreshAccess(seat);
    }
    seat.autopilot.Update();
    // Tested after the autopilot's update, so a change of port made there counts in this same
    // frame. A posed input also skips the fleet's own motion.
    if (seat.Current == nullptr && !input.posed) {
        seat.fleet.Update(dt, input);
    }
    Ports::Update(seat);
}

}  // namespace Korvane
