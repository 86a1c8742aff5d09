/*
 * Decides which ports a captain sees as known, and announces those that are new to him. Until the
 * server sends a list with ports in it, Apply works from the nation's capital, the start port and
 * the fog; after that ApplyList follows the list, together with visited and rumoured ports.
 * NoteFog, RevealByRumor and Apply share knEverKnown, the memory of ports that are no longer news,
 * so their order within a frame matters.
 */
#include "online/known_ports.h"

#include "navigation/chart.h"
#include "navigation/ports.h"
#include "navigation/seat.h"
#include "online/mirror.h"
#include "online/switches.h"
#include "simulation/core/distance.h"

#include <algorithm>

namespace Korvane {
namespace {

bool IsCapitalOf(const PortData& port, std::string_view nation) {
    return port.type == PortType::Capital && port.owner == nation;
}

// What a captain knows until the server sends its list.
void ApplyStartingKnowledge(Seat& seat, std::string_view nation, const LinkEvents& events) {
    const std::vector<PortData>& ports = seat.chart->ports.All();
    const std::string start = StartPortId(nation, ports);
    for (const PortData& port : ports) {
        seat.View(port).known =
            IsCapitalOf(port, nation) || port.id == start || events.fogSeen(port.Dock());
    }
}

}  // namespace

std::string StartPortId(std::string_view nation, const std::vector<PortData>& ports) {
    constexpr float FairSail = 150;
    const auto capital = std::ranges::find_if(
        ports, [&](const PortData& port) { return IsCapitalOf(port, nation); });
    if (capital == ports.end()) return {};

    // False sorts before true, so ports at 150 or more come first, the nearest leading: of 90, 160
    // and 240 it picks 160, but of 90 and 120 it picks 90.
    const auto rank = [&](const PortData& port) {
        const float distance = Dist(capital->Dock(), port.Dock());
        return std::pair(distance < FairSail, distance);
    };
    const PortData* best = nullptr;
    for (const PortData& port : ports) {
        if (&port == &*capital || port.owner != nation || port.free) continue;
        if (!best || rank(port) < rank(*best)) best = &port;
    }
    return best ? best->id : capital->id;
}

void KnownPortsSync::FogArrived() {
    fogChanged = true;
    fogInitPending = Remote::PortDiscDedup && !fogInitDone;
}

void KnownPortsSync::RevealByRumor(Seat& seat, std::string_view portId) {
    const PortData* port = seat.chart->ports.Find(portId);
    if (!port || !revealedPorts.insert(port->id).second) return;
    // A port known before, or rumoured ahead of the first list while PortDiscDedup is on, is
    // marked without the message.
    if (EverKnown(seat, *port) || (Remote::PortDiscDedup && knFirst)) {
        seat.View(*port).known = true;
    } else {
        Ports::Reveal(seat, *port, "A rumor revealed a port: " + port->name);
    }
    knEverKnown.insert(port->id);
}

// Ports that the captain's first fog had already uncovered were found on an earlier day.
void KnownPortsSync::NoteFog(const Seat& seat, const LinkEvents& events) {
    // The exchange uses up the flag, and fogInitDone keeps FogArrived from raising it again, so
    // ports uncovered by later fog are not silenced here.
    if (!std::exchange(fogInitPending, false)) return;
    fogInitDone = true;
    for (const PortData& port : seat.chart->ports.All()) {
        if (events.fogSeen(port.Dock())) knEverKnown.insert(port.id);
    }
}

void KnownPortsSync::Apply(Seat& seat, Mirror& mirror, const LinkEvents& events) {
    const std::string& nation = mirror.fleet.helm.nation;
    if (mirror.known && !mirror.known->ids.empty()) {
        const Wire::KnownPorts* list = mirror.known.TakeNew();
        if (!list) return;
        ApplyList(seat, list->ids, events);
    } else {
        const bool outdated = fogChanged || knownFor != nation;
        // Starting knowledge is worked out again only after new fog or a change of nation and,
        // with PortDiscDedup, not once a list has been applied.
        if (!outdated || nation.empty() || (Remote::PortDiscDedup && !knFirst)) return;
        ApplyStartingKnowledge(seat, nation, events);
    }
    fogChanged = false;
    knownFor = nation;
}

bool KnownPortsSync::EverKnown(const Seat& seat, const PortData& port) const {
    // Without PortDiscDedup only the present view counts, so a port that drops off the list and
    // returns is news again.
    return seat.View(port).known ||
           (Remote::PortDiscDedup &&
            (knEverKnown.contains(port.id) || seat.remote.Visited.contains(port.id)));
}

void KnownPortsSync::ApplyList(Seat& seat, const std::vector<std::string>& ids,
                               const LinkEvents& events) {
    const TextSet knSet(ids.begin(), ids.end());
    for (const PortData& port : seat.chart->ports.All()) {
        const bool listed = knSet.contains(port.id) || seat.remote.Visited.contains(port.id) ||
                            revealedPorts.contains(port.id);
        // This has to be asked before the next two statements, which can make EverKnown true for
        // the port.
        if (listed && !knFirst && !EverKnown(seat, port)) events.toast("Port found: " + port.name);
        if (listed) knEverKnown.insert(port.id);
        // A port that is on none of the three lists becomes unknown again.
        seat.View(port).known = listed;
    }
    knFirst = false;
}

}  // namespace Korvane
