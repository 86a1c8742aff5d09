/*
 * Drops new logbook cards once 20 are unread, and reaches a seat's quest state.
 */
#include "quests/quest_state.h"

#include "navigation/seat.h"

namespace Korvane {

void QuestState::Note(const DiscCard& card) {
    if (logNew.size() < LogbookPages) logNew.push_back(card);
}

QuestState& QuestsOf(Seat& seat) {
    return Seat::Own(seat.quests);
}

}  // namespace Korvane
