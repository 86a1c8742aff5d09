/*
 * Checks how player actions are written as lines and how the dispatcher runs them against a small
 * world. Run reads a line, hands it to the dispatcher with the seat as actor, and returns the
 * refusal, which is empty when the action was done. Several tests bind their own rule in place of
 * the real one, to see what reaches it and what becomes of its answer.
 */
#include "protocol/actions.h"

#include "support/test_world.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

class ActionTable : public testing::Test {
protected:
    Refusal Run(std::string_view line) {
        // A line that cannot be read as an action at all throws here, so the bad lines in these
        // tests still have to be readable as actions.
        return dispatcher.Run({world.sim, seat}, Wire::Read<Wire::Action>(line).value());
    }

    TestWorld world;
    Seat& seat = world.AddHuman();
    ActionDispatcher dispatcher;
};

TEST(ActionLines, ArgumentsAreWrittenByTypeAndCleaned) {
    using namespace Wire::Actions;
    // An empty text keeps its field and so leaves a closing bar, while a missing optional leaves
    // no field. Flags become 1, an enum its number, and a bar or line break inside a text a space.
    const std::pair<Wire::Action, std::string> cases[] = {
        {Repair(), "act|0|Repair"},
        {RefitShip(1, 60, 12.5f, 100, ""), "act|0|RefitShip|1|60|12.5|100|"},
        {ReplaceShipAt(2, "fluyt", true), "act|0|ReplaceShipAt|2|fluyt|1"},
        {Equip(Dress::Eastern), "act|0|Equip|2"},
        {QuestTurnIn("p", "", std::nullopt), "act|0|QuestTurnIn|p|"},
        {QuestTurnIn("p", "j", "card"), "act|0|QuestTurnIn|p|j|card"},
        {CarRename("k1", "a|b\nleave"), "act|0|CarRename|k1|a b leave"}};
    for (const auto& [action, line] : cases) {
        EXPECT_EQ(Write(action), line);
    }
}

TEST_F(ActionTable, RunsTheRuleAndReturnsItsRefusal) {
    EXPECT_EQ(Run("act|1|Buy|salt|10"), std::nullopt);
    EXPECT_EQ(seat.captain->Cargo("salt"), 10);
    EXPECT_EQ(Run("act|2|Sell|wine|5"), "There is no such good in the hold.");
    EXPECT_TRUE(Run("act|3|OarBoost"));
}

TEST_F(ActionTable, NeverAnswersDoneForWhatItDidNotDo) {
    // A rule that refuses without giving words must still come back as "denied", since an empty
    // refusal could be taken for success.
    dispatcher.Bind(Wire::Actions::StormMode, [](const Actor&, int) { return ""; });
    for (const char* line : {"act|1|Fly", "act|1", "act|1|guild_act|info", "act|1|StormMode|1"}) {
        EXPECT_EQ(Run(line), "denied") << line;
    }
}

TEST_F(ActionTable, BadArgumentsNeverReachTheRule) {
    // Takes arguments of any type, so the one lambda can stand for all three rules.
    const auto never = [](const Actor&, auto...) { return "reached"; };
    dispatcher.Bind(Wire::Actions::Buy, never);
    dispatcher.Bind(Wire::Actions::Resupply, never);
    dispatcher.Bind(Wire::Actions::Equip, never);
    // Covers a missing, a wrong and a spare argument, a number too large for an int, numbers that
    // are not finite, and an enum value out of range.
    for (const std::string action : {"Buy|salt", "Buy|salt|ten", "Buy|salt|99999999999",
                                     "Buy|salt|1|2", "Resupply|NaN", "Resupply|inf", "Equip|3"}) {
        EXPECT_EQ(Run("act|1|" + action), ActionDispatcher::BadArguments) << action;
    }
}

TEST_F(ActionTable, TheHeraldsWordsReachTheCrownsRules) {
    dispatcher.Bind(Wire::Actions::InvestBullion,
                    [](const Actor&, int bars) { return std::to_string(bars) + " bars"; });
    dispatcher.Bind(Wire::Actions::palace_act,
                    [](const Actor&, std::string word, auto...) { return "herald: " + word; });
    // The word invest_bullion is routed to the InvestBullion rule, with 3 read as a number. Other
    // words, such as contribute, go to palace_act with the word itself.
    EXPECT_EQ(Run("act|1|palace_act|invest_bullion|3"), "3 bars");
    EXPECT_EQ(Run("act|1|palace_act|contribute|1|gold|1000"), "herald: contribute");
}

}  // namespace
}  // namespace Korvane
