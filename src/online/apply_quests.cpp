/*
 * Hands quest news from the mirror to the player's seat: jobs and cards go to his Captain, boards,
 * palace progress and sightings to the seat's QuestState. The sighting is applied before the
 * logbook, so a discovery logged in the same pass also ends the sighting just set. The logbook is
 * emptied as it is read, so each card is noted once.
 */
#include "online/apply_quests.h"

#include "navigation/seat.h"
#include "online/mirror.h"
#include "online/shared_copies.h"
#include "quests/quest_state.h"

namespace Korvane {
namespace {

void ApplyBoard(Quests::Board& board, const Wire::QuestBoard& line) {
    board.port = line.port;
    board.code = line.code;
    board.offers = line.offers;
    // Set even when there are no offers, so that an empty board can be told from one not yet heard
    // of.
    board.got = true;
}

void ApplyLadder(QuestState& state, const Wire::PalaceProgress& line) {
    state.PalStep = line.step;
    state.PalTotal = line.total;
    state.PalProfile = line.profile;
    state.PalRep = line.rep;
    state.PalMask = line.mask;
    state.RegionOpen = line.regionOpen;
    state.RegionName = line.regionName;
    // The one optional field: when it is absent the old value stays, while the others are
    // overwritten.
    state.ResearchShown = line.researchShown.value_or(state.ResearchShown);
}

void NetSighting(QuestState& state, const std::optional<Wire::SightedPoint>& seen) {
    // Starts from nothing, so a line without a point clears both the sighting and its forced flag.
    state.sight.reset();
    state.sightForced = seen && seen->forQuest;
    if (!seen) return;
    Discovery::Point& point = state.sight.emplace(Discovery::Point{.id = seen->id,
                                                                   .name = seen->name,
                                                                   .cat = seen->cat,
                                                                   .rank = seen->rank,
                                                                   .radius = seen->radius});
    if (seen->at) point.MoveTo(*seen->at);
    // The line brings no text or hint; they come from the catalogue entry of the same id, and stay
    // unset if there is none.
    if (const Discovery::Point* known = Discovery::Find(seen->id)) {
        point.text = known->text;
        point.hint = known->hint;
    }
}

void NetLog(QuestState& state, const DiscCard& card) {
    state.Note(card);
    // A card for another discovery leaves the present sighting alone.
    if (state.sight && state.sight->id == card.id) state.sight.reset();
}

}  // namespace

void ApplyQuests(Seat& seat, Mirror& mirror) {
    Captain& player = *seat.captain;
    if (const auto* jobs = mirror.jobs.TakeNew()) player.jobs = SharedCopies(jobs->jobs);
    if (const auto* cards = mirror.cards.TakeNew()) player.cards = cards->cards;

    QuestState& state = QuestsOf(seat);
    for (Latest<Wire::QuestBoard>& board : mirror.boards) {
        if (const auto* line = board.TakeNew()) ApplyBoard(state.Of(line->board), *line);
    }
    if (const auto* line = mirror.palaceProgress.TakeNew()) ApplyLadder(state, *line);
    if (const auto* line = mirror.sighting.TakeNew()) NetSighting(state, line->point);
    for (const DiscCard& card : std::exchange(mirror.logbook, {})) {
        NetLog(state, card);
    }
}

}  // namespace Korvane
