// Plans a voyage from port to port along the lanes, for the season, the fleet's seaworthiness and
// its provisions, and words the advice that a captain is given. Safe on any thread.
#pragma once

#include "navigation/course.h"
#include "navigation/lane_net.h"
#include "navigation/sea_statistics.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

struct Chart;

// The conditions that a voyage is planned for.
struct VoyageTerms {
    int month = 3;
    ShipProfile profile{};
    float provisionDays = 30.0f;              // the longest time between calls at a port
    std::function<bool(int node)> canCall{};  // where the fleet may call; anywhere when empty
};

struct RoutePlan {
    bool ok = false;
    float days = 0.0f;  // the calls included
    float km = 0.0f;
    float maxRatio = 0.0f;
    int calls = 0;
    std::vector<int> nodes;  // from start to goal; one more than the edges
    std::vector<const LaneNet::Edge*> edges;
};

struct PlanOut {
    Course route;  // begins where the voyage does; empty when refused
    float km = 0.0f;
    float days = 0.0f;
    int calls = 0;
    bool refuse = false;   // `message` says why
    bool risky = false;    // `warning` says why
    bool partial = false;  // the course stops short of the goal
    float maxRatio = 0.0f;
    std::string message;
    std::string warning;
    bool shortOfStores = false;  // `warning` says that the provisions planned with run out
    std::string via;             // the ports passed, joined by ">"
    std::string reason;          // of a refusal: "brief", "provisions", "waves" or "no-lane"
};

namespace SeaRoutes {

inline float PortStopDays = 0.5f;
inline float SafeRatio = 0.85f;  // waves above this share of what a fleet can take are risky
inline float MaxRatio = 1.0f;    // and above this, refused

// Provisions enough for any voyage.
inline constexpr float EndlessProvisionDays = 400.0f;

// Whether there are lanes to plan on yet.
bool Usable(const Chart& chart);

// The quickest way between two nodes with waves no worse than `maxRatio`, for a fleet that has
// already been `daysAtSea` out of port.
RoutePlan Plan(const Chart& chart, int from, int to, const VoyageTerms& terms, float maxRatio,
               float daysAtSea = 0.0f);

// The safe route, else a risky one with a warning, else a refusal. Unless `brief`, a refusal goes
// on to find the month or the provisions that would do.
PlanOut Advise(const Chart& chart, int from, int to, const VoyageTerms& terms,
               float daysAtSea = 0.0f, bool brief = false);

// "The leg takes ~22 days without a port call, provisions last ~12: stock up or stop on the way."
std::string ProvisionsWarning(float days, float provisionDays);

// What a player reads for a node: "Bordeaux", where the lanes say "sevilla_bordeaux".
const std::string& PortName(const Chart& chart, int node);

std::string_view MonthName(int month);  // "Jan" to "Dec"

// The wave height at `ratio` of what the fleet can take, as in "4.2 m".
std::string Meters(float ratio, const ShipProfile& profile);

// Marks a plan whose waves are above the safe ratio, and words its warning.
void WarnOfWaves(PlanOut& plan, const ShipProfile& profile);

// "Goa: ~40 days, 2 port call(s)".
std::string LaneSummary(const Chart& chart, int destination, const PlanOut& plan);

// ", waves up to 4.2 m" to end the message of a safe plan; a risky one has its warning instead.
std::string WavesNote(const PlanOut& plan, const ShipProfile& profile);

}  // namespace SeaRoutes
}  // namespace Korvane
