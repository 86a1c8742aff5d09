/*
 * Builds the palace's cards for rank, title quests and region tasks, and turns a click into a
 * request, a question or the card picker. Each job button has its job appended to a list, so the
 * code that comes back from the drawing call leads by index to the job. A builder must therefore
 * empty its list before filling it, and a click is read against the last build. Requirements and
 * open paths come from the server where it describes the step in question, and from the local
 * career rules otherwise.
 */
#include "ui/game/port/court_cards.h"

#include "core/text.h"
#include "model/access.h"
#include "model/captain.h"
#include "model/career.h"
#include "model/quest_text.h"
#include "online/quests.h"
#include "online/remote.h"
#include "quests/crown_quests.h"
#include "quests/jobs.h"
#include "simulation/core/world_sim.h"
#include "ui/game/dialogs.h"
#include "ui/game/flow_cards.h"
#include "ui/game/page_parts.h"
#include "ui/game/port/discovery_cards.h"
#include "ui/game/port/flow_screens.h"

#include <algorithm>

namespace Korvane::GameUI {
namespace {

using Career::CrownFailStanding;
using Career::StepReq;
using Colors::White;
namespace Kind = Quests::Kind;

constexpr std::string_view TopOfTheLadder = "The highest title of the Crown is yours.";
// Fewer days than this turn the time line red. The exact figure is compared while the text rounds
// up: 4.2 days show as 5 in red, 5.0 as 5 in orange.
constexpr float UrgentDays = 5;

enum Code { ToCrownQuests = 30, CrownJob = 100, RegionJob = 300 };

// The jobs behind the buttons of the last cards built: code CrownJob + i stands for crownView[i],
// RegionJob + i for regionView[i]. A builder may run several times in a frame, and starts afresh.
std::vector<QJob> crownView;
std::vector<QJob> regionView;
int crownReport = -1;  // index in crownView of "Report to the court"

void CrownButton(FCard& card, const QJob& job, std::string label, bool enabled,
                 const Color& color) {
    // The code is taken before the job is appended, so it matches the job's index: with two jobs
    // listed, the button gets 102 and its job lands at crownView[2]. With the two lines swapped,
    // each code would point one place too far.
    card.Btn(CrownJob + Count(crownView), std::move(label), enabled, color);
    crownView.push_back(job);
}

// ---- The next step of the ladder ----

bool ServerDescribed(int step) {
    // The server's figures hold for a single step, so they must not be used for any other.
    return Remote::On && step == Quests::Mine().PalStep;
}

StepReq StepReqNow(int step) {
    const QuestState& told = Quests::Mine();
    return ServerDescribed(step) ? StepReq{step, told.PalTotal, told.PalProfile, told.PalRep}
                                 : Career::ReqFor(step);
}

// A bit for each path that is open.
int MaskNow(const StepReq& need) {
    // A negative PalMask leaves the choice to the local rules. Zero is an answer in itself: no
    // path is open.
    const int told = ServerDescribed(need.step) ? Quests::Mine().PalMask : -1;
    return told >= 0 ? told : Career::BranchMask(Me(), need);
}

std::vector<int> Branches(int mask) {
    std::vector<int> branches;
    for (int branch = 0; branch < Count(Career::BranchNames); ++branch) {
        // The shift binds tighter than `&`, so this tests one bit: a mask of 5 (binary 101) gives
        // branches 0 and 2.
        if (mask & 1 << branch) branches.push_back(branch);
    }
    return branches;
}

std::string BranchList(int mask) {
    if (Branches(mask).empty()) return "none yet (no kind of fame reaches the threshold)";
    return Join(Branches(mask), ", ", [](int branch) { return Career::BranchNames[branch]; });
}

std::vector<std::string> Blockers(const StepReq& need, const PortData& port) {
    return Quests::StepBlockers(Me(), port, need, MaskNow(need));
}

std::string RankLine() {
    std::vector<std::string> names{Career::NobleName(Me().noble)};
    if (Me().title != Title::None) names.push_back(Career::TitleName(Me().title));
    return "Rank: " + Join(names, " · ");
}

// ---- Title quests on offer ----

void AddTaskLine(FCard& card, const QJob& task, std::string_view ending, bool bold) {
    card.Para(Format("Type {0}{1} · {2}{3}", task.crownType, task.star ? " ★ x3 reward" : "",
                     task.title, ending),
              task.star ? pGold : White, bold);
}

// The job is captured by value, because crownView, where it came from, is emptied at the next
// build while the question may still be open.
void AskToAccept(const QJob& offer) {
    AskYesNo(
        "Accept the Crown's task?",
        Format("It has a time limit. Failure or expiry: standing {0} with the nation.\nAccept?",
               CrownFailStanding),
        [offer] { Do(Quests::Take(offer)); });
}

// `unasked` is why the court could not be asked for its tasks.
FCard PathCard(int branch, const Refusal& unasked) {
    const Quests::Board& board = Quests::Of(QBoard::Crown);
    FCard card{Format("{0} path", Career::BranchNames[branch])};
    // Offers already on the board are shown even if the request was refused; the refusal appears
    // only when this path has none.
    const auto first = std::ranges::find(board.offers, branch, &QJob::branch);
    if (first == board.offers.end()) {
        if (unasked) {
            card.Para(*unasked, pOrange);
        } else {
            card.Para(Remote::On && !board.got ? "The court is preparing the task..."
                                               : "No task on this path today.",
                      pPale);
        }
        return card;
    }
    for (const QJob& task : board.offers) {
        if (task.branch == branch) AddTaskLine(card, task, "", task.star);
    }
    if (first->deadline >= 0) {
        card.Para(Format("Time limit {0} days. Failure or expiry: standing {1}.",
                         CeilToInt(Quests::DaysLeft(Sim(), *first)), CrownFailStanding),
                  pOrange);
    }
    // The button carries just the first task of the path, though all of them are listed above it.
    // The time limit shown is the first one's too.
    CrownButton(card, *first, "Accept", true, gGreen);
    return card;
}

std::vector<FCard> QuestOffer(int step, const PortData& port) {
    static constexpr std::string_view Sizes[] = {"One simple task.",
                                                 "Two tasks: a simple one and one more.",
                                                 "Three tasks: simple, second and third kind."};
    const Captain& me = Me();
    const StepReq need = StepReqNow(step);
    FCard card{Format("{0} · step {1}", Career::StepName(step), step)};
    card.Para(
        Format("Needs total fame {0}, {1} fame of one kind (trade {2} · combat {3} · exploration "
               "{4}), standing {5:0}, no bank debt.",
               need.total, need.profile, me.fameTrade, me.fameCombat, me.fameExplore, need.rep),
        pPale);
    // PartsFor must give 1 to 3: one part reads Sizes[0], three read Sizes[2].
    card.Para(std::string(Sizes[Career::PartsFor(step) - 1]), pPale);
    // Returns before the court is asked, so this page sends no request for tasks while the step is
    // blocked.
    if (const auto blockers = Blockers(need, port); !blockers.empty()) {
        card.Para("Not yet: " + Join(blockers, " · ") + ".", pOrange, true);
        return {card};
    }
    const int mask = MaskNow(need);
    card.Para(
        Format(Career::BranchCount(mask) == 1 ? "Only one path is open to you: {0}. No choice."
                                              : "Choose your path: {0}.",
               BranchList(mask)),
        pGold, true);
    const Refusal unasked = Quests::Ask(QBoard::Crown, port);
    std::vector cards{card};
    for (const int branch : Branches(mask))
        cards.push_back(PathCard(branch, unasked));
    return cards;
}

// ---- The title quest in hand ----

bool PartDone(const QJobPtr& part) {
    // A card part is done once `got` leaves zero, without asking Done(). Both the part buttons and
    // the report button hang on this test.
    return part->kind == Kind::ShowCard ? part->got > 0 : part->Done();
}

void AddProgress(FCard& card, const QJob& part) {
    // The range leans on the order of the values in Kind, so a kind added between PirateHunt and
    // Search gets a bar as well. With 2 got out of 5 the bar stands at 0.4; a quantity of zero
    // gives an empty bar instead of a division by zero.
    if (part.kind >= Kind::PirateHunt && part.kind < Kind::Search) {
        card.Bar(part.qty > 0 ? static_cast<float>(part.got) / part.qty : 0, pBronze);
    } else if (part.kind >= Kind::Survey && Quests::IsExploration(part)) {
        const QStep* now = part.Cur();
        card.Para(now ? Format("Step {0}/{1}: {2}", part.step + 1, Count(part.steps), now->text)
                      : "Surveyed.",
                  pPale);
    }
}

void AddPartButton(FCard& card, const QJob& part, const PortData& port) {
    if (part.kind == Kind::ShowCard) {
        CrownButton(card, part, "Show a card (" + QText::Rank(part.cardRank) + " or higher)", true,
                    pBrass);
    } else if (part.kind >= Kind::Delivery && part.kind <= Kind::Treasury) {
        std::string why;
        // When the part cannot be handed in, `why` becomes the label of the disabled button, so
        // the player reads the reason there.
        const bool ready = Quests::CanTurnIn(Sim(), Me(), part, &port, why);
        CrownButton(card, part, ready ? "Report" : why, ready, gGreen);
    }
}

void AskToGiveUp(const QJob& part) {
    AskYesNo("Give up the Crown's task?",
             Format("Standing {0} with the nation.\nGive it up?", CrownFailStanding),
             [part] { Do(Quests::Drop(part)); });
}

// Needs at least one part, as the first speaks for the whole quest: it gives the path, the days
// left and the job behind the report and give-up buttons. The clamp keeps a branch out of range
// from reading past the names.
FCard QuestInHand(const std::vector<QJobPtr>& parts, const PortData& port) {
    const QJob& first = *parts.front();
    FCard card{Format("Title quest · {0} · {1}", Career::StepName(Career::NextStep(Me())),
                      Career::BranchNames[Clamp(first.branch, 0, Count(Career::BranchNames) - 1)])};
    if (const float days = Quests::DaysLeft(Sim(), first); days >= 0) {
        card.Para(
            Format("Days left: {0}. Failure or expiry: standing {1} with {2}.", CeilToInt(days),
                   CrownFailStanding, Access::NationName(Quests::Nation(Port(Sim(), first.from)))),
            days < UrgentDays ? pRed : pOrange, true);
    }
    for (const QJobPtr& part : parts) {
        AddTaskLine(card, *part, PartDone(part) ? " · done" : "", true);
        AddProgress(card, *part);
        if (!PartDone(part)) AddPartButton(card, *part, port);
    }
    // Reset first, as an index from an earlier build could match another button now. Done parts
    // get no button, so when all are done the list is still empty here: the report takes code 100
    // and giving up takes 101.
    crownReport = -1;
    if (std::ranges::all_of(parts, PartDone)) {
        crownReport = Count(crownView);
        CrownButton(card, first, "Report to the court", true, gGreen);
    }
    // Always last: the palace knows the give-up button by that.
    CrownButton(card, first, Format("Give up (standing {0})", CrownFailStanding), true, gRed);
    return card;
}

// ---- Regions ----

// None when there is neither an offer nor a task in hand.
std::optional<FCard> RegionTasks() {
    const std::vector<QJob>& offers = Quests::Of(QBoard::CrownRegion).offers;
    const std::vector<QJobPtr> taken = Quests::Active(Me(), QBoard::CrownRegion);
    const QuestState& told = Quests::Mine();
    // RegionOpen alone also keeps the card, which then shows only its heading and explanation.
    if (offers.empty() && taken.empty() && !told.RegionOpen) return std::nullopt;

    FCard card{QText::NewRegion() + (told.RegionName.empty() ? "" : " · " + told.RegionName)};
    card.Para(
        "A special task of the Crown, not a title quest. It leads into a region still closed to "
        "you and opens it.",
        pPale);
    for (const QJobPtr& task : taken)
        card.Para("Taken · " + task->title + (task->Cur() ? "\n" + task->Cur()->text : ""), pGold,
                  true);
    for (const QJob& offer : offers) {
        card.Para(offer.title, White, true);
        card.Btn(RegionJob + Count(regionView), "Accept", true, gGreen);
        regionView.push_back(offer);
    }
    return card;
}

}  // namespace

std::vector<FCard> RankCards() {
    const Captain& me = Me();
    FCard card{"Fame & Court Rank"};
    card.Para(Format("Total fame {0} = trade {1} + combat {2} + exploration {3}",
                     Career::TotalFame(me), me.fameTrade, me.fameCombat, me.fameExplore),
              White, true);
    card.Para(RankLine(), pPale);
    if (const int step = Career::NextStep(me); step < 1) {
        card.Para(std::string(TopOfTheLadder), pGold, true);
    } else {
        const StepReq need = StepReqNow(step);
        const int mask = MaskNow(need);
        card.Para(Format("Next: {0} (step {1}) · total fame {2} · {3} fame of one kind · standing "
                         "{4:0} · no bank debt",
                         Career::StepName(step), step, need.total, need.profile, need.rep),
                  pPale);
        card.Para("Open paths: " + BranchList(mask), mask != 0 ? pGold : pOrange, true);
        card.Btn(ToCrownQuests, "Crown quests", true, pBrass);
    }
    return {card};
}

std::vector<FCard> CrownCards(const PortData& port) {
    // Emptied here because the helpers below only append. A quest in hand takes the whole page, so
    // no new offers appear beside it.
    crownView.clear();
    if (const auto parts = Quests::Active(Me(), QBoard::Crown); !parts.empty()) {
        return {QuestInHand(parts, port)};
    }
    if (const int step = Career::NextStep(Me()); step >= 1) return QuestOffer(step, port);
    FCard card{"Crown Quests"};
    card.Para(std::string(TopOfTheLadder), pGold, true);
    return {card};
}

std::vector<FCard> RegionCards(const PortData& port) {
    regionView.clear();
    // Asked before the offers are read, so that any it brings at once show in this build. The
    // refusal is shown only when there is no task card.
    const Refusal unasked = Quests::Ask(QBoard::CrownRegion, port);
    std::vector<FCard> cards;
    const std::optional<FCard> tasks = RegionTasks();
    if (tasks) cards.push_back(*tasks);
    FCard charters{"Region Charters"};
    charters.Para(
        "Nothing opens a closed region on its own: the Crown's special task above (once your "
        "nation's development allows it) or a Regional Exploration Charter, a contract of the "
        "Explorers Wing at the Guild.",
        pPale);
    if (!tasks) charters.Para(unasked.value_or("No region task is offered today."), pOrange);
    cards.push_back(charters);
    return cards;
}

bool DrawRankTab(const Rect& body) {
    return DrawFlowCards(
               body, [](int) { return RankCards(); }, 0, FlowScreen::Rank) == ToCrownQuests;
}

void DrawCrownTab(const Rect& body, const PortData& port) {
    const int code = DrawFlowCards(
        body, [&](int) { return CrownCards(port); }, 0, FlowScreen::CrownQuests);
    const int index = code - CrownJob;
    if (code < CrownJob || !HasIndex(crownView, index)) return;
    const QJob job = crownView[index];
    // The order of these tests matters. An offer comes first, since a lone offer is also the last
    // in the list and would otherwise be given up. Give-up and report carry the first part, which
    // may itself be a card part, so their positions are checked before the kind.
    if (!job.taken) {
        AskToAccept(job);
    } else if (index == Count(crownView) - 1) {
        AskToGiveUp(job);
    } else if (index == crownReport) {
        Do(Quests::Report(job.parent));
    } else if (job.kind == Kind::ShowCard) {
        OpenCardPick(job);
    } else {
        Do(Quests::TurnIn(job));
    }
}

void DrawRegionsTab(const Rect& body, const PortData& port) {
    const int code = DrawFlowCards(
        body, [&](int) { return RegionCards(port); }, 0, FlowScreen::Regions);
    // Code 301 stands for regionView[1]. Unlike a title quest, the task is taken at once, without
    // a question.
    if (code >= RegionJob && HasIndex(regionView, code - RegionJob)) {
        Do(Quests::Take(regionView[code - RegionJob]));
    }
}

}  // namespace Korvane::GameUI
