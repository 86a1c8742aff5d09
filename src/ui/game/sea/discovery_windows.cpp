/*
 * Keeps the one tale being told and the page it stands at, and draws either that tale or the
 * logbook as a box in the middle of the screen. The tale is open exactly while it has pages:
 * OpenModal fills it, DrawCardWindow turns the pages, and accepting or closing empties it. Both
 * windows take their frame and the places of their text and buttons from DrawWindow, and act on a
 * tap in the same call that draws the button.
 */
#include "ui/game/sea/discovery_windows.h"

#include "core/format.h"
#include "engine/gui/paint.h"
#include "engine/platform/screen.h"
#include "model/quest_text.h"
#include "online/quests.h"
#include "ui/game/sea/discovery_album.h"
#include "ui/kit/glass.h"

#include <utility>

namespace Korvane::DiscoveryUI {
namespace {

using GlassUi::Dp;
using GlassUi::Txt;

Tale tale;
// Counts from 0 into the tale's pages. CloseCardWindow leaves it as it is, so OpenModal must set
// it back.
int modalPage = 0;

struct WindowParts {
    Rect heading;
    Rect body;
    Rect leftButton;
    Rect rightButton;
};

constexpr float MarginDp = 18;

// DrawCardWindow needs this width before there is a box, to measure its pages.
float BoxWidth() {
    const Rect screen = Screen::Bounds();
    return Min(Max(0.62f * screen.width, 320 * Dp()), screen.width - 24 * Dp());
}

// A `bodyHeight` above 0 lowers the box to what its body needs.
WindowParts DrawWindow(std::string_view title, float heightShare, float bodyHeight = 0) {
    const float dp = Dp();
    const float margin = MarginDp * dp;
    const Rect screen = Screen::Bounds();
    float height = Min(Max(heightShare * screen.height, 240 * dp), screen.height - 24 * dp);
    // Above the body lie 58 dp; below it half a margin, the 46 dp buttons and a whole margin. With
    // dp at 1, a body of 200 makes 58 + 200 + 27 + 46 = 331.
    if (bodyHeight > 0)
        height = Min(height, Max(58 * dp + bodyHeight + 1.5f * margin + 46 * dp, 240 * dp));
    const Rect box = Rect::Centered(screen.Center(), BoxWidth(), height);
    const Rect inner = box.Inset(margin);
    const Rect heading{inner.x, box.y + 0.6f * margin, inner.width, 34 * dp};
    Backdrop(box);
    Txt(heading, title, 20 * dp, GlassUi::TitleGold);
    GlassUi::Hair(heading, heading.y + 36 * dp);

    const Rect left{inner.x, inner.Bottom() - 46 * dp, (inner.width - margin) / 2, 46 * dp};
    return {heading, Rect::FromEdges(inner.x, box.y + 58 * dp, inner.Right(), left.y - margin / 2),
            left, left.Moved(left.width + margin, 0)};
}

void DrawEntries(const Rect& area, const std::vector<DiscCard>& entries) {
    const float dp = Dp();
    Rect row{area.x, area.y, area.width, 30 * dp};
    // An area 100 dp high has room for 3 rows, so five entries show as 2 rows and "… and 3 more".
    const int room = FloorToInt(area.height / row.height);
    // When they do not all fit, the last row's room is the count of the rest, which would otherwise
    // run into the buttons.
    const int shown = Count(entries) <= room ? Count(entries) : Max(room - 1, 0);
    for (int i = 0; i < shown; ++i, row.y += row.height) {
        const DiscCard& card = entries[i];
        Txt({row.x, row.y, 60 * dp, row.height}, QText::Rank(card.rank), 16 * dp,
            QText::RankColor(card.rank));
        Txt({row.x + 64 * dp, row.y, row.width - 64 * dp, row.height},
            card.name + " · " + QText::Cat(card.cat), 15 * dp, GlassUi::Cream);
    }
    if (shown < Count(entries))
        Txt({row.x, row.y, row.width, 24 * dp}, Format("… and {0} more", Count(entries) - shown),
            13 * dp, GlassUi::Ice);
}

// Emptying the list also takes away the logbook button, and keeps the next docking from opening
// the book again.
void CloseLogbook() {
    Quests::Mine().logNew.clear();
    logOpen = false;
}

}  // namespace

void OpenModal(Tale told) {
    tale = std::move(told);
    modalPage = 0;
}

bool CardWindowOpen() {
    return !tale.pages.empty();
}

void CloseCardWindow() {
    tale = {};
}

// Call it only while CardWindowOpen(), since it reads a page without asking whether there is one.
void DrawCardWindow() {
    const float px = 16 * Dp();
    // As tall as the longest page needs, so that the box keeps its size from page to page.
    float tallest = 0;
    for (const std::string& page : tale.pages)
        tallest = Max(tallest, GlassUi::TextH(page, px, BoxWidth() - 2 * MarginDp * Dp()));
    const auto [heading, body, left, right] = DrawWindow(tale.title, 0.6f, tallest + 8 * Dp());
    Txt(body, tale.pages[modalPage], px, GlassUi::Cream, Anchor::UpperLeft, false, true);

    const bool last = modalPage + 1 == Count(tale.pages);
    const bool goOn =
        GlassUi::PillBtn(left, last ? tale.accept : "Continue", px, true, GlassUi::TabSel);
    if (GlassUi::PillBtn(right, "Later", px)) {
        CloseCardWindow();
    } else if (goOn && last) {
        // The tale is emptied before its action runs, so an action that opens another tale does
        // not have it wiped afterwards.
        std::exchange(tale, {}).done();
    } else if (goOn) {
        ++modalPage;
    }
}

void DrawLogbook() {
    const float dp = Dp();
    const auto [heading, body, left, right] = DrawWindow("Ship's logbook", 0.66f);
    Txt({body.x, heading.y + 40 * dp, body.width, 40 * dp},
        "The officer of the watch noted what the lookout saw while the ship sailed on by herself. "
        "The cards are in your collection.",
        14 * dp, GlassUi::Ice, Anchor::UpperLeft, false, true);
    DrawEntries(Rect::FromEdges(body.x, heading.y + 86 * dp, body.Right(), body.Bottom()),
                Quests::Mine().logNew);

    if (GlassUi::PillBtn(left, "Open the collection", 15 * dp)) {
        // The album is drawn ahead of the logbook, so a logbook left open here would come back
        // once the album closes.
        CloseLogbook();
        ShowAlbum(0);
    }
    if (GlassUi::PillBtn(right, "Close", 15 * dp, true, GlassUi::TabSel)) CloseLogbook();
}

void Backdrop(const Rect& card) {
    Gui::Fill(Screen::Bounds(), Colors::Black.WithAlpha(GlassUi::BackdropA));
    GlassUi::Card(card);
}

}  // namespace Korvane::DiscoveryUI
