/*
 * Checks how text is measured, wrapped, styled and drawn, and which texts and fields are reported
 * as within a player's reach. The measuring tests ask the Gui for sizes directly. The drawing
 * tests put a layer into an offscreen engine, run a frame, and then search the pixels with InkOf,
 * compare whole pictures or read the lists of what was drawn.
 */
#include "engine/gui/text.h"

#include "core/text.h"
#include "engine/gui/drawn_texts.h"
#include "engine/gui/font.h"
#include "engine/gui/glyph_atlas.h"
#include "engine/gui/gui.h"
#include "engine/gui/paint.h"
#include "engine/gui/widgets.h"
#include "support/offscreen_engine.h"

#include <gtest/gtest.h>

#include <tuple>

namespace Korvane {
namespace {

constexpr TextStyle Plain{.size = 20};

float WidthOf(std::string_view text, const TextStyle& style = Plain) {
    return Gui::TextSize(text, style).x;
}

// The box around the pixels in which `channel` is bright.
Rect InkOf(OffscreenEngine& engine, uint8_t Color32::*channel = &Color32::r) {
    // Starts with the edges crossed, so the first bright pixel sets both corners. If there is none
    // they stay crossed, and the result is no usable box.
    Vec2 low(1e6f);
    Vec2 high(0);
    for (int y = 0; y < engine.Picture().height; ++y) {
        for (int x = 0; x < engine.Picture().width; ++x) {
            // Leaves out the faint pixels of smoothed edges, so the box can be slightly smaller
            // than the glyphs.
            if (engine.Pixel(x, y).*channel < 128) continue;
            low = glm::min(low, Vec2(x, y));
            // The far edge lies one past the pixel: a single one at x = 5 spans 5 to 6.
            high = glm::max(high, Vec2(x + 1, y + 1));
        }
    }
    return Rect::FromEdges(low.x, low.y, high.x, high.y);
}

TEST(Text, BothFacesHaveEveryCharacterThatTheGameWrites) {
    for (const bool bold : {false, true}) {
        for (const char32_t character : ToUtf32("AzéãłЖёїў·°×«»–—•…‹›→−▲▼★✓")) {
            // Glyph 0 is the one a font shows for characters it lacks.
            EXPECT_NE(Gui::Font::Face(bold).GlyphOf(character).index, 0u) << ToUtf8(character);
        }
    }
}

// Names may be written in any script that the name rules take; ours lacks these letters, and
// without the fallback face they came out as empty boxes, all alike.
TEST(Text, NamesInChineseJapaneseAndKoreanAreDrawn) {
    const std::u32string name = ToUtf32("山田太郎海の女王カモメ김민준");
    for (const bool bold : {false, true}) {
        for (const char32_t character : name) {
            const Gui::Font::Glyph glyph = Gui::Font::Face(bold).GlyphOf(character);
            EXPECT_NE(glyph.index, 0u) << ToUtf8(character);
            EXPECT_GT(glyph.advance, 0.5f) << ToUtf8(character);
        }
    }
    OffscreenEngine engine(200, 100);
    float regularInk = 0;
    // Regular has to come first, because the bold round compares its ink with what the regular
    // round stored.
    for (const bool bold : {false, true}) {
        const TextStyle style{.size = 30, .bold = bold};
        const GuiLayer layer(0, [&] {
            Gui::Label({0, 0, 200, 100}, "海の女王", style, Colors::White);
        });
        engine.Frame();
        const Rect ink = InkOf(engine);
        EXPECT_GT(ink.width, Gui::TextSize("海の女王", style).x - 8) << bold;
        float lit = 0;
        // Adds up brightness rather than counting pixels, so half-lit edges count as half and
        // thicker strokes show as a larger sum.
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 200; ++x)
                lit += engine.Pixel(x, y).r / 255.0f;
        }
        if (bold) {
            EXPECT_GT(lit, 1.1f * regularInk) << "a bold name looks bold";
        } else {
            regularInk = lit;
        }
    }
}

TEST(Text, WrapsWhereAReaderExpects) {
    // An empty text is still one line high, which makes it the unit for the heights below.
    const float line = Gui::TextSize("", Plain).y;
    // Each case is a text, a width and the lines expected. A break may follow a hyphen inside a
    // word, but the minus stays with 500. Five digits at two to a line need three lines. A closing
    // line break adds an empty line, so one, blank, three and blank make four. Even a negative
    // width leaves one character on each line, counted in letters and not bytes.
    const std::tuple<const char*, float, int> cases[] = {
        {"salted fish", WidthOf("salted fish"), 1},
        {"salted fish", WidthOf("salted fish") - 2, 2},
        {"salted    salted", WidthOf("salted"), 2},
        {"man-of-war", WidthOf("man-of-"), 2},
        {"00 -500 00", WidthOf("-500"), 3},
        {"00000", WidthOf("00"), 3},
        {"Discoveries,", WidthOf("Discoveries,") - 2, 1},
        {"one\n\nthree\n", 1000, 4},
        {"ёж", -5, 2},
    };
    for (const auto& [text, width, lines] : cases) {
        EXPECT_EQ(Gui::WrappedHeight(text, Plain, width), lines * line) << text;
    }
}

TEST(Text, TagsCountOnlyInRichText) {
    constexpr TextStyle Rich{.size = 20, .rich = true};
    // Tags take up no room of their own, and colour does not alter the width, so only the bold
    // face is left to compare with.
    EXPECT_EQ(WidthOf("<b><color=#FF0000>Gold</color></b>", Rich),
              WidthOf("Gold", {.size = 20, .bold = true}));
    EXPECT_GT(WidthOf("<b>Gold</b>"), WidthOf("<b>Gold</b>", Rich));
    // A lone bracket, a mismatched end, a short colour, an unclosed tag and a byte that is not
    // UTF-8 are all measured as plain characters, even in rich text.
    for (const char* literal : {"a < b", "<i>a</b>", "<color=#12>a", "<color=#112233", "\xff<"}) {
        EXPECT_EQ(WidthOf(literal, Rich), WidthOf(literal)) << literal;
    }
}

TEST(Text, IsDrawnAtItsAnchorWithinItsMeasure) {
    OffscreenEngine engine(200, 100);
    for (int anchor = 0; anchor < 9; ++anchor) {
        const TextStyle style{.size = 20, .anchor = static_cast<Anchor>(anchor), .padding = {6, 4}};
        const GuiLayer layer(0, [&] { Gui::Label({0, 0, 200, 100}, "Щит", style, Colors::White); });
        engine.Frame();
        const Vec2 size = Gui::TextSize("Щит", style);
        // The anchors run row by row, three to a row, and each step moves the block by half the
        // free space. Anchor 5 is column 2 of row 1: all the way right, halfway down.
        const Vec2 corner = (Vec2(200, 100) - size) * Vec2(anchor % 3, anchor / 3) / 2.0f;
        // The measured size includes the padding, so it is taken off again to get the box of the
        // letters.
        const Rect block = Rect(corner.x, corner.y, size.x, size.y).Inset(6, 4);
        const Rect ink = InkOf(engine);
        // The ink equals its own intersection only if it lies wholly inside the block, here
        // widened by a pixel on each side.
        EXPECT_EQ(ink.Intersection(block.Inset(-1)), ink) << anchor;
        EXPECT_GT(ink.width, block.width - 5) << anchor;
    }
}

TEST(Text, IsColouredByTagsAndCutByItsRectangle) {
    OffscreenEngine engine(200, 100);
    Gui::AddLayer(0, [] {
        Gui::Label({0, 0, 100, 100}, "HH<color=#0000FF>HHHHHHHHHHHH</color>",
                   {.size = 20, .clip = true, .rich = true}, {1, 0, 0});
    });
    engine.Frame();
    // The plain letters are pure red and the tagged ones pure blue, so each channel shows one run:
    // red ends where the width of HH does, and blue starts there.
    EXPECT_LE(InkOf(engine).Right(), WidthOf("HH"));
    EXPECT_GE(InkOf(engine, &Color32::b).x, WidthOf("HH"));
    // The blue run is far wider than the label, so its ink must reach the right edge at 100 and
    // stop there.
    EXPECT_NEAR(InkOf(engine, &Color32::b).Right(), 98, 2);
}

TEST(Text, LooksTheSameWhileTheAtlasGrowsAndStartsAfresh) {
    OffscreenEngine engine(200, 100);
    // Zero in the first frame, which therefore draws only the visible word and sets the picture to
    // compare with.
    int size = 0;
    Gui::AddLayer(0, [&] {
        Gui::Label({0, 0, 200, 100}, "Lisboa", Plain, Colors::White);
        // Drawn outside the picture: each new size asks the atlas for 17 more glyphs without
        // touching a visible pixel.
        if (size > 0)
            Gui::Label({500, 0, 9, 9}, "ABCDEFGHIJKLMNOPQ", {.size = size}, Colors::White);
    });
    engine.Frame();
    const Image first = engine.Picture();
    const int generation = Gui::Atlas().Generation();
    for (size = 100; size < 140; ++size) {
        engine.Frame();
        ASSERT_TRUE(engine.Picture().bytes == first.bytes) << size;
    }
    // Shows that the atlas really did start afresh during the loop, without which equal pictures
    // would prove little.
    EXPECT_GT(Gui::Atlas().Generation(), generation);
}

TEST(DrawnTexts, AreWhatAPlayerCouldRead) {
    OffscreenEngine engine(200, 200);
    Gui::AddLayer(0, [] {
        // Of these five labels two count. One is under an opaque fill, one lies below the 200
        // pixel picture, and the two at 50 and 51 are a word and its shadow, listed once.
        Gui::Label({0, 0, 99, 30}, "Covered", Plain, Colors::White);
        Gui::Fill({0, 0, 200, 30}, Colors::Black);
        Gui::Label({0, 300, 99, 30}, "Outside", Plain, Colors::White);
        Gui::Label({1, 51, 99, 30}, "Buy", Plain, Colors::Black);
        Gui::Label({0, 50, 99, 30}, "Buy", Plain, Colors::White);
        Gui::Label({0, 100, 99, 30}, "Buy <b>all</b>", {.rich = true}, Colors::White);
    });
    engine.Frame();
    EXPECT_EQ(Gui::DrawnTexts().size(), 2u);
    EXPECT_EQ(Gui::FindText("Buy")->area.y, 50);
    // Part of a text is enough to find it, and the text is given without its tags.
    EXPECT_EQ(Gui::FindText("uy")->text, "Buy all");
}

// A field is listed whether or not it holds a text, and one under an opaque fill is not.
TEST(DrawnFields, AreThoseAPlayerCouldTap) {
    OffscreenEngine engine(200, 200);
    std::string covered = "Cork", empty;
    Gui::AddLayer(0, [&] {
        Gui::TextField({0, 0, 99, 30}, covered, 8, Plain);
        Gui::Fill({0, 0, 200, 40}, Colors::Black);
        Gui::TextField({20, 150, 99, 30}, empty, 8, Plain);
    });
    engine.Frame();
    ASSERT_EQ(Gui::DrawnFields().size(), 1u);
    EXPECT_EQ(Gui::DrawnFields().front().y, 150);
    // The text inside the covered field is hidden with it, and the empty field has none to list.
    EXPECT_TRUE(Gui::DrawnTexts().empty());
}

}  // namespace
}  // namespace Korvane
