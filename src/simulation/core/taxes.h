// The tax model, in which ports and crowns tax trade in place of the merchants' fixed marks.
#pragma once

namespace Korvane {

class WorldSim;
struct Captain;
struct PortData;

inline bool TaxModel = false;
inline bool TaxByNation = false;  // only a port's own nationals pay the national rate
inline float BotCrownTax = -1;    // when 0 or more, the crown's share from free bots

// Traders come as neutrals of each region and in waves from the capitals, not in a fixed number.
inline bool CapSpawn = false;

inline constexpr float TaxNeutral = 0.15f;
inline constexpr float TaxNational = 0.2f;
inline constexpr float CrownProfitTax = 0.2f;
inline constexpr float NeutralCrownTax = 0.6f;

// A free bot that serves no nation.
bool IsNeutralTrader(const WorldSim& sim, const Captain& captain);

// The port's tax on a deal; 0 while the tax model is off.
float TaxRate(const WorldSim& sim, const PortData& port);
float TaxFor(const WorldSim& sim, const Captain& captain, const PortData& port);

// The share of a sale's profit that the captain's crown takes under the tax model.
float CrownRate(const WorldSim& sim, const Captain& captain);

}  // namespace Korvane
