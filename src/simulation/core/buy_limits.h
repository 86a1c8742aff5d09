// How much of a good a port lets one captain buy, and how much traders expect to find.
#pragma once

namespace Korvane {

class WorldSim;
struct Captain;
struct GoodDef;
struct PortData;

// The stock that the limit counts never falls below this share of the equilibrium.
inline constexpr float StockFloor = 0.25f;

// Traders plan with what others lately managed to buy.
inline bool AvailStat = false;
inline float AvailDecay = 1;  // the half-life of that memory in days; 0 or less never forgets

// The share of its stock that a port sells to one captain.
float Share(const GoodDef& good);

// The most units that the captain may buy here now.
int MaxBuy(WorldSim& sim, const Captain& buyer, const PortData& port, const GoodDef& good);
// The units that a trader counts on when planning a voyage.
int PlanBuy(WorldSim& sim, const Captain& buyer, const PortData& port, const GoodDef& good);

// Remembers a purchase, which lowers the captain's limit until the port has restocked.
void LogBuy(const WorldSim& sim, Captain& buyer, const PortData& port, const GoodDef& good,
            int units);

float AvailOf(WorldSim& sim, const PortData& port, const GoodDef& good);
// Moves the estimate toward what a free bot just managed to buy.
void AvailRecord(WorldSim& sim, const Captain& buyer, const PortData& port, const GoodDef& good,
                 int units);

}  // namespace Korvane
