// What a captain knows of the ports: who holds them, which he has found, and which admit him.
#include "model/captain.h"
#include "navigation/chart.h"
#include "navigation/ports.h"
#include "navigation/seat.h"

#include <algorithm>
#include <set>

namespace Korvane::Ports {
namespace {

constexpr int DiscoveryFame = 15;

}  // namespace

// The remote flag wins while the remote is on and lists the port; otherwise the port's own record
// counts. The reference points into the seat or the port, so it must not outlive them.
const std::string& OwnerOf(const Seat& seat, const PortData& port) {
    const auto flag = seat.remote.PortFlags.find(port.id);
    return seat.remote.On && flag != seat.remote.PortFlags.end() ? flag->second : port.owner;
}

std::vector<std::string> Nations(const Seat& seat) {
    // The set removes repeats and leaves the names sorted.
    std::set<std::string> nations;
    for (const PortData& port : seat.chart->ports.All()) {
        nations.insert(OwnerOf(seat, port));
    }
    nations.erase("");
    return {nations.begin(), nations.end()};
}

std::vector<const PortData*> PortsOf(const Seat& seat, std::string_view nation) {
    std::vector<const PortData*> held;
    for (const PortData& port : seat.chart->ports.All()) {
        if (OwnerOf(seat, port) == nation) {
            held.push_back(&port);
        }
    }
    return held;
}

void Reveal(Seat& seat, const PortData& port, const std::optional<std::string>& how) {
    // The exchange marks the port known before the test can return, so with DedupDiscovery a
    // visited port is marked too, without a message or fame. A second call finds the flag set and
    // does nothing more.
    if (std::exchange(seat.View(port).known, true) || (DedupDiscovery && Visited(seat, port))) {
        return;
    }
    seat.Say(how.value_or("Port found: " + port.name));
    if (!(DedupDiscovery && seat.remote.On) && seat.hooks.explorationFame) {
        seat.hooks.explorationFame(DiscoveryFame, "port discovered " + port.name);
    }
}

void RevealAll(Seat& seat) {
    for (PortView& view : seat.portViews) {
        view.known = true;
    }
}

bool Visited(const Seat& seat, const PortData& port) {
    // With the remote on its list alone decides, and the captain's own visits are not looked at.
    if (seat.remote.On) {
        return seat.remote.Visited.contains(port.id);
    }
    return seat.captain && seat.captain->visited.contains(port.id);
}

void RefreshAccess(Seat& seat) {
    if (!seat.captain) {
        return;
    }
    seat.reputation.Refresh(*seat.captain, seat.clock);
    // The ports of a culture answer alike, and a few cultures hold all the ports.
    std::vector<std::pair<std::string_view, Refusal>> cultures;
    for (const PortData& port : seat.chart->ports.All()) {
        auto answer = std::ranges::find(cultures, std::string_view(port.culture),
                                        &std::pair<std::string_view, Refusal>::first);
        // Each culture is asked once per refresh: 60 ports of 4 cultures make 4 calls of Entry.
        // The names are views into the ports' own text, which outlasts this list.
        if (answer == cultures.end()) {
            answer =
                cultures.emplace(cultures.end(), port.culture,
                                 seat.reputation.Entry(*seat.captain, port.culture, seat.clock));
        }
        // Assigned in place, so that a reason kept from the last time needs no new text.
        PortView& view = seat.View(port);
        view.open = !answer->second;
        if (answer->second) {
            view.closedReason = *answer->second;
        } else {
            // A port that opens again must not keep the reason for which it was closed.
            view.closedReason.clear();
        }
    }
}

float Dist(const Seat& seat, const PortData& port) {
    return PortReach::DistUnits(seat.fleet.Position(), port.Dock());
}

bool InZone(const Seat& seat, const PortData& port) {
    return seat.chart->reach.InZone(port, seat.fleet.Position(), enterRadius);
}

bool Listable(const Seat& seat, const PortData& port) {
    // A closed port is listed only with SailToClosedOn set, and then only for a seat that is
    // remote or serves a client.
    return seat.View(port).open || (SailToClosedOn && (seat.remote.On || seat.servesClient));
}

}  // namespace Korvane::Ports
