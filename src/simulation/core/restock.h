// How ports recover from trade: a steady drift toward equilibrium, and a pulse every few days.
#pragma once

#include <array>

namespace Korvane {

class WorldSim;

inline constexpr double RegrPerDay = 0.04;                   // of the gap to equilibrium
inline constexpr std::array<double, 3> RegrMul = {1, 3, 3};  // by kind
inline constexpr float RestockDays = 3;
inline constexpr float RestockK = 0.2f;  // of the gap, for each pulse
inline constexpr float ResellK = 0.5f;

// Above 1, goods return this much faster in the ports that make them.
inline float ProdRegrMul = 1;

// Moves every port's stocks, step levels and free sailors on by `dayDt` game days.
void RegressPorts(WorldSim& sim, float dayDt);

void RestockPulse(WorldSim& sim);

}  // namespace Korvane
