// Plots a seat's voyage to a port, where the seat has the authority to.
#pragma once

#include "navigation/course.h"
#include "navigation/sea_routes.h"

#include <optional>
#include <string>

namespace Korvane {

struct PortData;
struct Seat;

// Sets the autopilot to work: on a plan for the season, or on a plain course while the lanes are
// not ready. When it is done the port is the seat's destination or not, and the player is told.
// A voyage that casts off from a port sails under full sail: the sail of the run out of the harbour
// is the pilot's, not the captain's.
void PlotVoyage(Seat& seat, const PortData& port, bool castOff);

// The plan of a voyage from where the fleet lies, made here and now rather than on the planner's
// thread, so that the player can weigh it before he casts off. None while the sea routes are not
// ready, or when no course is found.
std::optional<PlanOut> PlanFromHere(const Seat& seat, const PortData& port);

// What the captain is told of a plan: its course and days, and then its dangers.
std::string PlanReport(const Seat& seat, const PlanOut& plan);

// Sails to the port by a course planned from where the fleet lies, casting off first when it is in
// port, as PlotVoyage would once its plan came in.
void SailBy(Seat& seat, const PortData& port, Course route);

// What the captain is told when the stores aboard run out before the voyage's first port call, or
// nothing: planned here and now, so that he can read it while the pier still sells stores.
std::string StoresShortfall(const Seat& seat, const PortData& port);

}  // namespace Korvane
