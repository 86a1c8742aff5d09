// What the economy batch and the speed benchmark share: traders who are in no world's list, and the
// simplest way to keep them trading.
#pragma once

#include "model/fwd.h"
#include "simulation/shipping/voyage_scoring.h"

#include <optional>

namespace Korvane {

class WorldSim;

// In a port drawn at random.
CaptainPtr MakeTrialTrader(WorldSim& sim);

// Chooses a voyage from the port he lies in, after a subsidy if he is poor, and buys its one cargo.
// The choice's `qty` is what he then has aboard.
std::optional<VoyageChoice> LoadForVoyage(WorldSim& sim, Captain& trader);

// Moves every stock by that share of the way to its equilibrium.
void RegressStocks(WorldSim& sim, float share);

}  // namespace Korvane
