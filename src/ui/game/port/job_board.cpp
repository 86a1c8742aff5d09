/*
 * Draws one quest board as a page of cards and acts on the taps. DrawBoardList asks for the
 * board's offers, puts copies of the player's taken jobs and then the offers into one list, and
 * uses the index to tell them apart: a taken job gets Report and Drop, an offer gets Accept.
 * JobInfo picks the words for both by the kind of job. Quests::Take and Quests::TurnIn answer with
 * a refusal to show, or with nothing when the deed is done.
 */
#include "ui/game/port/job_board.h"

#include "model/captain.h"
#include "model/goods.h"
#include "model/quest_text.h"
#include "online/quests.h"
#include "online/remote.h"
#include "quests/jobs.h"
#include "ui/game/dialogs.h"
#include "ui/game/page_parts.h"

namespace Korvane::GameUI {
namespace {

namespace Kind = Quests::Kind;

constexpr std::string_view ErrandLetters[] = {"C", "L", "P"};  // by kind
constexpr std::string_view ToYourDebt = " → all of it to your debt";

// The errand kinds lie in a row from Crate to Passengers. A kind that passes here is used as an
// index into ErrandLetters, so a new errand needs a letter there too.
bool IsErrand(const QJob& job) {
    return job.kind >= Kind::Crate && job.kind <= Kind::Passengers;
}

// ---- Words ----

std::string ErrandInfo(const QJob& job) {
    // A short trip still shows a day: 0.3 days round to 0 and are raised to 1.
    return Format(
        "To {0} · about {1} days\nReward {2} gold · standing +{3}\nNo room in the hold · no time "
        "limit",
        Quests::PortName(Sim(), job.to), Max(RoundToInt(job.days), 1), job.gold, job.standing);
}

std::string DeliveryInfo(const QJob& job, bool offer) {
    // A good that isn't in the tables is shown by its id.
    const GoodDef* good = Eco::Good(job.good);
    std::string text = Format("{0} {1}", job.qty, good ? good->name : job.good);
    if (!job.hint.empty()) text += " · sold in " + job.hint;
    // The bank's reward is a fixed sum. The guild pays by the market, so its line names no sum.
    text += job.board == QBoard::Bank
                ? Format("\nReward {0} gold{1}", job.gold, ToYourDebt)
                : Format("\nThe guild pays the market price here +10% · trade fame +{0}", job.fame);
    // Counts what is in the hold now, so the number also falls when the player sells the goods.
    if (!offer) text += Format("\nYou carry {0}/{1}", Me().Cargo(job.good), job.qty);
    return text;
}

// The guild counts ships, sunk or taken, and pays the reward alone: a hunt earns no bounty.
std::string HuntInfo(const QJob& job) {
    return Format("{0}/{1} pirate ships · {2}\nReward {3} gold{4}", job.got, job.qty, job.region,
                  job.gold,
                  job.board == QBoard::Bank ? std::string(ToYourDebt)
                                            : Format(" · combat fame +{0}", job.fame));
}

std::string ExplorationInfo(const QJob& job) {
    const int steps = Count(job.steps);
    // Steps count from 0, so step 1 of 3 reads "Step 2/3". After the last one the number would
    // pass the total and is held at 3/3, while Cur() has no step to give and the text sends the
    // player to the guild. A rank or category below 0 is raised to 0 before it is looked up.
    return Format("{0}{1}\nCard {2} · {3} · explore fame +{4}",
                  steps > 1 ? Format("Step {0}/{1}: ", Min(job.step + 1, steps), steps) : "",
                  job.Cur() ? job.Cur()->text : "Found! Hand it in at the guild.",
                  QText::Rank(Max(job.cardRank, 0)), QText::Cat(Max(job.cardCat, 0)), job.fame);
}

// `unasked` is why the board could not be asked for its offers.
std::string_view NothingOffered(QBoard board, const Refusal& unasked) {
    // The order matters: a refusal explains an empty list best, then an answer that hasn't come
    // yet. Only after both can the board be said to have nothing.
    if (unasked) return *unasked;
    if (Remote::On && !Quests::Of(board).got) return "The clerk is looking through the ledgers...";
    return board == QBoard::Tavern ? "Nobody here needs anything carried today."
                                   : "No tasks today. Come back later.";
}

// ---- Cards ----

void TakenCard(const Rect& area, const QJob& job, const PortData& port) {
    const bool bank = job.board == QBoard::Bank;
    const std::string_view letter = bank ? "B" : job.board == QBoard::Tavern ? "T" : "G";
    std::string why;
    // CanTurnIn leaves its reason in `why`, which is added to the card while Report can't be
    // pressed.
    const bool ready = Quests::CanTurnIn(Sim(), Me(), job, &port, why);
    // The result is the number of the button: 1 for Report, 2 for Drop.
    const int tapped =
        Card(area, nullptr, letter, "Taken · " + job.title,
             JobInfo(job, false) + (ready || why.empty() ? "" : "\n" + why), gEdgeOn,
             {bank ? "Report → debt" : "Report", ready, gGreen}, {"Drop", true, gRed});
    if (tapped == 1) {
        Say(Quests::TurnIn(job).value_or(bank ? "Paid towards your debt."
                                              : "Task done: " + job.title));
    } else if (tapped == 2) {
        // The answer comes later, when the list that `job` belongs to is gone, so the question
        // keeps a copy of its own.
        AskYesNo("Drop the task?", "There is no penalty. Drop it?",
                 [job] { Do(Quests::Drop(job)); });
    }
}

void OfferCard(const Rect& area, const QJob& job) {
    if (Card(area, nullptr, IsErrand(job) ? ErrandLetters[job.kind] : "!", job.title,
             JobInfo(job, true), gEdge, {"Accept", true, gGreen})) {
        Say(Quests::Take(job).value_or("Task taken: " + job.title));
    }
}

}  // namespace

void DrawBoardList(Rect area, QBoard board, const PortData& port) {
    if (!Quests::On) return BoldLine(CutTop(area, 8), "Not available.", 3.6f, pPale);
    // Asked on each draw. A refusal is kept until the list turns out to be empty and needs an
    // explanation.
    const Refusal unasked = Quests::Ask(board, port);

    // Copies, since a tap may take a job out of either list.
    std::vector<QJob> jobs;
    for (const QJobPtr& job : Quests::Active(Me(), board))
        jobs.push_back(*job);
    // Marks the border in the list: indices below it are the player's own jobs, the rest are
    // offers.
    const int taken = Count(jobs);
    const Quests::Board& posted = Quests::Of(board);
    // A port with too little development shows this notice in place of its offers. Jobs already
    // taken stay on the list and can still be reported or dropped.
    if (posted.code == Quests::Board::LowDevelopment) {
        TextCard(CutTop(area, 16 - GapK), QText::NoWorthy(), WantedGold.WithAlpha(0.9f));
    } else {
        jobs.insert(jobs.end(), posted.offers.begin(), posted.offers.end());
        if (jobs.empty()) Line(CutTop(area, 8), NothingOffered(board, unasked), 3.6f, pPale);
    }

    // The offers come after the taken jobs, when the server answers.
    const Page page = CardPage(area, Count(jobs), 28, true);
    for (int i = 0; i < Count(page.cells); ++i) {
        // The index runs over the whole list and not just the page. With 2 jobs taken and a page
        // that starts at index 0, its cells 0 and 1 are taken jobs and cell 2 is the first offer.
        if (const int index = page.first + i; index < taken) {
            TakenCard(page.cells[i], jobs[index], port);
        } else {
            OfferCard(page.cells[i], jobs[index]);
        }
    }
}

// A job that fits none of these kinds shows the text it carries.
std::string JobInfo(const QJob& job, bool offer) {
    if (IsErrand(job)) return ErrandInfo(job);
    if (job.kind == Kind::Delivery) return DeliveryInfo(job, offer);
    if (job.kind == Kind::PirateHunt) return HuntInfo(job);
    return Quests::IsExploration(job) ? ExplorationInfo(job) : job.text;
}

}  // namespace Korvane::GameUI
