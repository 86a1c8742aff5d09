/*
 * Takes the dead from each ship by chance and rewards the hardship with Medicine experience.
 */
#include "simulation/player/hunger.h"

#include "model/experience.h"
#include "simulation/core/world_sim.h"

namespace Korvane {

void Starvation(WorldSim& sim, Captain& captain, float seaDays) {
    // Medicine of 1 or more cuts deaths to 40%.
    const float care = 1 - 0.6f * Min(captain.Sk(Skill::Medicine), 1);
    for (const ShipPtr& ship : captain.ships) {
        const float expected = StarvePerDay * seaDays * care * static_cast<float>(ship->crew);
        // The fraction becomes a chance: 120 men over 2 days without Medicine give 2.4, so 2 die
        // and a third does with 40% chance.
        const int deaths = FloorToInt(expected) + (sim.rnd.Chance(Fraction(expected)) ? 1 : 0);
        // Without this test an empty ship would gain a man from the floor of 1.
        if (ship->crew > 1) ship->crew = Max(ship->crew - deaths, 1);
    }
    AddXp(captain, Skill::Medicine, 2 * seaDays, sim.clock);
}

}  // namespace Korvane
