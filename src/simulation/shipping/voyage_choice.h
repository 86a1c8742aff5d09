// Where a trader sails next and with what: the best-scoring voyage that the season allows.
#pragma once

#include "simulation/shipping/voyage_scoring.h"

#include <array>
#include <optional>

namespace Korvane {

// A voyage must score above this. A loss is still taken when nothing better can be sailed.
inline float RouteMinScore = -1e9f;

// Under SkillGrades, grade a trader by the Haggling that he began with.
inline bool GradeFrozen = false;
// By grade of Haggling: how far down the profitable voyages a trader starts at least, and how
// much of the rest he may skip as well; GradeK bends the draw toward the least.
inline float GradeK = 4;
inline std::array<float, 5> GradeLo = {0.5f, 0.3f, 0.15f, 0.05f, 0};
inline std::array<float, 5> GradeSp = {1, 1, 0.6f, 0.3f, 0};

// An empty trader with poor prospects looks at the nearest ports' too, and may sail there empty.
inline bool WideSearch = false;
inline int WideNear = 4;
inline float WideMaxDays = 30;
inline float WideMinMult = 0.1f;  // the worth of a prospect that many sea days away
inline float WideLocalOk = 2000;  // a score that makes looking further needless

// None when nothing can be sailed now. The advisor is costly and is asked about a few new legs at
// most, so a later call may get further down the list.
std::optional<VoyageChoice> ChooseVoyage(WorldSim& sim, Captain& trader, const PortData& here);

// The same, with the wide search when that is on.
std::optional<VoyageChoice> ChooseVoyageWide(WorldSim& sim, Captain& trader, const PortData& here);

}  // namespace Korvane
