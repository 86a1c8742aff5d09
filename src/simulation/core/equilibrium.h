// The stock of each good that a port holds when nobody trades.
#pragma once

#include "simulation/core/per_good.h"

#include <array>

namespace Korvane {

class WorldSim;
struct PortData;

// Step stock: rare and unique goods are held as a level from 0 to 5 instead of a quantity.
inline bool StepStock = false;
inline constexpr float StepUnitFrac = 0.14f;  // of the equilibrium, for each level
inline constexpr float StepRecoverDays = 3;

// Rare and unique stocks are sized to the holds of a large fleet instead of by VolScale.
inline bool FleetStock = false;
inline float AnchorOverride = 0;  // above 0, replaces that fleet's hold

inline constexpr std::array<float, 3> VolScale = {1, 0.07f, 0.12f};  // by kind
inline constexpr float CommonStockMul = 1;
inline constexpr float RareStockMul = 1;
inline constexpr float UniqueStockMul = 1;

// The stock of an ordinary good in a port of this size.
float Target(const PortData& port);

float Equil(const WorldSim& sim, const PortData& port, const GoodDef& good);
// Equil of every good, for the steps that walk whole markets in each tick.
const PerGood<float>& Equilibria(const WorldSim& sim, const PortData& port);

// Whether the good goes by its level rather than by its stock.
bool IsStepGood(const GoodDef& good);
// The stock that a level stands for, as a share of the equilibrium.
float LvF(float level);
// The units that move the good's level by one.
float UnitsPerLevel(const WorldSim& sim, const PortData& port, const GoodDef& good);

// Half the holds of the five roomiest ordinary ships.
float StockAnchor();
float VolFleet(int kind);
float VolStep(int kind);

}  // namespace Korvane
