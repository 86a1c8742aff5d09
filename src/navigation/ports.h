// A captain's dealings with the ports: finding them, sailing to them, entering and leaving.
// Online, Enter, Leave and Sail only ask the server; the mirror calls the first two again, with
// `remote.Applying` set, when the server has acted.
#pragma once

#include "navigation/port_registry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

struct Seat;

namespace Ports {

inline constexpr float enterRadius = 60.0f;  // map units

inline bool DedupDiscovery = true;  // a port once visited is found again without news or fame
inline bool ReenterLock = false;    // the fleet must stand clear before going back in
inline bool SailToClosedOn = true;  // online, a closed port may be a destination
inline bool AskClosedOn = true;     // but the player is asked first

// The nation that holds a port, by the server's word where there is one; empty for none.
const std::string& OwnerOf(const Seat& seat, const PortData& port);
std::vector<std::string> Nations(const Seat& seat);  // that hold a port, sorted
// An empty nation gives the ports that no one holds.
std::vector<const PortData*> PortsOf(const Seat& seat, std::string_view nation);

// Discovers a port, announcing it with `how` or else as "Port found: ".
void Reveal(Seat& seat, const PortData& port, const std::optional<std::string>& how = {});
void RevealAll(Seat& seat);  // in silence, and for no fame
bool Visited(const Seat& seat, const PortData& port);

// Asks each port again whether it lets the captain in. Navigate does so twice a second; call it
// after anything that changes his standing or his dress.
void RefreshAccess(Seat& seat);

float Dist(const Seat& seat, const PortData& port);  // map units from the fleet to the dock
bool InZone(const Seat& seat, const PortData& port);
bool CanEnter(const Seat& seat, const PortData& port);
bool Listable(const Seat& seat, const PortData& port);  // may be offered as a destination

// Docks the fleet, wherever it is and whatever the port thinks of its captain.
void Enter(Seat& seat, const PortData& port);
void Leave(Seat& seat);

// Plots a course to the port, or enters it at once from its approach zone. The outcome, good or
// bad, reaches the player as a notice.
void Sail(Seat& seat, const PortData& port);

// What the player is told when the port will not let him in, and no course is plotted for it.
std::string ClosedNotice(const Seat& seat, const PortData& port);

// What the player is told while his course to the port is plotted: that it is, and whether the
// port will let him in.
std::string PlottingNotice(const Seat& seat, const PortData& port);

// The arrival check, the end of the run out of a port, and discovery. Navigate calls it.
void Update(Seat& seat);

}  // namespace Ports
}  // namespace Korvane
