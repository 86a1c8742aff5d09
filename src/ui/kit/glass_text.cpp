/*
 * Draws shadowed text that shrinks to fit its area, and measures wrapped text. Txt settles the
 * size first and leaves the drawing to Shadowed, while TextH measures at the given size without
 * shrinking.
 */
#include "engine/gui/gui.h"
#include "ui/kit/glass.h"

namespace Korvane::GlassUi {
namespace {

constexpr int SmallestSize = 8;

bool Fits(std::string_view text, const TextStyle& style, const Rect& area) {
    return style.wrap ? Gui::WrappedHeight(text, style, area.width) <= area.height + 0.5f
                      : Gui::TextSize(text, style).x <= area.width + 0.5f;
}

}  // namespace

void Txt(const Rect& area, std::string_view text, float px, const Color& color, Anchor anchor,
         bool bold, bool wrap) {
    if (text.empty() || !Gui::Repainting()) return;
    TextStyle style{.size = Max(RoundToInt(px), RoundToInt(GameUI::MinDp * Dp())),
                    .bold = bold,
                    .anchor = anchor,
                    .wrap = wrap,
                    .clip = wrap};
    const int smallest = Max(RoundToInt(11 * Dp()), SmallestSize);
    // Goes down a pixel at a time and stops at the floor even if the text still does not fit. With
    // Dp() at 2 the floor is 22; then wrapped text is clipped and a single line may run over.
    while (style.size > smallest && !Fits(text, style, area))
        --style.size;
    Shadowed(area, text, style, color);
}

float TextH(std::string_view text, float px, float width, bool bold) {
    const TextStyle style{.size = Max(RoundToInt(px), SmallestSize), .bold = bold};
    return Gui::WrappedHeight(text, style, Max(width, 10));
}

void Shadowed(const Rect& area, std::string_view text, const TextStyle& style, const Color& color) {
    // The shadow takes on the text's own alpha, so that both fade together.
    Gui::Label(area.Moved(1.5f, 1.5f), text, style, Colors::Black.WithAlpha(0.75f * color.a));
    Gui::Label(area, text, style, color);
}

}  // namespace Korvane::GlassUi
