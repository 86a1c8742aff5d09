// What the world's sound needs of the battle's: whether it runs light, and the film's volleys,
// which the sea's guns may follow.
#pragma once

#include "core/hook.h"

#include <optional>
#include <vector>

namespace Korvane::BattleAudio {

// The live session sets it while it shows a battle: then the battle voices only what matters.
inline bool Light = false;

// One volley of the battle that the film plays.
struct HeardVolley {
    double t = 0;  // on the film's clock
    int balls = 0;
    int hits = 0;
};

// The live battle connects these. Without them no battle is heard.
inline Hook<std::optional<double>()> FilmClock;
inline Hook<const std::vector<HeardVolley>*()> FilmVolleys;

}  // namespace Korvane::BattleAudio
