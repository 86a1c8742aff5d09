/*
 * Draws labels over the world and places the exit button. HudText measures the label, lays a patch
 * and a shadow under it, and draws the text itself last.
 */
#include "ui/game/hud_text.h"

#include "engine/platform/screen.h"
#include "ui/kit/hud_style.h"

namespace Korvane::GameUI {
namespace {

// Where a text of that size comes to lie.
Rect Anchored(const Rect& area, Vec2 size, Anchor anchor) {
    // Needs the anchors numbered row by row from the top left: 5 is column 2 of row 1, so all the
    // spare width and half the spare height go before the text.
    const int place = static_cast<int>(anchor);
    return {area.x + (area.width - size.x) * (place % 3) / 2,
            area.y + (area.height - size.y) * (place / 3) / 2, size.x, size.y};
}

}  // namespace

void HudText(std::string_view text, Anchor anchor, bool bold, const Rect& area, float dp,
             const Color& color) {
    if (StyledHud && !text.empty()) {
        const TextStyle style{.size = RoundToInt(FitText(text, area, U() * Max(dp, MinDp), bold)),
                              .bold = bold};
        const float pad = Max(0.45f * style.size, 3);
        const Vec2 size = glm::min(Gui::TextSize(text, style), area.Size());
        HudStyle::TextBack(Anchored(area, size, anchor).Inset(-pad, -0.35f * pad), 0.42f);
        Text(area.Moved(1, 2), text, dp, Colors::Black.WithAlpha(0.45f), anchor, bold);  // shadow
    }
    Text(area, text, dp, color, anchor, bold);
}

Rect ExitG() {
    const float u = U();
    return {Screen::Width() - 54 * u, 10 * u, 44 * u, 44 * u};
}

}  // namespace Korvane::GameUI
