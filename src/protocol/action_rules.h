// Adapters for the rules that do not take an action's arguments as they stand.
#pragma once

#include "protocol/actions.h"

namespace Korvane {

[[nodiscard]] Refusal RowHard(const Actor& actor);

// Reports a title quest when no job is named, shows the card when one is, and else hands the job
// in.
[[nodiscard]] Refusal HandInQuest(const Actor& actor, std::string_view parent,
                                  std::string_view jobId, const Wire::Extra& cardId);

// The step in hand decides what is done, whatever the word.
[[nodiscard]] Refusal PassQuestStep(const Actor& actor, std::string_view jobId,
                                    std::string_view word);

}  // namespace Korvane
