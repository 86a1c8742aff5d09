/*
 * Adapts a few rules to the shape the action dispatcher calls, turning plain results into a
 * Refusal, where none means success, and choosing among quest rules by the arguments given.
 */
#include "protocol/action_rules.h"

#include "model/captain.h"
#include "navigation/seat.h"
#include "quests/crown_quests.h"
#include "quests/discoveries.h"
#include "quests/jobs.h"
#include "simulation/core/oars.h"

namespace Korvane {

Refusal RowHard(const Actor& actor) {
    if (OarBoost(actor.seat)) return std::nullopt;
    return "The rowers are not ready.";
}

Refusal HandInQuest(const Actor& actor, std::string_view parent, std::string_view jobId,
                    const Wire::Extra& cardId) {
    Captain& captain = *actor.seat.captain;
    // The parent counts only here, and a card sent without a job is ignored.
    if (jobId.empty()) return Quests::Report(actor.sim, captain, parent);
    if (cardId) return Quests::ShowCardForTitle(actor.sim, captain, jobId, *cardId);
    return Quests::TurnIn(actor.sim, captain, jobId);
}

Refusal PassQuestStep(const Actor& actor, std::string_view jobId, std::string_view /*word*/) {
    return Discovery::Step(actor.sim, actor.seat, jobId);
}

}  // namespace Korvane
