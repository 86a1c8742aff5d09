/*
 * Adds timed marks to the world's list and removes them again, with `sim.seconds` as the clock for
 * both.
 */
#include "simulation/core/marks.h"

#include "navigation/seat.h"
#include "simulation/core/distance.h"
#include "simulation/core/world_sim.h"

#include <algorithm>

namespace Korvane {

namespace {

constexpr float SeenWithin = 1500;  // map units

}  // namespace

Color Mark::ColorAt(double now) const {
    // Opacity falls evenly from 1 to 0: a mark with 4 seconds of life is at 0.75 after one.
    return {col.r, col.g, col.b, Clamp01(1 - static_cast<float>(now - t0) / life)};
}

float Mark::ScaleAt(double now) {
    // Swings between 1.3 and 2.7. It depends on `now` alone, so all marks pulse together.
    return 2 * (1 + 0.35f * static_cast<float>(std::sin(8 * now)));
}

void Marker(WorldSim& sim, Vec2 pos, Color color, float seconds) {
    const auto seesIt = [&](const auto& seat) {
        return Dist(seat->captain->pos, pos) <= SeenWithin;
    };
    if (sim.seats.empty() || std::ranges::any_of(sim.seats, seesIt)) {
        sim.marks.push_back({pos, sim.seconds, seconds, color});
    }
}

void TickMarks(WorldSim& sim) {
    std::erase_if(sim.marks, [&](const Mark& mark) { return sim.seconds - mark.t0 >= mark.life; });
}

}  // namespace Korvane
