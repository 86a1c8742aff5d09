/*
 * Measures text, finds the size at which it fits, and draws it with a shadow. Each search runs
 * through Shrink and differs from the others in its floor and its test. Text uses FitText itself,
 * while the remaining searches only give a size back to the caller. FitText alone remembers its
 * results, because it is asked again whenever a label is drawn.
 */
#include "ui/game/text.h"

#include "core/text.h"
#include "engine/platform/screen.h"

#include <functional>
#include <unordered_map>

namespace Korvane::GameUI {
namespace {

constexpr float LabelFloor = 7;
constexpr float LineFloor = 8;
constexpr float ParagraphFloor = 9;
constexpr float SmallestFittedSide = 4;
constexpr float Slack = 0.5f;  // pixels by which a label may stick out
constexpr float NameLines = 1.85f;
constexpr size_t MostFitsKept = 4000;
constexpr Color Shadow{0, 0, 0, 0.75f};

std::unordered_map<std::uint64_t, float> fitCache;
int fitW = 0;  // the screen's size when the fits were last forgotten
int fitH = 0;

// From 10 with a floor of 7 it tries 10, 9 and 8, then returns 7 without testing it, so the result
// may still not fit. A size already at or below the floor comes back unchanged.
template <class Fits>
float Shrink(float px, float floor, Fits fits) {
    while (px > floor && !fits(px))
        px -= 1;
    return px;
}

// WrapH tells only the height, so a word too wide for its line has to be looked for separately.
// Text without words fits.
bool EveryWordFits(std::string_view text, float width, float px, bool bold) {
    for (const std::string_view line : SplitNonEmpty(text, '\n')) {
        for (const std::string_view word : SplitNonEmpty(line, ' ')) {
            if (TextWidth(word, px, bold) > width) return false;
        }
    }
    return true;
}

bool LabelFits(std::string_view text, const Rect& area, float px, bool bold) {
    if (wordWrap) {
        return WrapH(text, area.width, px, bold) <= area.height + Slack &&
               EveryWordFits(text, area.width + Slack, px, bold);
    }
    const Vec2 size = Gui::TextSize(text, {.size = RoundToInt(px), .bold = bold});
    return size.x <= area.width + Slack && size.y <= area.height + Slack;
}

// Must cover everything that LabelFits depends on, the global wordWrap included; otherwise a size
// found with wrapping would be reused without it. Widths of 99.8 and 100.2 both round to 100 and
// share a fit.
std::uint64_t FitKey(std::string_view text, const Rect& area, float px, bool bold) {
    constexpr std::uint64_t Prime = 0x100000001b3;
    std::uint64_t key = std::hash<std::string_view>{}(text);
    for (const int part : {RoundToInt(px), RoundToInt(area.width), RoundToInt(area.height),
                           int{bold}, int{wordWrap}}) {
        key = (key ^ static_cast<std::uint64_t>(part)) * Prime;
    }
    return key;
}

void DrawShadowed(const Rect& area, std::string_view text, const TextStyle& style,
                  const Color& color) {
    Gui::Label(area.Moved(1, 1), text, style, Shadow);
    Gui::Label(area, text, style, color);
}

}  // namespace

// Gives 7.2 on a 1280 x 720 screen, where the height decides, and 12.8 on a 720 x 1280 one, where
// the height is again just the lesser.
float FrameK() {
    return Min(Screen::Height() / 100.0f, Screen::Width() / 56.0f);
}

void Text(const Rect& area, std::string_view text, float dp, const Color& color, Anchor anchor,
          bool bold) {
    if (text.empty()) return;
    const float px = FitText(text, area, U() * Max(dp, MinDp), bold);
    DrawShadowed(area, text,
                 {.size = RoundToInt(px), .bold = bold, .anchor = anchor, .wrap = wordWrap}, color);
}

void TextWrap(const Rect& area, std::string_view text, float px, const Color& color, Anchor anchor,
              bool bold) {
    if (text.empty()) return;
    DrawShadowed(area, text, {.size = RoundToInt(px), .bold = bold, .anchor = anchor, .wrap = true},
                 color);
}

float TextWidth(std::string_view text, float px, bool bold) {
    return Gui::TextSize(text, {.size = RoundToInt(px), .bold = bold}).x;
}

float WrapH(std::string_view text, float width, float px, bool bold) {
    return Gui::WrappedHeight(text, {.size = RoundToInt(px), .bold = bold}, width);
}

float FitText(std::string_view text, const Rect& area, float px, bool bold) {
    // Nothing can be fitted into so small an area, so the size is returned as asked and no entry
    // is made.
    if (text.empty() || Min(area.width, area.height) < SmallestFittedSide) return px;
    // Fits found for another screen size are dropped, and the limit keeps changing texts from
    // filling the cache without end. Clearing has to come before the insertion below, whose entry
    // is still in use at the return.
    if (Screen::Width() != fitW || Screen::Height() != fitH || fitCache.size() > MostFitsKept) {
        fitCache.clear();
        fitW = Screen::Width();
        fitH = Screen::Height();
    }

    const auto [entry, isNew] = fitCache.try_emplace(FitKey(text, area, px, bold));
    if (isNew) {
        entry->second =
            Shrink(px, LabelFloor, [&](float size) { return LabelFits(text, area, size, bold); });
    }
    return entry->second;
}

float FitWrap(std::string_view text, float width, float height, float px, bool bold) {
    return Shrink(px, ParagraphFloor,
                  [&](float size) { return WrapH(text, width, size, bold) <= height; });
}

float FitName(std::string_view text, float width, float px) {
    // For a width of 100 the name may be 185 long when set on one line. Two full lines would hold
    // 200; the difference allows for the space left where the line breaks.
    return Shrink(px, LineFloor, [&](float size) {
        return TextWidth(text, size, true) <= NameLines * width &&
               EveryWordFits(text, width, size, true);
    });
}

float FitWord(std::string_view text, float width, float px) {
    return Shrink(px, LineFloor,
                  [&](float size) { return EveryWordFits(text, width, size, true); });
}

float FitPx(std::string_view text, float width, float px, bool bold) {
    return Shrink(px, LineFloor, [&](float size) { return TextWidth(text, size, bold) <= width; });
}

std::string Signed(std::string_view number) {
    // "12" becomes "+12" and "0" becomes "+0", while "-3" stays as it is. The test for empty text
    // comes first, as number[0] may not be read without a character.
    const bool bare = !number.empty() && number[0] != '+' && number[0] != '-';
    return (bare ? "+" : "") + std::string(number);
}

}  // namespace Korvane::GameUI
