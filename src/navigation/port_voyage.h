// Plots a seat's voyage to a port, where the seat has the authority to.
#pragma once

#include "navigation/course.h"
#include "navigation/sea_routes.h"
#include "navigation/voyage_planner.h"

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

// Whether voyages are planned for the season and the captain's ships. Until the sea routes are
// ready the autopilot finds a plain course instead.
bool PlansForTheSeason(const Seat& seat);

// The month, the fleet and the ports that a voyage is planned for. Needs the seat's captain.
VoyageTerms TermsOf(const Seat& seat);

// What the planner needs to plan a voyage from where the fleet lies, copied from the seat so that
// it can be planned on another thread.
SeaRoutes::VoyageRequest VoyageFrom(const Seat& seat, const PortData& port);

// Tells the captain what a plan says: its course and days and then its dangers, why it is refused,
// or that no course was found.
void TellOfPlan(const Seat& seat, const std::optional<PlanOut>& plan);

// Sails to the port by a course planned from where the fleet lies, casting off first when it is in
// port, as PlotVoyage would once its plan came in.
void SailBy(Seat& seat, const PortData& port, Course route);

// What the captain is told when the stores aboard run out before the plan's first port call, or
// nothing; so that he can read it while the pier still sells stores.
std::string StoresShortfall(const Seat& seat, const PlanOut& plan);

}  // namespace Korvane
