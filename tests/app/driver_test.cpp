/*
 * Tests the driver that plays a game from a script of steps, one to a line, against small screens
 * drawn offscreen. Each test adds a GUI layer whose buttons and fields change plain variables,
 * gives the driver a callback that runs one frame, and then checks both those variables and what
 * the driver wrote. Results go to one stream and complaints to another. A failed step ends the
 * script, and `patienceSeconds` is cut in the tests where steps are meant to fail.
 */
#include "support/driver.h"

#include "core/color.h"
#include "engine/gui/gui.h"
#include "engine/gui/text.h"
#include "engine/gui/widgets.h"
#include "support/offscreen_engine.h"

#include <gmock/gmock.h>

#include <sstream>

namespace Korvane {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;

// A game of two screens: a button, and then a field.
class DriverTest : public testing::Test {
protected:
    // The layer shows the button until it is pressed and the field from the next frame on. The
    // field returns true on Enter, which quits the game.
    DriverTest() {
        driver.failurePicture = folder / "failure.png";
        Gui::AddLayer(0, [this] {
            if (naming) {
                if (Gui::TextField({20, 20, 280, 40}, name, 24, {.size = 20})) Engine::Quit();
            } else {
                naming = Gui::Button({20, 100, 200, 40}, "New captain", {.size = 20});
            }
        });
    }

    bool Run(const std::string& steps) {
        std::istringstream script(steps);
        return driver.Run(script);
    }

    // Members are built in the order they are declared, so the engine and the two streams must
    // stand above the driver that is given them.
    OffscreenEngine engine{320, 200};
    TempFolder folder;
    std::ostringstream out;
    std::ostringstream errors;
    Driver driver{[this] { engine.Frame(); }, out, errors};
    bool naming = false;
    std::string name;
};

TEST_F(DriverTest, TapsACaptionTypesAndTakesAPicture) {
    const Path picture = folder / "name.png";
    // "Old captain" is not on the screen, yet `tap-if` lets the script go on, and "captain" is
    // enough to find "New captain". The tap at 100, 40 falls within the field, which spans 20 to
    // 300 by 20 to 60. Backspace has to take away a whole Cyrillic letter of two bytes, not one
    // byte.
    ASSERT_TRUE(
        Run("# a comment\n\ntap-if Old captain\ntap-if captain\ngone New captain\ntap-at 100 40\n"
            "type Анна Рейсс\nkey Backspace\nwait Рейс\ntexts\nstats 3\nshot " +
            picture.string() + "\nkey enter\n"))
        << errors.str();
    EXPECT_EQ(name, "Анна Рейс");
    // The pattern is anchored at both ends, so the steps other than `texts` and `stats` must print
    // nothing. The text's width is left open.
    EXPECT_THAT(out.str(), ContainsRegex("^Анна Рейс \\[28 29 [0-9]+ 23\\]\n"
                                         "frame_ms=[0-9.]+ p99_ms=[0-9.]+ cpu_ms=[0-9.]+ "
                                         "draws=[1-9] triangles=[0-9]+ vertices=[1-9][0-9]* "
                                         "rss_mb=[0-9]+\n$"));
    EXPECT_EQ(Image::Decode(ReadFile(picture))->width, 320);
    // The script's last key made the field return true and so quit the game, and a later script is
    // refused.
    EXPECT_FALSE(Run("wait Рейс"));
    EXPECT_THAT(errors.str(), HasSubstr("the game has quit"));
}

TEST_F(DriverTest, FailedStepStopsTheScriptAndShowsTheScreen) {
    driver.patienceSeconds = 0.05;
    for (const std::string step :
         {"tap Set sail", "wait Set sail", "gone captain", "wait", "fly", "tap-at 1",
          "drag 1 2 3 x", "key Anchor", "stats 0", "tap-field New captain"}) {
        errors.str("");
        EXPECT_FALSE(Run("sleep 0\n" + step + "\ntap New captain")) << step;
        EXPECT_THAT(errors.str(), HasSubstr("Line 2, \"" + step + "\""));
        EXPECT_THAT(errors.str(), HasSubstr("New captain ["));
        // `remove` returns true only if the file was there, so each failure has to leave a new
        // picture.
        EXPECT_TRUE(std::filesystem::remove(driver.failurePicture));
    }
    EXPECT_FALSE(naming);
}

// The screen is wider than tall: steps for an upright one are passed over, but must be steps.
TEST_F(DriverTest, StepsForOneShapeOfScreen) {
    // Had the first tap been carried out, the button would be gone and the `wait` for it would
    // fail.
    ASSERT_TRUE(
        Run("portrait tap New captain\nsleep 0.1\nwait New captain\n"
            "landscape tap New captain\n"))
        << errors.str();
    EXPECT_TRUE(naming);
    driver.patienceSeconds = 0.05;
    EXPECT_FALSE(Run("portrait fly"));
    EXPECT_THAT(errors.str(), HasSubstr("there is no such step"));
}

// An empty field shows no text, so it is found by its caption: the field nearest to it that is not
// above it.
TEST(DriverFields, TapsTheFieldThatGoesWithACaption) {
    OffscreenEngine engine{320, 200};
    std::string port, captain, ship;
    Gui::AddLayer(0, [&] {
        // This field ends at 56, only 4 above the captions at 60, while the right ones begin at
        // 90, 10 below the captions' end at 80. Distance alone would choose it, so its staying
        // empty proves the rule about fields above.
        Gui::TextField({20, 20, 280, 36}, port, 24, {.size = 16});
        Gui::Label({20, 60, 130, 20}, "Captain", {.size = 16}, Colors::White);
        Gui::Label({170, 60, 130, 20}, "Ship", {.size = 16}, Colors::White);
        Gui::TextField({20, 90, 130, 30}, captain, 24, {.size = 16});
        Gui::TextField({170, 90, 130, 30}, ship, 24, {.size = 16});
    });
    std::ostringstream out, errors;
    std::istringstream script("tap-field Ship\ntype Gaivota\ntap-field Captain\ntype Ana\n");
    ASSERT_TRUE(Driver([&engine] { engine.Frame(); }, out, errors).Run(script)) << errors.str();
    EXPECT_EQ(captain, "Ana");
    EXPECT_EQ(ship, "Gaivota");
    EXPECT_EQ(port, "");
}

// Beside a button that ends the game, the monkey taps for a second and the game goes on.
TEST(DriverMonkey, TapsAroundButNeverQuits) {
    OffscreenEngine engine{320, 200};
    int tapped = 0;
    Gui::AddLayer(0, [&tapped] {
        // A press adds 1, as `Button` returns true for it.
        tapped += Gui::Button({20, 20, 120, 40}, "Sail", {.size = 20});
        if (Gui::Button({180, 20, 120, 40}, "Quit", {.size = 20})) Engine::Quit();
    });
    std::ostringstream out, errors;
    std::istringstream script("monkey 1 7\n");
    EXPECT_TRUE(Driver([&engine] { engine.Frame(); }, out, errors).Run(script)) << errors.str();
    EXPECT_GT(tapped, 0);
    EXPECT_THAT(out.str(), HasSubstr("tap Sail\n"));
}

}  // namespace
}  // namespace Korvane
