/*
 * Covers a captain's progress: experience turned into skill levels, the daily budget that thins it
 * out, rank and title with their privileges, and the state of a quest job. AddXp on a Captain
 * passes experience on to the skills, or to the people who lead a caravan, while DayXp works out
 * how much of it counts today and remembers what was used. Time comes from a clock the test can
 * move, so a new day needs no waiting.
 */
#include "model/career.h"
#include "core/scope.h"
#include "model/experience.h"
#include "model/game_clock.h"
#include "model/quest_text.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

TEST(Skills, ExperienceBuysLevelsUpToTheCap) {
    // Up to level 99 the cost is (level + 1) squared / 10, so 99 costs 1000. At 100 it is doubled,
    // 1020.1 * 2 = 2040.2, and at 110 it is four times as much, 1232.1 * 4 = 4928.4.
    for (const auto& [level, cost] :
         {std::pair{0, 0.1f}, {99, 1000}, {100, 2040.2f}, {110, 4928.4f}}) {
        EXPECT_FLOAT_EQ(Skills::LevelCost(level), cost);
    }
    // A level from the wire may be absurd; its cost is then huge, not undefined.
    EXPECT_FLOAT_EQ(Skills::LevelCost(-2'147'483'647), 4.611686e17f);
    Skills skills;
    // Skills start at 10, where a level costs 12.1, so 1 point adds 1 / 12.1 = 0.0826. The next
    // call pays the 11.1 still owed, all of level 11 at 14.4 and half of level 12, which ends at
    // 12.5.
    skills.AddXp(Skill::Gunnery, 1);
    EXPECT_NEAR(skills.v[Skill::Gunnery], 10.0826f, 0.0001f);
    skills.AddXp(Skill::Gunnery, 11.1f + 14.4f + 16.9f / 2);
    EXPECT_NEAR(skills.v[Skill::Gunnery], 12.5f, 0.0001f);
    skills.AddXp(Skill::Haggling, 1e9f);
    // NotSet must change nothing; Haggling stays at its cap of 100.
    skills.AddXp(Skill::Haggling, NotSet);
    EXPECT_EQ(skills.LineTop(3), "Hag 100 · Gun 12 · Lead 10");
}

TEST(Skills, ASpecialistIsCappedLowerOutsideHisTrade) {
    Skills skills;
    // The second argument is a bit mask with one bit for each skill in his trade.
    skills.cap = Skills::Encode(1, 1 << static_cast<int>(Skill::Haggling));
    EXPECT_EQ(skills.CapOf(Skill::Haggling), 80);
    EXPECT_EQ(skills.CapOf(Skill::Diplomacy), 60);
    EXPECT_EQ(skills.MaxCap(), 80);
    EXPECT_FALSE(skills.Gifted());
}

TEST(Experience, EachSkillHasABudgetThatIsFreshEveryRealDay) {
    ManualClock real;
    const GameClock clock{.real = &real};
    Captain captain;
    EXPECT_EQ(DayXp(captain, Skill::Gunnery, 1500, clock), 1350);
    // The call before has used up part of today's budget: the first 1500 kept 90 percent, while
    // these 4000 keep less than half. Repair is still untouched and keeps everything.
    EXPECT_EQ(DayXp(captain, Skill::Gunnery, 4000, clock), 1825);
    EXPECT_EQ(DayXp(captain, Skill::Repair, 100, clock), 100);
    captain.isBot = true;
    EXPECT_EQ(DayXp(captain, Skill::Repair, 100, clock), 25) << "a bot has one budget for all";
    captain.isBot = false;
    real.Advance(24 * 3600);
    EXPECT_EQ(DayXp(captain, Skill::Gunnery, 100, clock), 100);

    AddXp(captain, Skill::Leadership, 1e9f, clock);
    EXPECT_EQ(captain.skills.v[Skill::Leadership], HumanLeadCap);
}

TEST(Experience, ACaravansGoesToItsCaptainsOrElseItsSkipper) {
    const GameClock clock;
    const auto owner = std::make_shared<Captain>();
    Captain caravan;
    caravan.owner = owner;
    caravan.skipper = std::make_shared<Person>();
    // Half of the 12.1 that level 10 costs, divided by 0.15 because only that share arrives. It
    // lifts a skill from 10 to 10.5, which reads as 0.105 on a person's scale.
    const float halfALevel = 6.05f / 0.15f;

    AddXp(caravan, Skill::Haggling, halfALevel, clock);
    EXPECT_FLOAT_EQ(caravan.Sk(Skill::Haggling), 0.105f);
    caravan.captains = {std::make_shared<Person>()};
    AddXp(caravan, Skill::Haggling, halfALevel, clock);
    EXPECT_FLOAT_EQ(caravan.captains[0]->sk[Skill::Haggling], 0.105f);
    // The skipper keeps what he had: once there are captains, the experience goes to them instead.
    EXPECT_FLOAT_EQ(caravan.skipper->sk[Skill::Haggling], 0.105f);
}

TEST(Career, RankAndTitleDecideNameAndPrivileges) {
    const struct {
        int fame, noble;
        Title title;
        const char* name;
        int caravans, manor, nextStep;
        float dues;
    } cases[] = {
        {0, 0, Title::None, "Skipper (1 rank, step 1)", 0, 6, 1, 1},
        {2500, 1, Title::None, "Commodore (3 rank, step 2)", 1, 11, 2, 0.95f},
        {9000, 9, Title::None, "Admiral (3 rank, step 3)", 2, 16, 10, 0.85f},
        {0, 9, Title::Duke, "Duke (Spain)", 2, 16, 12, 0.425f},
        {4000, 9, Title::Viceroy, "Viceroy (Spain)", 4, 26, 0, 0.2125f},
        {0, 9, Title::ExDuke, "Ex-Duke (Spain)", 1, 11, 10, 0.85f},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Captain captain;
        captain.fameCombat = row.fame;
        captain.noble = row.noble;
        captain.title = row.title;
        captain.titleCrown = "spanish";
        EXPECT_EQ(Career::Name(captain), row.name);
        EXPECT_EQ(Career::CaravanSlots(captain), row.caravans);
        EXPECT_EQ(Career::ManorCap(captain), row.manor);
        EXPECT_EQ(Career::NextStep(captain), row.nextStep);
        // At noble step 9 the dues are 0.85. A duke pays half of that, 0.425, and a viceroy a
        // quarter, 0.2125, while a former duke is back at the full 0.85.
        EXPECT_FLOAT_EQ(Career::DuesMul(captain), row.dues);
    }
}

TEST(Career, ThePalaceLadderAsksMoreAtEveryStep) {
    std::vector<int> branchFame;
    std::vector<int> cardRanks;
    for (int step = 1; step <= Career::LastStep; ++step) {
        branchFame.push_back(Career::ReqFor(step).profile);
        cardRanks.push_back(Career::CardRankFor(step));
    }
    // The list also fixes the number of steps at twelve.
    EXPECT_THAT(branchFame, testing::ElementsAre(0, 40, 120, 280, 560, 1000, 1600, 2400, 3600, 5600,
                                                 10000, 18000));
    EXPECT_THAT(cardRanks, testing::ElementsAre(2, 2, 2, 3, 3, 3, 3, 3, 3, 4, 4, 5));
    EXPECT_EQ(Career::QuestGiver(8, 2), "constable");
    EXPECT_EQ(Career::NobleName(99), "Knight of the Order (Nobility, tier 3)");

    Captain captain;
    EXPECT_EQ(Career::NextNoble(captain).value().name, "Page");
    captain.title = Title::ExDuke;
    // A lost dukedom can be won again, so the next title is the same one.
    EXPECT_EQ(Career::NextTitle(captain).value().t, Title::Duke);
}

TEST(QuestText, IsEnglishLikeTheRestOfTheGameAndKeepsIndicesInRange) {
    EXPECT_EQ(QText::Look(), "Inspect");
    EXPECT_EQ(QText::Cat(-1), "Geography");
    EXPECT_EQ(QText::Rank(7), "SSS");
    // The language is a global switch; the scoped value puts it back for the tests that follow.
    const ScopedValue russian(QText::Russian, true);
    EXPECT_EQ(QText::Look(), "Осмотреть");
    EXPECT_EQ(QText::Cat(9), "Искусство и ценности");
}

TEST(QJob, ExplorationEndsWithItsStepsAndOtherWorkWithItsCount) {
    QJob job;
    job.steps.resize(1);
    EXPECT_FALSE(job.Done());
    job.got = 1;
    EXPECT_TRUE(job.Done());
    job.kind = QJob::FirstExplorationKind;
    // The same job is unfinished again: exploration ignores got and waits until step has passed
    // the end of steps, where Cur has nothing left to point to.
    EXPECT_FALSE(job.Done());
    job.step = 1;
    EXPECT_TRUE(job.Done());
    EXPECT_EQ(job.Cur(), nullptr);
}

}  // namespace
}  // namespace Korvane
