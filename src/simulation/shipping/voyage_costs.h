// What a voyage costs besides wages and dues: provisions, repairs, and cargo that spoils.
#pragma once

namespace Korvane {

class WorldSim;
struct Captain;
struct GoodDef;
struct Ship;

inline constexpr float ProvRationGold = 0.3f;

// Free traders pay for their provisions, and count that against a voyage.
inline bool BotProvCost = false;

// A computer fleet pays this for each man that a ship lacks of her class's crew.
inline constexpr int SailorPrice = 12;
int MissingCrew(const Ship& ship);

// Gold to feed the fleet for so many sea days.
int SupplyCost(const Captain& captain, float days);

// Gold to make every hull whole.
int RepairCost(const Captain& captain);

// Mends and mans a computer fleet on arrival. Only free traders pay, and get what they can afford.
void PortRepair(WorldSim& sim, Captain& captain);

// The share of a cargo that is usually lost in 1000 map units, and on a leg of that length.
float RiskPer1000(const GoodDef& good);
float LossFrac(const GoodDef& good, float distUnits);

// Takes a voyage's spoilage out of the hold.
void ApplyLoss(WorldSim& sim, Captain& captain, float distUnits);

}  // namespace Korvane
