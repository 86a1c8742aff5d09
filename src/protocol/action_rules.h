// Adapters for the rules that do not take an action's arguments as they stand.
#pragma once

#include "protocol/actions.h"

namespace Korvane {

[[nodiscard]] Refusal RowHard(const Actor& actor);

}  // namespace Korvane
