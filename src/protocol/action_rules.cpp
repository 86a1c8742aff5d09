#include "protocol/action_rules.h"

#include "simulation/core/oars.h"

namespace Korvane {

Refusal RowHard(const Actor& actor) {
    if (OarBoost(actor.seat)) return std::nullopt;
    return "The rowers are not ready.";
}

}  // namespace Korvane
