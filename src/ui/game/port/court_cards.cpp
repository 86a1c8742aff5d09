#include "ui/game/port/court_cards.h"

#include "core/text.h"
#include "model/access.h"
#include "model/captain.h"
#include "model/career.h"
#include "model/quest_text.h"
#include "online/quests.h"
#include "online/remote.h"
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
constexpr float UrgentDays = 5;

// Cards whose buttons each carry their own deed. A deed keeps a copy of its job.
class DeedCards {
public:
    FCard& Add(std::string title) { return cards.emplace_back(FCard{std::move(title)}); }

    // On the card that was added last.
    void Button(std::string label, const Color& color, std::function<void()> deed,
                bool enabled = true) {
        cards.back().Btn(Count(deeds), std::move(label), enabled, color);
        deeds.push_back(std::move(deed));
    }

    void Draw(const Rect& body, int screen) const {
        const int code = DrawFlowCards(
            body, [this](int) { return cards; }, 0, screen);
        if (HasIndex(deeds, code)) deeds[code]();
    }

private:
    std::vector<FCard> cards;
    std::vector<std::function<void()>> deeds;
};

// ---- The next step of the ladder ----

bool ServerDescribed(int step) {
    return Remote::On && step == Quests::Mine().PalStep;
}

StepReq StepReqNow(int step) {
    const QuestState& told = Quests::Mine();
    return ServerDescribed(step) ? StepReq{step, told.PalTotal, told.PalProfile, told.PalRep}
                                 : Career::ReqFor(step);
}

// A bit for each path that is open.
int MaskNow(const StepReq& need) {
    const int told = ServerDescribed(need.step) ? Quests::Mine().PalMask : -1;
    return told >= 0 ? told : Career::BranchMask(Me(), need);
}

std::vector<int> Branches(int mask) {
    std::vector<int> branches;
    for (int branch = 0; branch < Count(Career::BranchNames); ++branch) {
        if (mask & 1 << branch) branches.push_back(branch);
    }
    return branches;
}

std::string BranchList(int mask) {
    if (Branches(mask).empty()) return "none yet (no kind of fame reaches the threshold)";
    return Join(Branches(mask), ", ", [](int branch) { return Career::BranchNames[branch]; });
}

std::vector<std::string> Blockers(const StepReq& need, const PortData& port) {
    const int fame = Career::TotalFame(Me());
    const float standing = Me().Rep(Quests::Nation(&port));
    std::vector<std::string> blockers;
    if (fame < need.total) blockers.push_back(Format("total fame {0}/{1}", fame, need.total));
    if (standing < need.rep) blockers.push_back(Format("standing {0:0}/{1:0}", standing, need.rep));
    if (MaskNow(need) == 0) blockers.push_back(Format("no kind of fame reaches {0}", need.profile));
    return blockers;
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

void AskToAccept(const QJob& offer) {
    AskYesNo(
        "Accept the Crown's task?",
        Format("It has a time limit. Failure or expiry: standing {0} with the nation.\nAccept?",
               CrownFailStanding),
        [offer] { Do(Quests::Take(offer)); });
}

void AddPath(DeedCards& cards, int branch) {
    const Quests::Board& board = Quests::Of(QBoard::Crown);
    FCard& card = cards.Add(Format("{0} path", Career::BranchNames[branch]));
    const auto first = std::ranges::find(board.offers, branch, &QJob::branch);
    if (first == board.offers.end()) {
        return card.Para(Remote::On && !board.got ? "The court is preparing the task..."
                                                  : "No task on this path today.",
                         pPale);
    }
    for (const QJob& task : board.offers) {
        if (task.branch == branch) AddTaskLine(card, task, "", task.star);
    }
    if (first->deadline >= 0) {
        card.Para(Format("Time limit {0} days. Failure or expiry: standing {1}.",
                         CeilToInt(Quests::DaysLeft(Sim(), *first)), CrownFailStanding),
                  pOrange);
    }
    cards.Button("Accept", gGreen, [offer = *first] { AskToAccept(offer); });
}

void AddQuestOffer(DeedCards& cards, int step, const PortData& port) {
    static constexpr std::string_view Sizes[] = {"One simple task.",
                                                 "Two tasks: a simple one and one more.",
                                                 "Three tasks: simple, second and third kind."};
    const Captain& me = Me();
    const StepReq need = StepReqNow(step);
    FCard& card = cards.Add(Format("{0} · step {1}", Career::StepName(step), step));
    card.Para(
        Format("Needs total fame {0}, {1} fame of one kind (trade {2} · combat {3} · exploration "
               "{4}), standing {5:0}, no bank debt.",
               need.total, need.profile, me.fameTrade, me.fameCombat, me.fameExplore, need.rep),
        pPale);
    card.Para(std::string(Sizes[Career::PartsFor(step) - 1]), pPale);
    if (const auto blockers = Blockers(need, port); !blockers.empty()) {
        return card.Para("Not yet: " + Join(blockers, " · ") + ".", pOrange, true);
    }
    const int mask = MaskNow(need);
    card.Para(
        Format(Career::BranchCount(mask) == 1 ? "Only one path is open to you: {0}. No choice."
                                              : "Choose your path: {0}.",
               BranchList(mask)),
        pGold, true);
    Quests::Ask(QBoard::Crown, port);
    for (const int branch : Branches(mask))
        AddPath(cards, branch);
}

// ---- The title quest in hand ----

bool PartDone(const QJobPtr& part) {
    return part->kind == Kind::ShowCard ? part->got > 0 : part->Done();
}

void AddProgress(FCard& card, const QJob& part) {
    if (part.kind >= Kind::PirateHunt && part.kind < Kind::Search) {
        card.Bar(part.qty > 0 ? static_cast<float>(part.got) / part.qty : 0, pBronze);
    } else if (part.kind >= Kind::Survey && Quests::IsExploration(part)) {
        const int steps = Count(part.steps);
        card.Para(Format("Step {0}/{1}: {2}", Min(part.step + 1, steps), steps,
                         part.Cur() ? part.Cur()->text : "Surveyed."),
                  pPale);
    }
}

void AddPartButton(DeedCards& cards, const QJob& part, const PortData& port) {
    if (part.kind == Kind::ShowCard) {
        cards.Button("Show a card (" + QText::Rank(part.cardRank) + " or higher)", pBrass,
                     [part] { OpenCardPick(part); });
    } else if (part.kind >= Kind::Delivery && part.kind <= Kind::Treasury) {
        std::string why;
        const bool ready = Quests::CanTurnIn(Sim(), Me(), part, &port, why);
        cards.Button(
            ready ? "Report" : why, gGreen, [part] { Do(Quests::TurnIn(part)); }, ready);
    }
}

void AskToGiveUp(const QJob& part) {
    AskYesNo("Give up the Crown's task?",
             Format("Standing {0} with the nation.\nGive it up?", CrownFailStanding),
             [part] { Do(Quests::Drop(part)); });
}

void AddQuestInHand(DeedCards& cards, const std::vector<QJobPtr>& parts, const PortData& port) {
    const QJob& first = *parts.front();
    FCard& card = cards.Add(
        Format("Title quest · {0} · {1}", Career::StepName(Career::NextStep(Me())),
               Career::BranchNames[Clamp(first.branch, 0, Count(Career::BranchNames) - 1)]));
    if (const float days = Quests::DaysLeft(Sim(), first); days >= 0) {
        card.Para(
            Format("Days left: {0}. Failure or expiry: standing {1} with {2}.", CeilToInt(days),
                   CrownFailStanding, Access::NationName(Quests::Nation(Port(Sim(), first.from)))),
            days < UrgentDays ? pRed : pOrange, true);
    }
    for (const QJobPtr& part : parts) {
        AddTaskLine(card, *part, PartDone(part) ? " · done" : "", true);
        AddProgress(card, *part);
        if (!PartDone(part)) AddPartButton(cards, *part, port);
    }
    if (std::ranges::all_of(parts, PartDone)) {
        cards.Button("Report to the court", gGreen,
                     [quest = first.parent] { Do(Quests::Report(quest)); });
    }
    cards.Button(Format("Give up (standing {0})", CrownFailStanding), gRed,
                 [first] { AskToGiveUp(first); });
}

// ---- Regions ----

// False when there is neither an offer nor a task in hand.
bool AddRegionTasks(DeedCards& cards) {
    const std::vector<QJob>& offers = Quests::Of(QBoard::CrownRegion).offers;
    const std::vector<QJobPtr> taken = Quests::Active(Me(), QBoard::CrownRegion);
    const QuestState& told = Quests::Mine();
    if (offers.empty() && taken.empty() && !told.RegionOpen) return false;

    FCard& card =
        cards.Add(QText::NewRegion() + (told.RegionName.empty() ? "" : " · " + told.RegionName));
    card.Para(
        "A special task of the Crown, not a title quest. It leads into a region still closed to "
        "you and opens it.",
        pPale);
    for (const QJobPtr& task : taken)
        card.Para("Taken · " + task->title + (task->Cur() ? "\n" + task->Cur()->text : ""), pGold,
                  true);
    for (const QJob& offer : offers) {
        card.Para(offer.title, White, true);
        cards.Button("Accept", gGreen, [offer] { Do(Quests::Take(offer)); });
    }
    return true;
}

}  // namespace

bool DrawRankTab(const Rect& body) {
    const Captain& me = Me();
    bool toQuests = false;
    DeedCards cards;
    FCard& card = cards.Add("Fame & Court Rank");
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
        cards.Button("Crown quests", pBrass, [&] { toQuests = true; });
    }
    cards.Draw(body, FlowScreen::Rank);
    return toQuests;
}

void DrawCrownTab(const Rect& body, const PortData& port) {
    DeedCards cards;
    if (const auto parts = Quests::Active(Me(), QBoard::Crown); !parts.empty()) {
        AddQuestInHand(cards, parts, port);
    } else if (const int step = Career::NextStep(Me()); step >= 1) {
        AddQuestOffer(cards, step, port);
    } else {
        cards.Add("Crown Quests").Para(std::string(TopOfTheLadder), pGold, true);
    }
    cards.Draw(body, FlowScreen::CrownQuests);
}

void DrawRegionsTab(const Rect& body, const PortData& port) {
    Quests::Ask(QBoard::CrownRegion, port);
    DeedCards cards;
    const bool anyTask = AddRegionTasks(cards);
    FCard& charters = cards.Add("Region Charters");
    charters.Para(
        "Nothing opens a closed region on its own: the Crown's special task above (once your "
        "nation's development allows it) or a Regional Exploration Charter, a contract of the "
        "Explorers Wing at the Guild.",
        pPale);
    if (!anyTask) charters.Para("No region task is offered today.", pOrange);
    cards.Draw(body, FlowScreen::Regions);
}

}  // namespace Korvane::GameUI
