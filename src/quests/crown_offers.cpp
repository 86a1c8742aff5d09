// The title quests on a palace's board: one for each branch of fame in which the captain qualifies.
#include "core/format.h"
#include "model/access.h"
#include "model/career.h"
#include "model/goods.h"
#include "model/quest_text.h"
#include "navigation/chart.h"
#include "quests/board_maker.h"
#include "quests/crown_quests.h"
#include "quests/jobs.h"

namespace Korvane::Quests {
namespace {

constexpr int CourtDeliveryQty = 20;
constexpr int BlockadeShips = 4;
constexpr int GoldPerStepAndPart = 400;
constexpr float SurveyRadius = 60;

// Of gold bars to carry and pirate ships to sink.
int Quota(int step) {
    // The division drops the remainder: steps 1 and 2 give 3, steps 3 to 5 give 4.
    return step / 3 + 3;
}

// Part 1 delivers to this port, part 2 supplies one in band 1, and part 3 carries treasure to one
// in band 2. The good is drawn before the kind is looked at, so a treasury part spends that draw
// too and later draws keep their place.
void MakeTradePart(BoardMaker& maker, QJob& job, int step) {
    const GoodDef& good = maker.random.Pick(Eco::Goods());
    const PortData& target = job.crownType == 1 ? maker.here : maker.FarPort(job.crownType - 1);
    job.kind = Kind::Delivery + job.crownType - 1;
    job.good = good.id;
    job.to = target.id;
    if (job.kind == Kind::Delivery) {
        job.qty = CourtDeliveryQty;
        job.title = Format("Delivery to the court: {0} {1}", job.qty, good.name);
    } else if (job.kind == Kind::Supply) {
        // Step 2 asks for 50.
        job.qty = step * 10 + 30;
        job.title = Format("Supply {0}: {1} {2}", target.name, job.qty, good.name);
    } else {
        // Replaces the good drawn above. FailCrown takes this same cargo back from the hold if the
        // quest fails.
        job.good = TreasuryGood;
        job.qty = Quota(step);
        job.title =
            Format("Invest in {0}: carry {1} gold bars of the treasury", target.name, job.qty);
    }
}

// The three kinds lie ever farther out, in bands 1, 2 and 3.
void MakeCombatPart(BoardMaker& maker, QJob& job, int step) {
    const PortData& target = maker.FarPort(job.crownType);
    job.kind = Kind::PirateHunt + job.crownType - 1;
    job.to = target.id;
    job.region = target.region;
    if (job.kind == Kind::PirateHunt) {
        job.qty = Quota(step);
        job.title = Format("Clear {0} of {1} pirate ships", job.region, job.qty);
    } else if (job.kind == Kind::Corsair) {
        job.qty = 1;
        job.title = "Hunt down a named corsair captain near " + target.name;
    } else {
        job.qty = BlockadeShips;
        job.title = "Lift the blockade of " + target.name;
    }
}

// Where the offset leads inland, the place lies on the dock's other side, or at the dock itself.
QStep LookStep(const WorldSim& sim, const PortData& port, Vec2 offset, std::string text) {
    Vec2 at = port.Dock() + offset;
    if (sim.chart->grid.IsBlocked(at)) at = port.Dock() - offset;
    // The last resort is the dock itself, which is not tested again.
    if (sim.chart->grid.IsBlocked(at)) at = port.Dock();
    return {.kind = std::string(StepKind::Look),
            .text = std::move(text),
            .at = at,
            .radius = SurveyRadius};
}

// Showing a card is done at court, so part 1 needs no port and returns before any draw. The others
// are surveys at sea: part 2 in band 3 with one step, part 3 in band 4 with a second step in band
// 5.
void MakeExplorationPart(BoardMaker& maker, QJob& job, int step) {
    job.kind = Kind::ShowCard + job.crownType - 1;
    if (job.kind == Kind::ShowCard) {
        job.cardRank = Career::CardRankFor(step);
        job.title = "Show the court a discovery card of rank " + QText::Rank(job.cardRank) +
                    (step == Career::LastStep ? " (the last title)" : "");
        return;
    }
    const PortData& target = maker.FarPort(job.crownType + 1);
    job.region = target.region;
    job.steps.push_back(
        LookStep(maker.sim, target, {60, 60}, "Survey the waters off " + target.name + "."));
    if (job.kind == Kind::Survey) {
        job.title = "Survey the coast near " + target.name;
        return;
    }
    job.title = "Royal expedition: chart the route past " + target.name;
    job.steps.push_back(
        LookStep(maker.sim, maker.FarPort(5), {-60, 40}, "Chart the far route and come back."));
}

// By branch.
constexpr std::array PartMakers{MakeTradePart, MakeCombatPart, MakeExplorationPart};

// Part 1 is in every quest. With two parts the second is drawn, since Next(2) gives 0 or 1 and so
// part 2 or 3.
std::vector<int> PartNumbers(Random& random, int step) {
    switch (Career::PartsFor(step)) {
        case 1: return {1};
        case 2: return {1, random.Next(2) + 2};
        default: return {1, 2, 3};
    }
}

// Branch 0, step 4, part 2 gets the id "crown0_4_2" and the parent "crown0_4". The parent is what
// ties the parts together when the quest is paid or failed, so all of them must build it alike.
QJob CrownPart(BoardMaker& maker, int step, int branch, int part) {
    const std::string parent = Format("crown{0}_{1}", branch, step);
    QJob job = maker.NewOffer(Format("{0}_{1}", parent, part), Kind::Delivery);
    job.parent = parent;
    job.branch = branch;
    job.crownType = part;
    // A quest of three parts has four days, counted from when the board is made and not from when
    // the part is taken.
    job.deadline = Now(maker.sim) + Career::PartsFor(step) + 1;
    // Part 2 of step 4 pays 2 * 4 * 400 = 3200, before any star.
    job.gold = part * step * GoldPerStepAndPart;
    // Part 1 never has a star and, as the test stops there, spends no draw on it. Later parts have
    // one chance in three.
    job.star = part > 1 && maker.random.Next(3) == 0;
    job.text = Format("A title quest of the Crown of {0} ({1}). Failure or expiry: standing {2}.",
                      Access::NationName(Nation(&maker.here)), Career::StepName(step),
                      Career::CrownFailStanding);
    // Comes last because it reads crownType and writes the real kind over the Delivery set above.
    // The branch is the index, so the order of PartMakers must match the branch numbers.
    PartMakers[branch](maker, job, step);
    return job;
}

}  // namespace

// Every branch is offered: what the court asks of a captain before a title is the palace's to say.
void GenCrown(BoardMaker& maker, Board& board) {
    const int step = Career::NextStep(maker.captain);
    // Without a next step the board stays empty.
    if (step < 1) return;
    for (int branch = 0; branch < Count(PartMakers); ++branch) {
        for (const int part : PartNumbers(maker.random, step)) {
            board.offers.push_back(CrownPart(maker, step, branch, part));
        }
    }
}

}  // namespace Korvane::Quests
