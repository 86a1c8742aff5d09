/*
 * Draws single widgets in an offscreen engine and taps, drags and types at them. Each test hands
 * Show a page, which the layer runs again at every repaint, after the pointers have been turned
 * into that frame's tap. Results come back through variables that the page captures, or from the
 * texts that Gui::FindText finds on the screen. Some widgets also use globals such as bPage,
 * wordWrap and Classify, so a test sets the ones it relies on and puts back those it would leave
 * changed for others.
 */
#include "ui/game/widgets.h"

#include "core/format.h"
#include "engine/gui/drawn_texts.h"
#include "engine/gui/gui.h"
#include "engine/input/synthetic.h"
#include "support/offscreen_engine.h"
#include "ui/game/flow_cards.h"
#include "ui/game/layout.h"
#include "ui/game/line_edit.h"
#include "ui/game/palette.h"
#include "ui/game/pointer.h"
#include "ui/game/text.h"
#include "ui/game/view_state.h"
#include "ui/game/window.h"

#include <gmock/gmock.h>

namespace Korvane::GameUI {
namespace {

using testing::ElementsAre;

// One page of widgets, with the frame's tap prepared as the game screen does.
class Widgets : public testing::Test {
protected:
    // The page stays in place for later frames too, so a test can change a captured variable and
    // call engine.Frame to see the effect. Whatever the page captures by reference must live until
    // the last frame drawn with it.
    void Show(std::function<void()> page) {
        draw = std::move(page);
        engine.Frame();
    }

    // The order matters: the layer's callback reads draw, so draw is built before the layer and
    // destroyed after it, and the engine outlives both.
    OffscreenEngine engine;
    std::function<void()> draw;
    GuiLayer layer{0, [this] {
                       // Running the page on repaints alone keeps the other passes from counting
                       // its taps again.
                       if (!Gui::Repainting() || !draw) return;
                       // The tap of the frame before is dropped first, or a button would answer to
                       // it a second time.
                       ClearTap();
                       ProcessPointers();
                       draw();
                   }};
};

TEST_F(Widgets, TheFirstButtonDrawnTakesTheTapEvenWhenDisabled) {
    std::vector<std::string> tapped;
    Show([&] {
        if (Btn({0, 0, 100, 100}, "off", false)) tapped.push_back("off");
        {
            // Lives to the end of this block, so only the button drawn inside it is kept from the
            // tap.
            const TapHidden covered;
            if (Btn({0, 0, 400, 100}, "covered")) tapped.push_back("covered");
        }
        if (Btn({0, 0, 200, 100}, "first")) tapped.push_back("first");
        if (Btn({0, 0, 300, 100}, "second")) tapped.push_back("second");
    });
    // At 50 the disabled button swallows the tap, at 150 and 250 the next buttons in line take it,
    // and 350 lies on the covered one alone, so nothing is recorded.
    for (const float x : {50, 150, 250, 350})
        engine.Tap(Vec2(x, 50));
    EXPECT_THAT(tapped, ElementsAre("first", "second"));
}

TEST_F(Widgets, ADragIsNoTapAndTheWheelTurnsOnlyWhileHeld) {
    int taps = 0;
    Show([&] { taps += HitRect({0, 0, 1280, 720}); });
    // A move of 17 units is a drag, while one of 8 is still forgiven as a tap.
    engine.Drag({100, 100}, {100 + 17 * U(), 100});
    EXPECT_EQ(taps, 0);
    engine.Drag({100, 100}, {100 + 8 * U(), 100});
    EXPECT_EQ(taps, 1);

    // The handlers already connected are set aside, so that the one below alone decides what a
    // point is; they come back at the end.
    const auto classify = std::exchange(Classify, {});
    Classify.Connect([](Vec2) { return Role::Wheel; });
    Synthetic::PressMouse({600, 600});
    Synthetic::MoveMouse({664, 600});
    engine.Frame();
    // 64 pixels are 0.05 of the screen's width of 1280, and 0.18 of the width is a full turn of
    // the wheel: about 0.28.
    EXPECT_NEAR(turn, 0.05f / 0.18f, 0.01f);
    EXPECT_TRUE(PointerOnControl());
    Synthetic::ReleaseMouse({664, 600});
    engine.Frame();
    EXPECT_EQ(turn, 0);
    EXPECT_EQ(taps, 1);
    Classify = classify;
}

TEST_F(Widgets, ALabelShrinksRatherThanBreakAWord) {
    const Rect box{0, 0, 90, 200};
    const float px = FitText("Constantinople harbour", box, 30, true);
    EXPECT_LE(TextWidth("Constantinople", px, true), 90.5f);
    // One pixel larger would no longer fit, so the size found is not needlessly small.
    EXPECT_GT(TextWidth("Constantinople", px + 1, true), 90.5f);

    // Without wrapping, both words have to share one line, which needs a smaller size. The flag is
    // global and must be set back.
    wordWrap = false;
    EXPECT_LT(FitText("Constantinople harbour", box, 30, true), px);
    wordWrap = true;
}

// Whether `p` lies inside a pill that fills `area`: a bar between two half discs.
bool InsidePill(const Rect& area, Vec2 p) {
    const float r = area.height / 2;
    // The nearest point on the pill's middle line. For an area at x 658, 110 wide and 56 high, it
    // stays between 686 and 740. The area must be at least as wide as it is high.
    const float x = Clamp(p.x, area.x + r, area.Right() - r);
    return Length(p - Vec2(x, area.Center().y)) <= r;
}

TEST_F(Widgets, ACaptionStaysInsideItsPill) {
    struct Case {
        std::string_view caption;
        Rect area;
        float dp;
    };
    // Buttons as a 1280 x 720 screen shows them: a tile's pair of buttons on the pier, the yard's
    // wide buttons, and a reserve ship's.
    const Case cases[] = {
        {"+10 d · 319", {658, 266, 110, 56}, 3 * FixK() / U()},
        {"Fill up · 1274", {779, 266, 110, 56}, 3 * FixK() / U()},
        {"Order a new ship (choose profile) · 15000", {18, 526, 614, 80}, 3.8f * FixK() / U()},
        {"Replace a ship (sell or store one of yours)", {648, 526, 614, 80}, 3.8f * FixK() / U()},
        {"To fleet", {300, 400, 96, 40}, 3.4f * FixK() / U()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        Show([&] { Btn(c.area, c.caption, true, {}, c.dp); });
        const auto drawn = Gui::FindText(c.caption);
        ASSERT_TRUE(drawn);
        const Rect& text = drawn->area;
        // A pill bulges outwards everywhere, so if the four corners are inside, the whole text is.
        for (const Vec2& corner : {Vec2(text.x, text.y), Vec2(text.Right(), text.y),
                                   Vec2(text.x, text.Bottom()), Vec2(text.Right(), text.Bottom())})
            EXPECT_TRUE(InsidePill(c.area, corner)) << corner.x << ", " << corner.y;
    }
}

// A yard's card at 1280 x 720 and at 720 x 1280: its figures take two lines rather than shrink
// below what can be read, and stay on the card.
TEST_F(Widgets, ATilesFiguresStayLegible) {
    const std::string_view figures = "Class IV · hold 240 · crew 70";
    const float oneLine = Gui::TextSize(figures, {.size = 10}).y;
    for (const Rect& card : {Rect{107, 470, 200, 107}, Rect{20, 600, 224, 120}}) {
        SCOPED_TRACE(card.width);
        Show([&] { PicTile(card, nullptr, "Carrack", "Buy 9000", figures, Colors::White, gEdge); });
        const auto drawn = Gui::FindText(figures);
        ASSERT_TRUE(drawn);
        EXPECT_GT(drawn->area.height, oneLine) << "on two lines at 10 px or more";
        EXPECT_LE(drawn->area.Bottom(), card.Bottom());
        EXPECT_LE(drawn->area.Right(), card.Right());
    }
}

// A name that takes two lines on a yard's card, wide or upright, ends above the price.
TEST_F(Widgets, ATilesNameOfTwoLinesLeavesThePriceClear) {
    for (const Rect& card : {Rect{272, 471, 230, 110}, Rect{20, 500, 331, 119}}) {
        SCOPED_TRACE(card.width);
        Show([&] {
            PicTile(card, nullptr, "Flanders Galleass", "Buy 10400", "Class III · hold 140",
                    Colors::White, gEdge);
        });
        const auto name = Gui::FindText("Flanders Galleass");
        const auto price = Gui::FindText("Buy 10400");
        ASSERT_TRUE(name && price);
        EXPECT_LE(name->area.Bottom(), price->area.y);
        // One line would need about size 18 to pass, while two lines pass from about size 9.
        EXPECT_GE(name->area.height, 1.5f * Gui::TextSize("Flanders", {.size = 12}).y)
            << "on two lines, at a size that can be read";
    }
}

TEST_F(Widgets, TabsTakeMoreRowsWhenTheirLabelsNeedThem) {
    const std::vector<std::string> names{"Governorship", "Treasury", "Nations", "Needs", "Invest"};
    float used = 0;
    int chosen = -1;
    // Max keeps the index from the frame of the tap when later frames return less.
    Show([&] { chosen = Max(chosen, TabRow({0, 0, 1200, 700}, names, 0, 60, 14, used)); });
    // Two rows, each 60 high with a gap after it.
    EXPECT_FLOAT_EQ(used, 2 * (60 + 1.6f * FixK()));
    engine.Tap("Invest");
    EXPECT_EQ(chosen, 4);
}

TEST_F(Widgets, PagesTurnAndAStalePageIsClamped) {
    Page page;
    // Nine cards at four to a page make three pages, so 5 falls back to the last, which holds only
    // the ninth card.
    bPage = 5;
    Show([&] { page = PagedCards({0, 0, 1200, 700}, 9, 10); });
    EXPECT_EQ(page.first, 8);
    EXPECT_EQ(page.cells.size(), 1);

    // The arrow to the page before lies to the left of the counter.
    engine.Tap(Gui::FindText("3/3")->area.Center() - Vec2(9 * FixK(), 0));
    engine.Frame();
    EXPECT_EQ(page.first, 4);
    EXPECT_EQ(page.cells.size(), 4);

    // With no items there is no cell at all, even though bPage still points past the first page.
    Show([&] { page = PagedCells({0, 0, 1200, 700}, 0, 100, 100, 10); });
    EXPECT_TRUE(page.cells.empty());
}

// Ships' cells share out the width that a row of whole cells leaves over, for their figures.
TEST_F(Widgets, CellsShareOutTheirRow) {
    Page page;
    // Three cells of 224 with their gaps need 692, more than the 680 there are, so two share the
    // row at (680 - 10) / 2 = 335 each. The height stays as asked.
    Show([&] { page = PagedCells({20, 0, 680, 900}, 6, 224, 120, 10, true); });
    ASSERT_EQ(page.cells.size(), 6);
    EXPECT_FLOAT_EQ(page.cells[0].x, 20);
    EXPECT_FLOAT_EQ(page.cells[1].Right(), 700);
    EXPECT_FLOAT_EQ(page.cells[1].x - page.cells[0].Right(), 10);
    EXPECT_FLOAT_EQ(page.cells[2].height, 120);
}

TEST_F(Widgets, CardsThatKeepRoomForTheBarStayPutWhenMoreArrive) {
    const Rect area{0, 0, 1200, 700};
    Page few, many, loose;
    Show([&] {
        few = PagedCards(area, 2, 10, 0, true);
        many = PagedCards(area, 9, 10, 0, true);
        loose = PagedCards(area, 2, 10);
    });
    EXPECT_EQ(few.cells[1], many.cells[1]);
    // Without the flag, two cards need no bar and take its room as well.
    EXPECT_GT(loose.cells[1].height, few.cells[1].height);
}

TEST_F(Widgets, FlowCardsTrimThenScrollAndTakeTapsOnlyInSight) {
    int paragraphs = 4;
    int code = -1;
    const Rect body{40, 100, 1200, 500};
    // The remark is there only at trim 0, so its absence from the screen shows that the cards were
    // built again with a higher trim.
    const auto build = [&](int trim) {
        FCard card{"Treasury"};
        card.Flag("portuguese", 62.34f);
        card.Bar(0.4f, pProfit);
        for (int i = 0; i < paragraphs; ++i)
            card.Para(Format("Entry {0}", i), pPale);
        if (trim == 0) card.Para("A remark\n\n\n\n\n\nthat can be spared", pPale);
        // Codes count up from 20 in the order of the buttons: "Give" is 20 and "Take" 21.
        card.Btns(20, {{"Give", true, gGreen}, {"Take", true, gRed}});
        return std::vector{card, FCard{"Needs"}};
    };
    Show([&] { code = Max(code, DrawFlowCards(body, build, 1, 7)); });
    engine.SavePicture("flow_cards");
    EXPECT_FALSE(Gui::FindText("A remark"));
    EXPECT_FALSE(Gui::FindText("drag to scroll"));
    EXPECT_TRUE(Gui::FindText("62.3%"));

    paragraphs = 9;
    engine.Frame();
    EXPECT_TRUE(Gui::FindText("▼ drag to scroll"));
    // The body ends at 600, and whatever the cards hold below that must not answer, though it is
    // part of the page.
    for (float y = body.Bottom() + 1; y < 720; y += 20)
        engine.Tap(Vec2(500, y));
    EXPECT_EQ(code, -1);

    engine.Drag({300, 550}, {300, 110});
    EXPECT_TRUE(Gui::FindText("▲ drag to scroll"));
    engine.Tap("Take");
    EXPECT_EQ(code, 21);
}

// At 1280 x 720 the window's unit is 12 pixels: the bar is 144 high, and the body keeps 24 from
// the edges. A title too long for the bar takes a row of its own, in two lines where it has a " ·
// ".
TEST_F(Widgets, AWindowsBodyStartsBelowItsTitle) {
    const auto bodyOf = [&](const std::string& title) {
        Rect body;
        Show([&] { body = FullScreen(title, {}); });
        return body;
    };
    // 144 for the bar and 24 below it put the top at 168; the height is 720 - 168 - 24 = 528.
    EXPECT_EQ(bodyOf("Tavern"), Rect(24, 168, 1232, 528));

    const std::string longTitle(60, 'W');
    // A gap of 1.6 units and a line of 1.3 x 4.6 units, at 12 pixels each: 19.2 + 71.76 = 90.96.
    const float oneLine = 1.6f * 12 + 1.3f * 4.6f * 12;
    const Rect belowOneLine = bodyOf(longTitle);
    EXPECT_NEAR(belowOneLine.y, 168 + oneLine, 0.01f);
    // The bottom edge stays where it was, so the title's row comes off the body's height.
    EXPECT_NEAR(belowOneLine.Bottom(), 696, 0.01f);

    const Rect belowTwoLines = bodyOf(longTitle + " · " + longTitle);
    EXPECT_NEAR(belowTwoLines.y, 168 + oneLine + 1.3f * 4.6f * 12, 0.01f);
    EXPECT_TRUE(Gui::FindText(longTitle + "\n" + longTitle));
}

TEST_F(Widgets, AFieldTakesTypingOnlyBetweenItsTapAndTheNext) {
    LineEdit name(5);
    Show([&] { name.Field({100, 100, 400, 60}, 24); });
    // No field has been tapped yet, so these letters go nowhere.
    engine.Type("no");
    engine.Tap(Vec2(200, 120));
    // The bar is dropped, and the limit of 5 counts letters and not bytes: "ã" is one, and so is
    // the space.
    engine.Type("Sã|o Rafael");
    EXPECT_EQ(name.text, "São R");

    // A tap outside the field ends the typing, so the Backspace after it must not reach the name.
    engine.Tap(Vec2(200, 400));
    engine.Press(Key::Backspace);
    EXPECT_EQ(name.text, "São R");
}

}  // namespace
}  // namespace Korvane::GameUI
