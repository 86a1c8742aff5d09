/*
 * Checks the GUI kit's sizing, layout, tap handling and colour choice, and the choice of a
 * starting port. The widgets are immediate-mode: a layer callback both draws them and receives
 * their taps as return values, so tests add a layer, run a frame, then tap or look up drawn text.
 * Size and layout tests without a layer still create an OffscreenEngine, because they read
 * screen-dependent units. The colour, culture and port tests need no engine.
 */
#include "engine/gui/drawn_texts.h"
#include "engine/gui/gui.h"
#include "engine/platform/screen.h"
#include "navigation/port_registry.h"
#include "stage/start_views.h"
#include "support/offscreen_engine.h"
#include "ui/kit/glass.h"
#include "ui/kit/hud_style.h"
#include "ui/kit/port_theme.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

TEST(Metrics, UnitsFollowTheShortSide) {
    const OffscreenEngine engine(540, 1170);
    EXPECT_FLOAT_EQ(GameUI::U(), 540 / 520.0f);
    EXPECT_FLOAT_EQ(GameUI::FixK(), 9);
    EXPECT_FLOAT_EQ(GlassUi::Dp(), 1);
}

TEST(Glass, ButtonsTakeTapsOnlyWhenOnAndAMedalAlsoOnItsCaption) {
    OffscreenEngine engine;
    std::string tapped;
    Gui::AddLayer(0, [&] {
        if (GlassUi::PillBtn({10, 10, 200, 50}, "Off", 16, false)) tapped += "off ";
        if (GlassUi::PillBtn({10, 70, 200, 50}, "On", 16)) tapped += "on ";
        if (GlassUi::MedalBtn({300, 10, 70, 70}, nullptr, "Market", false)) tapped += "medal";
    });
    engine.Frame();
    for (const char* caption : {"Off", "On", "Market"})
        engine.Tap(caption);
    // Exact equality also catches a tap reported twice, which would append its word again.
    EXPECT_EQ(tapped, "on medal");
}

TEST(Glass, TextShrinksToFitButStaysLegible) {
    OffscreenEngine engine;
    Gui::AddLayer(0, [] {
        GlassUi::Txt({0, 0, 200, 50}, "A caption that is long", 40, Colors::White);
        GlassUi::Txt({0, 60, 20, 50}, "Hopelessly long", 40, Colors::White);
    });
    engine.Frame();
    // The range 187 to 201 fails text shrunk far more than its 200-wide box requires, as well as
    // text left too wide.
    EXPECT_NEAR(Gui::FindText("A caption")->area.width, 194, 7);
    // Here the minimum height wins over fitting the 20-wide box, so width is not checked.
    EXPECT_GE(Gui::FindText("Hopelessly")->area.height, 11 * GlassUi::Dp());
}

TEST(Glass, TabsBreakIntoRowsOnlyWhenTheyMust) {
    OffscreenEngine engine;
    const std::string names[] = {"Goods", "Provisions", "Ammunition", "Gear", "Crew"};
    float width = 0;
    float used = 0;
    int chosen = -1;
    Gui::AddLayer(0, [&] {
        // Max keeps the tapped index if a later pass returns a lower one.
        chosen = Max(chosen, GlassUi::TabRow({0, 0, width, 0}, names, 0, 40, 18, used));
    });
    for (const auto& [room, rows] : {std::pair(1000, 1), {450, 2}, {50, 5}}) {
        width = room;
        engine.Frame();
        // Gaps lie only between rows: two rows take 80 plus one gap of 6 Dp, five take 200 plus
        // four.
        EXPECT_FLOAT_EQ(used, rows * 40 + (rows - 1) * 6 * GlassUi::Dp());
    }
    // The rectangles come from the last layout, 50 wide with one tab per row.
    engine.Tap(GlassUi::LastTabRects[3].Center());
    EXPECT_EQ(chosen, 3);
}

TEST(Glass, MedalsShrinkInAShortColumnButNotBelowAFinger) {
    const OffscreenEngine engine;
    const auto roomy = GlassUi::Columns(5, 0, 720, 0, 720);
    EXPECT_FLOAT_EQ(roomy[0].width, 58 * GlassUi::Dp());
    EXPECT_EQ(roomy[2].x, roomy[0].x);
    // Items 0 and 2 share the left edge while item 3 mirrors it on the right, so five split three
    // and two.
    EXPECT_FLOAT_EQ(roomy[3].Right(), Screen::Width() - roomy[0].x);
    EXPECT_FLOAT_EQ(GlassUi::Columns(9, 0, 300, 0, 300, 20)[8].width, 34 * GlassUi::Dp());
    EXPECT_TRUE(GlassUi::Columns(0, 0, 720, 0, 720).empty());
}

TEST(HudStyle, AButtonTakesTheNearestOfFiveColours) {
    // Six samples give five reds, since black and grey share 0.07.
    const std::pair<Color, float> reds[] = {
        {Colors::Black, 0.07f},      {{0.5f, 0.5f, 0.55f}, 0.07f}, {{0.8f, 0.1f, 0.2f}, 0.4f},
        {{0.8f, 0.6f, 0.1f}, 0.52f}, {{0.2f, 0.55f, 0.3f}, 0.05f}, {{0.2f, 0.3f, 0.7f}, 0.06f},
    };
    for (const auto& [color, red] : reds)
        EXPECT_EQ(HudStyle::GlassTint(color, true).body.r, red) << ToHexRgb(color);
}

TEST(HudStyle, ThemesGoByExactCultureAndBuilding) {
    using HudStyle::Group;
    EXPECT_EQ(HudStyle::CultureGroup("japanese"), Group::FarEastern);
    EXPECT_EQ(HudStyle::CultureGroup("Dutch"), Group::Southern);
    EXPECT_EQ(HudStyle::CultureGroup(""), Group::Southern);
    EXPECT_EQ(ToColor32(HudStyle::ThemeFor("english", "palace").title),
              ToColor32({1, 0.88f, 0.52f}));
}

TEST(StartViews, ACapitalGoesBeforeAnyOwnedPortAndThatBeforeAKindredOne) {
    // "kin" comes first, so taking the first port related in any way would wrongly return it for
    // both "a" and "b".
    const PortRegistry ports({{.id = "kin", .culture = "a", .owner = "b"},
                              {.id = "town", .culture = "c", .owner = "a"},
                              {.id = "seat", .type = PortType::Capital, .owner = "b"}});
    EXPECT_EQ(CharacterCreate3D::CapitalOf(ports, "a")->id, "town");
    EXPECT_EQ(CharacterCreate3D::CapitalOf(ports, "b")->id, "seat");
    // Nobody called "c" owns a port, so culture decides.
    EXPECT_EQ(CharacterCreate3D::CapitalOf(ports, "c")->id, "town");
    EXPECT_EQ(CharacterCreate3D::CapitalOf(ports, "d"), nullptr);
}

}  // namespace
}  // namespace Korvane
