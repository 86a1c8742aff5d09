/*
 * Turns a captain's navigation points into a level from 0 to 5.
 */
#include "simulation/core/navigation_level.h"

#include "simulation/core/world_sim.h"

#include <algorithm>

namespace Korvane {

namespace {

// The points from which levels 1 to 5 begin.
constexpr std::array<float, NavLevelCount - 1> LevelPoints = {45, 60, 80, 100, 120};

}  // namespace

float NavPts(const WorldSim& sim, const Captain& captain) {
    // A NavFixed of 0 or more replaces the skill, and an entry in `botNav` under the captain's id
    // overrides both.
    const float usual = NavFixed >= 0 ? NavFixed : captain.skills.v[Skill::Navigation];
    return sim.botNav.empty() ? usual : ValueOr(sim.botNav, captain.id, usual);
}

int NavLevel(float points) {
    // Counts the thresholds reached: 44 points give 0, 45 give 1, and 120 or more give 5.
    return static_cast<int>(std::ranges::upper_bound(LevelPoints, points) - LevelPoints.begin());
}

int NavOf(const WorldSim& sim, const Captain& captain) {
    return NavLevel(NavPts(sim, captain));
}

}  // namespace Korvane
