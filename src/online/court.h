// The player's dealings with the palace and the guilds, and what his letter of marque makes of
// other fleets. The herald's answers are in Remote::State().PalaceF.
#pragma once

#include "model/fwd.h"
#include "model/refusal.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace Korvane {

class RemoteWorld;

namespace Remote {

enum class CourtOperation { Rank, Quest, QuestAbandon, Gift, Fine, Title };

// Whether the server serves it; a screen offers only those that it does.
bool CourtOk(CourtOperation operation);
// `argument` is the kind of quest, or the gold of a gift.
[[nodiscard]] Refusal CourtOp(CourtOperation operation, int argument = 0);
[[nodiscard]] Refusal BullionOp(bool invest, int bars);

// PalaceAct("contribute", {"2", "gold", "1000"})
[[nodiscard]] Refusal PalaceAct(std::string_view word,
                                std::initializer_list<std::string> more = {});
[[nodiscard]] Refusal GuildAct(std::string_view word, std::initializer_list<std::string> more = {});

// Ask for the herald's line. Unless forced, a screen may call these every frame.
void PalaceInfo(bool force);
void GuildInfo(bool force);

// A Wire::MarqueTag.
char MrqTagOf(const Captain& fleet);
// What follows the fleet's name on the map and on its card; often empty.
std::string MrqLabel(const Captain& fleet);
// What to tell the player before he attacks it.
std::optional<std::string> MrqConsequences(const Captain& fleet);

void ConnectCourt(RemoteWorld& link);

}  // namespace Remote
}  // namespace Korvane
