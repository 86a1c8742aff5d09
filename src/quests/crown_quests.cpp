/*
 * Carries the Crown's title quests to their end and deals with discovery cards at court. A quest
 * is held as separate jobs that share a `parent`, and these are paid or failed together:
 * FinishCrownIfDone rewards them once all are done, while Tick hands an overdue quest to
 * FailCrown. Dealings at the palace first pass CourtDoor. A card is spent once, either for a title
 * part or for gold and fame, and CardFault keeps the two uses apart.
 */
#include "quests/crown_quests.h"

#include "core/format.h"
#include "core/text.h"
#include "model/access.h"
#include "model/career.h"
#include "model/gold.h"
#include "model/quest_text.h"
#include "navigation/seat.h"
#include "quests/discoveries.h"
#include "quests/jobs.h"
#include "quests/quest_state.h"
#include "simulation/core/port_size.h"
#include "simulation/core/seats.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/capitals.h"

namespace Korvane::Quests {
namespace {

constexpr int TitleQuestFame = 20;
constexpr std::string_view NoPalace = "The palace admits only in the capital.";

// Any branch other than trade and combat counts as exploration. The reference lets the caller add
// to the captain's own total.
int& FameOf(Captain& captain, int branch) {
    if (branch == int(FameKind::Trade)) return captain.fameTrade;
    return branch == int(FameKind::Combat) ? captain.fameCombat : captain.fameExplore;
}

// Gives the name of the step he has reached.
std::string Promote(Captain& captain) {
    // Noble ranks come first, and titles start only at NobleMax. When no title is left, nothing
    // changes and the one he holds is named again.
    if (captain.noble < Career::NobleMax) {
        ++captain.noble;
    } else if (const auto next = Career::NextTitle(captain)) {
        captain.title = next->t;
    }
    if (captain.title != Title::None) return Career::TitleName(captain.title);
    return Career::StepName(captain.noble);
}

// The title, or below one the noble rank with its tier.
std::string RankHeld(const Captain& captain) {
    if (captain.title != Title::None) return Career::TitleName(captain.title);
    return Career::NobleName(captain.noble);
}

}  // namespace

int CrownActive(const Captain& captain) {
    return Count(Active(captain, QBoard::Crown));
}

bool FinishCrownIfDone(WorldSim& sim, Captain& captain, std::string_view parent) {
    const std::vector<QJobPtr> parts = Parts(captain, parent);
    // all_of is true of an empty list, so without the first test a quest he does not hold would
    // promote him.
    if (parts.empty() || !std::ranges::all_of(parts, &QJob::Done)) return false;

    int pay = 0;
    for (const QJobPtr& part : parts) {
        // At step 4, part 1 pays 1600 and a starred part 2 pays 3200 * 3 = 9600, together 11200.
        pay += part->gold * (part->star ? StarPayMul : 1);
        // `parts` is a list of its own, so erasing from the captain's jobs does not disturb this
        // loop, and the first part can still be read below.
        std::erase(captain.jobs, part);
    }
    AddGold(captain.gold, pay);
    AddGold(FameOf(captain, parts.front()->branch), TitleQuestFame);
    // Must come before the notice, where RankHeld reads the rank that this has just raised.
    const std::string honour = Promote(captain);
    Notify(sim, captain, Format("The Crown is pleased: {0} · +{1} gold", RankHeld(captain), pay));
    Announce(sim, captain,
             {.title = parts.front()->title,
              .giver = "The Crown",
              .gold = pay,
              .fame = TitleQuestFame,
              .honour = honour});
    return true;
}

// Drops all parts of the quest, finished ones too, without pay. The standing is lost once for the
// quest, not once for each part.
void FailCrown(WorldSim& sim, Captain& captain, std::string_view parent, std::string_view why) {
    const std::vector<QJobPtr> parts = Parts(captain, parent);
    const std::string nation = parts.empty() ? "" : Nation(Port(sim, parts.front()->from));
    for (const QJobPtr& part : parts) {
        // The treasury's gold was the Crown's, so what belongs to an undelivered transport leaves
        // the hold with the job.
        if (part->kind == Kind::Treasury && !part->Done()) captain.Unload(part->good, part->qty);
        std::erase(captain.jobs, part);
    }
    if (!nation.empty()) Access::Gain(captain, nation, Career::CrownFailStanding, sim.clock);
    Notify(sim, captain,
           Format("{0} Standing {1} with {2}.", why, Career::CrownFailStanding,
                  Access::NationName(nation)));
}

// Fails one quest a call, since FailCrown changes the list being searched; another that is overdue
// waits for the next call. A negative deadline never runs out.
void Tick(WorldSim& sim, Captain& captain) {
    const auto expired = std::ranges::find_if(captain.jobs, [&sim](const QJobPtr& job) {
        return job->board == QBoard::Crown && job->deadline >= 0 && Now(sim) > job->deadline;
    });
    if (expired == captain.jobs.end()) return;
    FailCrown(sim, captain, (*expired)->parent, "The time of the Crown's task is over.");
}

Refusal CourtDoor(const WorldSim& sim, const Captain& captain) {
    const PortData* port = Here0(sim, captain);
    if (!port || !IsCapital(*port)) return Refusal(NoPalace);
    if (captain.Debtor()) return QText::Debtor();
    return std::nullopt;
}

// Gathers every shortfall instead of stopping at the first, so the captain sees all of them at
// once, such as "total fame 80/120".
std::vector<std::string> StepBlockers(const Captain& captain, const PortData& palace,
                                      const Career::StepReq& need, int mask) {
    const int fame = Career::TotalFame(captain);
    const float standing = captain.Rep(Nation(&palace));
    std::vector<std::string> blockers;
    if (fame < need.total) blockers.push_back(Format("total fame {0}/{1}", fame, need.total));
    if (standing < need.rep) blockers.push_back(Format("standing {0:0}/{1:0}", standing, need.rep));
    if (mask == 0) blockers.push_back(Format("no kind of fame reaches {0}", need.profile));
    return blockers;
}

// General shortfalls are told first, and only when there are none is the branch itself judged.
// Past that point the mask cannot be 0, because StepBlockers reports that case, so the list of
// open paths has at least one name.
Refusal PathFault(const Captain& captain, const PortData& palace, int branch) {
    const Career::StepReq need = Career::ReqFor(Career::NextStep(captain));
    const int mask = Career::BranchMask(captain, need);
    if (const auto blockers = StepBlockers(captain, palace, need, mask); !blockers.empty()) {
        return "Not yet: " + Join(blockers, " · ") + ".";
    }
    // The shift binds before the &. A mask of 5 opens branches 0 and 2 and refuses branch 1.
    if (mask & 1 << branch) return std::nullopt;
    std::vector<std::string_view> open;
    for (int other = 0; other < Count(Career::BranchNames); ++other) {
        if (mask & 1 << other) open.push_back(Career::BranchNames[other]);
    }
    const std::string_view list =
        Count(open) == 1 ? "Only one path is open to you: {0}." : "Choose your path: {0}.";
    return Format(list, Join(open, ", "));
}

Refusal Report(WorldSim& sim, Captain& captain, std::string_view parent) {
    if (Refusal closed = CourtDoor(sim, captain)) return closed;
    // The result is dropped: no refusal means that the court received him, not that the quest was
    // done.
    FinishCrownIfDone(sim, captain, parent);
    return std::nullopt;
}

Refusal ShowCardForTitle(WorldSim& sim, Captain& captain, std::string_view jobId,
                         std::string_view cardId) {
    if (Refusal closed = CourtDoor(sim, captain)) return closed;
    const QJobPtr job = JobOf(captain, jobId);
    DiscCard* card = Discovery::CardOf(captain, cardId);
    // CardFault also refuses a null card, so `card` can be used below. An unknown job asks for
    // rank 0 here and is turned away by the next test.
    if (Refusal fault = CardFault(card, job ? job->cardRank : 0)) return fault;
    // A card completes only the part that asks for one.
    if (!job || job->kind != Kind::ShowCard || job->Done()) return "The court asks for no card.";
    card->titleUsed = true;
    job->got = 1;
    // This may have been the last part open, so the quest is settled at once.
    FinishCrownIfDone(sim, captain, job->parent);
    return std::nullopt;
}

Refusal PresentCard(WorldSim& sim, Seat& seat, std::string_view cardId) {
    Captain& captain = *seat.captain;
    if (Refusal closed = CourtDoor(sim, captain)) return closed;
    DiscCard* card = Discovery::CardOf(captain, cardId);
    if (Refusal fault = CardFault(card)) return fault;
    // Keeps the rank inside the reward tables, whose last entry serves for anything higher.
    const int rank = Clamp(card->rank, 0, Count(Career::CardGold) - 1);
    card->presented = true;
    AddGold(captain.gold, Career::CardGold[rank]);
    AddGold(captain.fameExplore, Career::CardFame[rank]);
    QuestsOf(seat).ResearchShown = Career::CardResearch[rank];
    return std::nullopt;
}

Refusal CardFault(const DiscCard* card, int leastRank) {
    // One test for both uses: a card shown for a title cannot be sold for gold later, nor the
    // other way round.
    if (!card || card->presented || card->titleUsed) {
        return "This card has already been shown at court.";
    }
    if (card->rank >= leastRank) return std::nullopt;
    return "The court wants a card of rank " + QText::Rank(leastRank) + " or higher.";
}

}  // namespace Korvane::Quests
