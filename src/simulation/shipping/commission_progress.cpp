/*
 * Closes a crown commission once both of its counts have reached their goals; a beaten pirate
 * raises the first.
 */
#include "simulation/shipping/commission_progress.h"

#include "navigation/seat.h"
#include "simulation/core/seats.h"

namespace Korvane {

void QuestDone(const WorldSim& sim, Captain& captain) {
    const auto& quest = captain.quest;
    if (!quest || quest->got < quest->need || quest->got2 < quest->need2) return;
    // The level has to be read before the reset, because `quest` refers to the captain's own field
    // and is empty afterwards.
    captain.permit = quest->level;
    captain.quest.reset();
    if (const Seat* seat = SeatOf(sim, captain)) {
        seat->Say(CommissionDoneMsg);
        seat->Popup("Crown commission completed",
                    "Well done! Return to the palace of the Crown to receive your rank.");
    }
}

void QuestPirateRepelled(const WorldSim& sim, Captain& captain) {
    constexpr int Military = 2;
    if (!captain.quest || captain.quest->kind != Military) return;
    ++captain.quest->got;
    QuestDone(sim, captain);
}

}  // namespace Korvane
