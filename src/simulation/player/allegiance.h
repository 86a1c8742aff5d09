// Leaving one crown for another: for a fee, with sealed letters, or by a viceroy's betrayal.
// Ranks, titles and the crown's ships stay behind.
#pragma once

#include "model/fwd.h"
#include "model/refusal.h"

#include <string_view>

namespace Korvane {

class WorldSim;

inline constexpr double LettersDays = 7;  // real days
inline constexpr int ViceroyBetrayalFee = 20000;

enum SwitchMode { SwitchPaid, SwitchByLetters, SwitchByBetrayal };

int SwitchFee(const Captain& captain);
// Whether no title binds him to his crown.
bool CanSwitchLight(const Captain& captain);
bool HasLetters(const WorldSim& sim, const Captain& captain);

// Letters are taken in his own capital, and the oath is sworn in the new one.
[[nodiscard]] Refusal TakeLetters(WorldSim& sim, Captain& captain, std::string_view to);
[[nodiscard]] Refusal SwitchNation(WorldSim& sim, Captain& captain, std::string_view to, int mode);

}  // namespace Korvane
