// Plots a seat's voyage to a port, where the seat has the authority to.
#pragma once

#include <string>

namespace Korvane {

struct PortData;
struct Seat;

// Sets the autopilot to work: on a plan for the season, or on a plain course while the lanes are
// not ready. When it is done the port is the seat's destination or not, and the player is told.
// A voyage that casts off from a port sails under full sail: the sail of the run out of the harbour
// is the pilot's, not the captain's.
void PlotVoyage(Seat& seat, const PortData& port, bool castOff);

// What the captain is told when the stores aboard run out before the voyage's first port call, or
// nothing: planned here and now, so that he can read it while the pier still sells stores.
std::string StoresShortfall(const Seat& seat, const PortData& port);

}  // namespace Korvane
