/*
 * Paints the background and title shared by the start screens, and returns the centred column for
 * their content.
 */
#include "ui/game/start_page.h"

#include "core/text.h"
#include "engine/platform/screen.h"
#include "ui/game/palette.h"
#include "ui/game/text.h"
#include "ui/game/widgets.h"

namespace Korvane::GameUI {

Rect DrawStartPage(std::string_view title) {
    const float k = FrameK();
    const Rect screen = Screen::Bounds();
    // At 1280 x 720 k is 7.2, so the column is 864 wide; at 720 x 1280 the limit of 0.92 applies
    // and gives 662.4.
    const Rect column =
        Rect::Centered(screen.Center(), Min(0.92f * screen.width, 120 * k), screen.height);
    Fill(screen, ScreenNavy);
    // A character is reckoned 0.58 of the size wide.
    const float px = Min(6 * k, 0.96f * column.width / (Max(TextLength(title), 1) * 0.58f));
    Text({column.x, 3 * k, column.width, 10 * k}, title, Units(px), pGold, Anchor::MiddleCenter,
         true);
    return column;
}

}  // namespace Korvane::GameUI
