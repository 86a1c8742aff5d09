/*
 * Draws the window for downloading and clearing the detailed map data, in two looks: Draw with
 * cards sized in Dp, DrawOld with flat panels sized in u. Both read the state from ContentStore
 * every frame, stack their lines and buttons in a column, and act at once on a press. They share
 * the scroll position, the content height and `clearAsk`, which puts a yes-or-no question in place
 * of the body. Nothing is deleted before Yes. Open resets the scroll and the question.
 */
#include "online/signin/content_window.h"

#include "core/format.h"
#include "engine/gui/paint.h"
#include "engine/gui/text.h"
#include "engine/gui/widgets.h"
#include "engine/platform/screen.h"
#include "online/content/content_store.h"
#include "online/content/full_download.h"
#include "online/signin/signin_widgets.h"
#include "ui/kit/glass.h"

namespace Korvane::SignIn {
namespace {

using namespace ContentStore;
using namespace GlassUi;

// In Dp.
constexpr float ButtonHeight = 48;
constexpr float CaptionSize = 16;

constexpr Color Hint = Colors::White.WithAlpha(0.8f);

// The flat look's, in u.
constexpr float FlatButtonHeight = 90;
constexpr float FlatCaptionSize = 26;
constexpr float FlatWidest = 760;
constexpr Color FlatRed{0.55f, 0.22f, 0.18f};

// Lays lines and buttons out one below the other. Sizes are in Dp.
struct Column {
    // Both fields are in pixels, while the sizes given to the methods are scaled by Dp(): where
    // that is 2, Skip(10) moves `y` by 20.
    float width = 0;
    float y = 0;

    void Skip(float height) { y += height * Dp(); }

    void Line(std::string_view text, float size, const Color& color) {
        // Callers pass texts that may be empty, such as FullError(). Those take no room, not even
        // the gap below.
        if (text.empty()) return;
        // Measured at the column's width, so that wrapped text pushes what follows down by its
        // full height.
        const float height = TextH(text, size * Dp(), width);
        Txt({0, y, width, height}, text, size * Dp(), color, Anchor::UpperCenter, false, true);
        y += height + 8 * Dp();
    }

    void Progress(float share) {
        Bar({0, y, width, 14 * Dp()}, share, Gold);
        // The bar's own 14 and a gap of 12; the first has to match the height drawn above.
        Skip(14 + 12);
    }

    bool Button(std::string_view caption, bool on = true) {
        const Rect area{0, y, width, ButtonHeight * Dp()};
        // `y` moves on before the return, and `area` has already kept the button's place.
        Skip(ButtonHeight + 10);
        return PillBtn(area, caption, CaptionSize * Dp(), on);
    }
};

// Shows one of three states: complete, waiting for a start, or running. An error counts as waiting
// even if the download is still wanted, so the player gets the download button to try again
// instead of Stop.
void DrawDownload(Column& column) {
    const int64_t have = FullHaveBytes();
    const int64_t total = FullTotalBytes();
    column.Line(Format("On this device: {0} MB of {1} MB ({2} of {3} files)", Mb(have), Mb(total),
                       FullHaveN(), FullTotalN()),
                15, Cream);
    column.Progress(InverseLerp(0, total, have));
    if (FullComplete()) {
        column.Line("Everything is downloaded.", 15, OkGreen);
    } else if (!FullWanted() || !FullError().empty()) {
        // Names what is still to fetch: with 300 of 1200 MB on the device it offers 900.
        if (column.Button(Format("Download all ({0} MB)", Mb(total - have)))) FullStart();
    } else {
        column.Line(Format("Downloading… {0} of {1} MB{2}", Mb(have), Mb(total),
                           PausedNow() ? " (paused)" : ""),
                    15, Amber);
        if (column.Button("Stop")) FullStop();
    }
    column.Line(FullError(), 14, NoRed);
    column.Line("Wi-Fi is recommended.", 14, Hint);
}

// The flat look's column. Sizes are in u, the coarse unit.
struct FlatColumn {
    // Pixels again, but here the methods scale by U(), and each adds its own gap of 10 u.
    float width = 0;
    float y = 0;

    void Skip(float height) { y += height * U(); }

    void Line(std::string_view text, float size, const Color& color) {
        if (text.empty()) return;
        const TextStyle style{
            .size = RoundToInt(size * U()), .anchor = Anchor::UpperCenter, .wrap = true};
        const float height = Gui::WrappedHeight(text, style, width);
        Gui::Label({0, y, width, height}, text, style, color);
        y += height + 10 * U();
    }

    void Progress(float share) {
        const Rect track{0, y, width, 22 * U()};
        Gui::Fill(track, Colors::White.WithAlpha(0.15f));
        // The share scales the width: 0.25 of a track of 400 fills 100.
        Gui::Fill({track.x, track.y, track.width * share, track.height}, {0.3f, 0.75f, 0.45f});
        y += track.height + 10 * U();
    }

    bool Button(std::string_view caption, const Color& color, bool on = true) {
        const Rect area{0, y, width, FlatButtonHeight * U()};
        y += area.height + 10 * U();
        return Btn(area, caption, FlatCaptionSize * U(), color, on);
    }
};

// Goes through the same states in the same order as DrawDownload. A change to one belongs in the
// other, or the two looks will disagree.
void DrawDownloadOld(FlatColumn& column) {
    const int64_t have = FullHaveBytes();
    const int64_t total = FullTotalBytes();
    column.Line(Format("On this device: {0} MB of {1} MB ({2} of {3} files)", Mb(have), Mb(total),
                       FullHaveN(), FullTotalN()),
                24, Colors::White);
    column.Progress(InverseLerp(0, total, have));
    if (FullComplete()) {
        column.Line("Everything is downloaded.", 24, {0.6f, 1, 0.7f});
    } else if (!FullWanted() || !FullError().empty()) {
        if (column.Button(Format("Download all ({0} MB)", Mb(total - have)), ButtonGreen)) {
            FullStart();
        }
    } else {
        column.Line(Format("Downloading… {0} of {1} MB{2}", Mb(have), Mb(total),
                           PausedNow() ? " (paused)" : ""),
                    24, {1, 0.9f, 0.6f});
        if (column.Button("Stop", FlatRed)) FullStop();
    }
    column.Line(FullError(), 22, {1, 0.55f, 0.5f});
    column.Line("Wi-Fi is recommended.", 22, Colors::White);
}

}  // namespace

// The height in pixels of the flat look's answer buttons. The floor of 70 pixels at 160 dpi grows
// with the density, so a small `u` on a dense screen cannot shrink them too far for a finger.
float QuitBtnH(float u) {
    // Where the screen reports no density, one is estimated from its shorter side: 1080 pixels
    // give 2.7 times 160, or 432 dpi, and so a floor of 189 pixels. Sides under 400 count as 160
    // dpi.
    const float dpi = Screen::Dpi() > 0
                          ? Screen::Dpi()
                          : 160 * Max(1.0f, Min(Screen::Width(), Screen::Height()) / 400.0f);
    return Max(100 * u, 70 * dpi / 160);
}

void ContentWindow::Open() {
    // Without these resets the window would come back as it was left, perhaps in the middle of the
    // question.
    showContent = true;
    clearAsk = false;
    ctScroll = 0;
}

void ContentWindow::Draw() {
    const float dp = Dp();
    const Rect card = TallCard();
    Card(card, 0.88f);
    Txt({card.x, card.y + 6 * dp, card.width, 40 * dp}, "Content", 24 * dp, TitleGold,
        Anchor::MiddleCenter);
    Hair(card, card.y + 50 * dp);
    // The question takes the place of both the body and Back, so it has to be answered before
    // either returns.
    if (clearAsk) return DrawClearAsk();

    const Rect inner = card.Inset(16 * dp);
    // Set from the bottom up, so that Back stays put while the body scrolls in what is left
    // between it and the title.
    const Rect back{inner.x, inner.Bottom() - ButtonHeight * dp, inner.width, ButtonHeight * dp};
    DrawBody(Rect::FromEdges(inner.x, card.y + 58 * dp, inner.Right(), back.y - 10 * dp));
    if (PillBtn(back, "Back", CaptionSize * dp)) Close();
}

void ContentWindow::DrawBody(const Rect& view) {
    // The view needs the content's height before the content is laid out, so it uses the height
    // measured on the last frame. When lines are added, the scroll range follows one frame later.
    // The object is named so that it lives until the function returns; an unnamed one would be
    // gone before the first line is drawn.
    const Gui::ScrollView scrolling(view, ctScroll, ctH);
    Column column{view.width};
    column.Line("Content set: " + (Version() < 1 ? "built-in" : Format("v{0}", Version())), 16,
                Cream);
    column.Line(Status(), 13, Colors::White.WithAlpha(0.6f));
    column.Skip(4);
    // The totals are shown only when FullReady() says so. Until then Busy() tells a check under
    // way from one that brought nothing.
    if (FullReady()) {
        DrawDownload(column);
        column.Skip(6);
        // Only raises the question; ClearAll waits for the answer. With no file on the device the
        // button is disabled.
        if (column.Button("Clear downloaded content", FullHaveN() > 0)) clearAsk = true;
    } else if (Busy()) {
        column.Line("Checking the detailed map data…", 14, Hint);
    } else {
        column.Line("Detailed map data is not available now. Connect to the network and try again.",
                    14, Hint);
    }
    ctH = column.y;
}

void ContentWindow::DrawClearAsk() {
    const float dp = Dp();
    const Rect screen = Screen::Bounds();
    // On a screen 360 Dp wide the card takes 320; from 460 upwards it stays at 420.
    const Rect card =
        Rect::Centered(screen.Center(), Min(screen.width - 40 * dp, 420 * dp), 198 * dp);
    const Rect inner = card.Inset(20 * dp, 16 * dp);
    Card(card, 0.96f);
    Txt({inner.x, inner.y, inner.width, 100 * dp},
        "Delete the downloaded map data from this device?", 17 * dp, Cream, Anchor::MiddleCenter,
        false, true);

    const float gap = 20 * dp;
    // Two equal buttons share the row: a card of 420 has 380 inside its insets, which leaves 180
    // for each beside the gap of 20.
    const Rect yes{inner.x, inner.Bottom() - ButtonHeight * dp, (inner.width - gap) / 2,
                   ButtonHeight * dp};
    if (PillBtn(yes, "Yes", CaptionSize * dp)) {
        ClearAll();
        clearAsk = false;
    }
    if (PillBtn(yes.Moved(yes.width + gap, 0), "No", CaptionSize * dp)) clearAsk = false;
}

// The counterpart of Draw. It paints no card of its own behind the body, only the title, the
// scrolled column and Back.
void ContentWindow::DrawOld() {
    const float u = U();
    const Rect screen = Screen::Bounds();
    FL({0, 24 * u, screen.width, 70 * u}, "Content", 34 * u);
    if (clearAsk) return DrawClearAskOld();

    // Leaves 24 u free on each side, up to a width of 760 u, beyond which the column is centred.
    const float width = Min(screen.width - 48 * u, FlatWidest * u);
    const float x = (screen.width - width) / 2;
    const Rect back{x, screen.Bottom() - 24 * u - FlatButtonHeight * u, width,
                    FlatButtonHeight * u};
    DrawBodyOld(Rect::FromEdges(x, 110 * u, x + width, back.y - 10 * u));
    if (Btn(back, "Back", FlatCaptionSize * u, {0.25f, 0.35f, 0.55f})) Close();
}

void ContentWindow::DrawBodyOld(const Rect& view) {
    // Uses the last frame's height, as DrawBody does, and the same scroll position.
    const Gui::ScrollView scrolling(view, ctScroll, ctH);
    FlatColumn column{view.width};
    column.Line("Content set: " + (Version() < 1 ? "built-in" : Format("v{0}", Version())), 24,
                Colors::White);
    column.Line(Status(), 20, Colors::White.WithAlpha(0.65f));
    if (FullReady()) {
        DrawDownloadOld(column);
        if (column.Button("Clear downloaded content", {0.45f, 0.25f, 0.25f}, FullHaveN() > 0)) {
            clearAsk = true;
        }
    } else {
        column.Line(Busy() ? "Checking the detailed map data…"
                           : "Detailed map data is not available now. Connect to the network and "
                             "try again.",
                    22, Colors::White);
    }
    // Both looks write this field. After a change of look the first frame still scrolls by the
    // other's height, and this line puts it right for the next.
    ctH = column.y;
}

void ContentWindow::DrawClearAskOld() {
    const float u = U();
    const Rect screen = Screen::Bounds();
    // The panel grows with the buttons. Of its fixed 210 u the insets take 40, which always leaves
    // 170 for the question.
    const float buttonHeight = QuitBtnH(u);
    const Rect panel = Rect::Centered(screen.Center(), Min(screen.width - 48 * u, FlatWidest * u),
                                      210 * u + buttonHeight);
    Gui::Fill(panel, {0.07f, 0.11f, 0.19f, 1});
    const Rect inner = panel.Inset(24 * u, 20 * u);
    const TextStyle question{
        .size = RoundToInt(28 * u), .anchor = Anchor::MiddleCenter, .wrap = true};
    Gui::Label({inner.x, inner.y, inner.width, inner.height - buttonHeight},
               "Delete the downloaded map data from this device?", question, Colors::White);

    const float gap = 20 * u;
    const Rect yes{inner.x, inner.Bottom() - buttonHeight, (inner.width - gap) / 2, buttonHeight};
    if (Btn(yes, "Yes", FlatCaptionSize * u, {0.2f, 0.45f, 0.3f})) {
        ClearAll();
        clearAsk = false;
    }
    // Both buttons are drawn before `clearAsk` is read again, so the body returns on the frame
    // after the answer.
    if (Btn(yes.Moved(yes.width + gap, 0), "No", FlatCaptionSize * u, FlatRed)) clearAsk = false;
}

}  // namespace Korvane::SignIn
