// The count of what the game set going, as the played suite's check reads it.
#include "core/fired.h"

#include "core/scope.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

// The tally is shared by the whole process, so it is cleared on both sides of each test. The
// member turns counting on before SetUp and puts the old value back after TearDown.
class FiredCount : public testing::Test {
protected:
    void SetUp() override { Fired::Forget(); }
    void TearDown() override { Fired::Forget(); }
    ScopedValue<bool> counting_{Fired::Counting, true};
};

TEST_F(FiredCount, ListsWhatIsKnownAtZeroBesideWhatStarted) {
    Fired::Known(Fired::Kind::Sound, "flap");
    Fired::Known(Fired::Kind::Sound, "bell");
    Fired::Started(Fired::Kind::Sound, "bell");
    Fired::Started(Fired::Kind::Sound, "bell");
    Fired::Started(Fired::Kind::Effect, "bell");  // another kind, another name
    // Lines are sorted by kind and then name, not by the order of the calls.
    EXPECT_EQ(Fired::Report(), "effect bell 1\nsound bell 2\nsound flap 0\n");
}

TEST_F(FiredCount, AShowingLastsWhileItIsDrawnOnEveryFrame) {
    for (const int frame : {10, 10, 11, 12, 14, 15, 20}) {
        Fired::Shown(Fired::Kind::Overlay, "Toast", frame);
    }
    // A frame that repeats or directly follows the last one continues the showing; a gap, as from
    // 12 to 14, begins another.
    EXPECT_EQ(Fired::Count(Fired::Kind::Overlay, "Toast"), 3);  // from 10, 14 and 20
}

TEST_F(FiredCount, CountsNothingWhenSwitchedOff) {
    const ScopedValue off(Fired::Counting, false);
    Fired::Known(Fired::Kind::Sound, "flap");
    Fired::Started(Fired::Kind::Sound, "bell");
    Fired::Shown(Fired::Kind::Overlay, "Toast", 1);
    EXPECT_EQ(Fired::Report(), "");
}

}  // namespace
}  // namespace Korvane
