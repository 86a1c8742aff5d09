#include "online/signin/content_window.h"

#include "core/format.h"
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

// Lays lines and buttons out one below the other. Sizes are in Dp.
struct Column {
    float width = 0;
    float y = 0;

    void Skip(float height) { y += height * Dp(); }

    void Line(std::string_view text, float size, const Color& color) {
        if (text.empty()) return;
        const float height = TextH(text, size * Dp(), width);
        Txt({0, y, width, height}, text, size * Dp(), color, Anchor::UpperCenter, false, true);
        y += height + 8 * Dp();
    }

    void Progress(float share) {
        Bar({0, y, width, 14 * Dp()}, share, Gold);
        Skip(14 + 12);
    }

    bool Button(std::string_view caption, bool on = true) {
        const Rect area{0, y, width, ButtonHeight * Dp()};
        Skip(ButtonHeight + 10);
        return PillBtn(area, caption, CaptionSize * Dp(), on);
    }
};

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

}  // namespace

void ContentWindow::Open() {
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
    if (clearAsk) return DrawClearAsk();

    const Rect inner = card.Inset(16 * dp);
    const Rect back{inner.x, inner.Bottom() - ButtonHeight * dp, inner.width, ButtonHeight * dp};
    DrawBody(Rect::FromEdges(inner.x, card.y + 58 * dp, inner.Right(), back.y - 10 * dp));
    if (PillBtn(back, "Back", CaptionSize * dp)) Close();
}

void ContentWindow::DrawBody(const Rect& view) {
    const Gui::ScrollView scrolling(view, ctScroll, ctH);
    Column column{view.width};
    column.Line("Content set: " + (Version() < 1 ? "built-in" : Format("v{0}", Version())), 16,
                Cream);
    column.Line(Status(), 13, Colors::White.WithAlpha(0.6f));
    column.Skip(4);
    if (FullReady()) {
        DrawDownload(column);
        column.Skip(6);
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
    const Rect card =
        Rect::Centered(screen.Center(), Min(screen.width - 40 * dp, 420 * dp), 198 * dp);
    const Rect inner = card.Inset(20 * dp, 16 * dp);
    Card(card, 0.96f);
    Txt({inner.x, inner.y, inner.width, 100 * dp},
        "Delete the downloaded map data from this device?", 17 * dp, Cream, Anchor::MiddleCenter,
        false, true);

    const float gap = 20 * dp;
    const Rect yes{inner.x, inner.Bottom() - ButtonHeight * dp, (inner.width - gap) / 2,
                   ButtonHeight * dp};
    if (PillBtn(yes, "Yes", CaptionSize * dp)) {
        ClearAll();
        clearAsk = false;
    }
    if (PillBtn(yes.Moved(yes.width + gap, 0), "No", CaptionSize * dp)) clearAsk = false;
}

}  // namespace Korvane::SignIn
