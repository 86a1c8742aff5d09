/*
 * Plays the way from connecting to a new or chosen captain as a player would, by taps, typing and
 * waiting, with the server's messages fed in by hand. Most tests begin with ReceiveSlots, which
 * brings up the list of captains; the first leaves it out to see what happens without an answer.
 * What was chosen is read from the drawn texts and from the shared draft and panel.
 */
#include "ui/game/start_flow.h"
#include "core/scope.h"
#include "core/text.h"
#include "stage/start_views.h"
#include "support/game_screen.h"
#include "ui/game/captain_draft.h"
#include "ui/game/modal.h"
#include "ui/game/view_state.h"
#include "ui/kit/metrics.h"

#include <gtest/gtest.h>

namespace Korvane::GameUI {
namespace {

class StartFlow : public testing::Test, protected GameScreenRig {
protected:
    StartFlow() {
        GiveConsent(true);
        engine.Frame();
    }

    void ReceiveSlots() {
        Receive(Wire::Write(Wire::CaptainSlots{{Wire::CaptainSlot{"Ana Reis", "portuguese"}}}));
    }

    void PreviousNation() { engine.Tap(Vec2(100, 57 * LoginScene3D::Dp())); }
};

TEST_F(StartFlow, WithoutSlotsCreationOpensAfterAWaitThatSigningInDoesNotUseUp) {
    LoginScene3D::Wanted = true;
    // Far longer than the wait tested below, so creation would open at once if the time spent
    // signing in counted.
    Wait(20);
    LoginScene3D::Wanted = false;
    engine.Frame();
    Wait(7);
    EXPECT_TRUE(Shows("Connecting…"));
    // Creation has to open between 7 and 9 after signing in ends.
    Wait(2);
    EXPECT_TRUE(Shows("Kingdom of Portugal"));

    engine.Tap("Set sail");
    EXPECT_TRUE(Shows("Not connected."));
    EXPECT_EQ(panel, Panel::Nation);
}

TEST_F(StartFlow, ADeletionThatIsNotConfirmedLapses) {
    ReceiveSlots();
    engine.Tap("Delete");
    engine.Frame();
    EXPECT_TRUE(Shows("Delete? Tap again"));
    // The second tap never comes, and by 3.1 the question must be gone.
    Wait(3.1);
    EXPECT_FALSE(Shows("Delete? Tap again"));
}

TEST_F(StartFlow, ABusyCaptainLeadsBackToTheSlots) {
    ReceiveSlots();
    engine.Tap("Tap to play");
    engine.Frame();
    EXPECT_TRUE(Shows("Setting sail…"));
    Receive("starterr|busy");
    EXPECT_TRUE(Shows("Your captains"));
    EXPECT_TRUE(Shows("This captain is in use on another device"));
}

TEST_F(StartFlow, NameAndDressFollowTheNationUntilThePlayerChoosesThem) {
    ReceiveSlots();
    engine.Tap("New captain");
    engine.Frame();
    // A copy, since the draft's own text changes with the nation.
    const std::string portuguese = draft.ccName.text;
    PreviousNation();
    PreviousNation();
    ASSERT_EQ(draft.Nation().id, "ottoman");
    EXPECT_NE(draft.ccName.text, portuguese);
    EXPECT_EQ(draft.ShownDress(), Dress::Eastern);

    engine.Tap("Casual");
    // The field is found by the name it shows, and the tap gives it the typing.
    engine.Tap(draft.ccName.text);
    engine.Type("x");
    const std::string typed = draft.ccName.text;
    PreviousNation();
    EXPECT_TRUE(typed.ends_with('x'));
    EXPECT_EQ(draft.ccName.text, typed);
    EXPECT_EQ(draft.ShownDress(), Dress::EuropeanCasual);
}

TEST_F(StartFlow, TheTwoStepScreenTakesTyping) {
    const ScopedValue flat(CharacterCreate3D::Enabled, false);
    ReceiveSlots();
    engine.Tap("New captain");
    engine.Frame();
    engine.Tap("Sweden");
    engine.Tap(Vec2(900, 650));
    engine.Frame();
    ASSERT_TRUE(Shows("Step 2 of 2"));
    engine.Tap(draft.ccName.text);
    // Thirty letters overfill the field, which must stop at Cc3NameMax; the final x shows that
    // some of them got in.
    engine.Type(std::string(30, 'x'));
    EXPECT_TRUE(draft.ccName.text.ends_with('x'));
    EXPECT_EQ(TextLength(draft.ccName.text), Cc3NameMax);
}

TEST(StartErrors, TheLongNameGivesTheLimitThatTheServerHolds) {
    EXPECT_EQ(SlotErrText("name_long"), "The name is too long (20 letters at most)");
}

}  // namespace
}  // namespace Korvane::GameUI
