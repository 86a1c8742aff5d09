// Running totals about the computer fleets, kept for the developer reports. No rule reads them.
#pragma once

#include "core/ordered_map.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

class WorldSim;
struct Captain;
struct GoodDef;
struct PortData;

// The advisor's answers to one class of fleet in one month.
struct SeaStat {
    int planned = 0;
    int refused = 0;
    int refProv = 0;  // refused for want of provisions
    int refWaves = 0;
    int risky = 0;
    int arrived = 0;
    float plannedDays = 0;
    float actualDays = 0;
    float ratio = 0;  // the sum of each plan's worst waves over what the fleet can take
    float calls = 0;
};

// The row of `seaStats` in which a voyage under way was counted.
struct PlannedVoyage {
    std::string seaClass;
    int month = 0;
};

// The finished voyages of one class of fleet.
struct VoyStat {
    int n = 0;
    float dist = 0;  // sums over those voyages
    float days = 0;
    float ideal = 0;
    float prov = 0;        // days of provisions eaten
    float share = 0;       // of the gross hold that those provisions took
    std::vector<float> d;  // days, provisions and share of each of the first voyages
    std::vector<float> pr;
    std::vector<float> sh;
    int over50 = 0;   // voyages whose provisions took more than half the hold
    int over30d = 0;  // voyages longer than 30 sea days
};

struct PortTraffic {
    std::int64_t ArrPort = 0;   // arrivals
    std::int64_t CandPort = 0;  // voyages to it that were scored
    std::int64_t RefPort = 0;   // voyages to it and from it that the advisor refused
    std::int64_t RefFrom = 0;
};

struct ShippingStatistics {
    std::int64_t voyages = 0;
    std::int64_t arrivals = 0;
    int escorts = 0;
    double lossValue = 0;  // of cargo spoilt at sea
    std::int64_t ProvPaid = 0;
    std::int64_t IndepRepairs = 0;
    double IndepRepairGold = 0;

    int pirateAttacks = 0;  // that ended in plunder
    int pirateEscapes = 0;
    int pirateRansoms = 0;
    int pirateAllyBattles = 0;
    std::int64_t pirateLoot = 0;
    int navyFights = 0;
    int navyWins = 0;
    int navyLosses = 0;
    int navyDraws = 0;
    int piratesDestroyed = 0;

    // How often the optional strategies came into play.
    std::int64_t CapFree = 0, CapPaid = 0;
    std::int64_t WideTried = 0, WideMoved = 0;
    std::int64_t TrendCalls = 0, TrendPenal = 0;
    std::int64_t SellChecked = 0, SellRerouted = 0, SellDumped = 0;
    std::int64_t BallastN = 0;
    std::int64_t LedSkip = 0;  // estimates that the quick bound made needless

    OrderedMap<int, PortTraffic> traffic;       // by port index
    OrderedMap<std::string, SeaStat> seaStats;  // by sea class, " | " and the month
    OrderedMap<std::string, VoyStat> voyStats;
};

// The optional strategies' settings and counts, as three lines of a report.
std::string StrategyStat(const WorldSim& sim);

// "oared " or "sail ", and the class of the first ship.
std::string SeaCls(const Captain& captain);
// The row for a class and month. Valid until the next row is made.
SeaStat& SS(WorldSim& sim, std::string_view seaClass, int month);

// Counts the advisor's answer under `adviceKey`: a plan that the fleet sails, or a refusal.
void NotePlan(WorldSim& sim, const Captain& captain, std::string_view adviceKey);
void NoteRefusal(WorldSim& sim, const Captain& captain, std::string_view adviceKey);

// Counts a trader's voyage. Call it on arrival, before provisions are taken aboard.
void RecordVoyage(WorldSim& sim, const Captain& trader);

// Counts how full a free trader sails on a leg of `distance`, bound in the end for `destination`.
void RecordDeparture(WorldSim& sim, const Captain& trader, const PortData& destination,
                     float distance);

// Notes what a free trader expects to pay and get for the good that he has just loaded.
void DiagPlan(WorldSim& sim, const Captain& trader, const PortData& here, const PortData& dest,
              const GoodDef& good, int qty);

}  // namespace Korvane
