// Getting a computer fleet from its port onto a route.
//
// A route is searched in the background once and then shared by every fleet, under one of two keys:
//   "lisboa>ceuta"                 the plain key: a way by geometry alone
//   "lisboa>ceuta@3|0.75s1.0d40"   the advice key: a way for that month and that kind of fleet
// A leg without a route is remembered too, so nobody asks for it again.
#pragma once

#include "navigation/sea_routes.h"

#include <optional>
#include <string>
#include <string_view>

namespace Korvane {

class WorldSim;
struct Captain;
struct PortData;
struct RouteAnswer;

// Seconds that a fleet with nowhere to go waits before it looks again.
inline constexpr float IdleDwell = 20;

std::string PlainKey(const PortData& from, const PortData& to);
bool IsUnreachable(const WorldSim& sim, const PortData& from, const PortData& to);
// March for a key that names no month.
int MonthOfKey(std::string_view key);

// The terms on which one fleet asks the sea-route advisor this month.
struct AdviceTerms {
    AdviceTerms(const WorldSim& sim, const Captain& captain);
    std::string KeyOf(const PortData& from, const PortData& to) const;

    VoyageTerms terms;
    std::string keySuffix;
};

// Asks the advisor on the spot and files his answer. Returns whether the leg can be sailed.
bool AskAdvisor(WorldSim& sim, const Captain& captain, const AdviceTerms& advice,
                const PortData& from, const PortData& to);

// Both leave the fleet sailing if the route is known, and otherwise waiting for it. Traders take
// the advisor's route once there are lanes; warships sail in any weather.
void DepartByAdvice(WorldSim& sim, Captain& captain, const PortData& from, const PortData& to);
void DepartDirectly(WorldSim& sim, Captain& captain, const PortData& from, const PortData& to);

// Takes a waiting fleet's search result if it is ready. A search that failed or was lost, as
// with a fleet loaded from a save, has found no route.
std::optional<RouteAnswer> TakeRouteAnswer(WorldSim& sim, const Captain& captain);

// One tick of a fleet that waits for its route: it sails, or is back in port to plan again.
void CollectRoute(WorldSim& sim, Captain& captain);

// `route` begins with the point from which the fleet sails, and has at least one more.
void StartRoute(WorldSim& sim, Captain& captain, Course route);

// Puts a fleet in port for `dwell` seconds.
void DockBot(Captain& captain, const PortData& port, float dwell);

}  // namespace Korvane
