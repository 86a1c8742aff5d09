/*
 * Lets the player pick a server from presets, type an address or go back to the default, in a
 * glass look and a flat one. Both looks work alike: a row height is computed from the free room,
 * then each drawing step returns the rectangle where the next one starts, from the presets through
 * the text field to the buttons. Every choice ends in Choose, which passes the host on and hides
 * the window. The typed text lives in hostEdit, which Open fills with the host it is given.
 */
#include "online/signin/host_window.h"

#include "core/text.h"
#include "engine/gui/widgets.h"
#include "engine/platform/screen.h"
#include "online/default_host.h"
#include "online/game_link.h"
#include "online/signin/signin_widgets.h"
#include "ui/kit/glass.h"

namespace Korvane::SignIn {
namespace {

using namespace GlassUi;

constexpr int LongestHost = 80;
// The field is lower than a button row, and the row height calculations count it as this fraction
// of a row.
constexpr float FieldShare = 0.8f;  // of a row's height
constexpr Color CurrentFill{0.16f, 0.32f, 0.42f, 0.95f};
constexpr Color SaveFill{0.14f, 0.34f, 0.22f, 0.95f};

// In Dp.
constexpr float RowGap = 8;
constexpr float TallestRow = 46;
constexpr float HintRoom = 22;
constexpr float CaptionSize = 15;

// The flat look's, in u.
constexpr float FlatWidest = 760;
constexpr float FlatRowGap = 12;
constexpr float FlatTallestRow = 76;
constexpr float FlatHintRoom = 30;
constexpr float FlatCaptionSize = 26;
constexpr Color FlatCurrent{0.2f, 0.45f, 0.6f};
constexpr Color FlatOther{0.18f, 0.3f, 0.5f};

// Steps down by the row's own height plus the gap, keeping its size. Rows therefore stay evenly
// spaced only if they all descend from the same first rectangle.
Rect Below(const Rect& row) {
    return row.Moved(0, row.height + RowGap * Dp());
}

Rect BelowOld(const Rect& row) {
    return row.Moved(0, row.height + FlatRowGap * U());
}

float RowHeight(float room) {
    // Three full rows stand for Save, Reset and Back, and the fraction for the text field. A
    // button added to Draw must be counted here too.
    const float rows = Count(Remote::HostPresets()) + 3 + FieldShare;
    const float fixed = (12 + HintRoom + FieldShare * TallestRow + 3 * RowGap) * Dp();
    // Each row's share includes its gap, which is then taken off. With four presets, a Dp of 1 and
    // 500 of room, (500 - 94.8) / 7.8 - 8 gives about 44. Below 36 the rows stop shrinking,
    // however little room is left.
    return Clamp((room - fixed) / rows - RowGap * Dp(), 36 * Dp(), TallestRow * Dp());
}

// Rows as tall as the flat account window's, shorter where the screen is too low for them.
float RowHeightOld(float room) {
    const float u = U();
    const float rows = Count(Remote::HostPresets()) + 3 + FieldShare;
    const float fixed = (FlatHintRoom + FieldShare * FlatTallestRow + 4 * FlatRowGap) * u;
    // With three presets, a unit of 1 and 700 of room, (700 - 138.8) / 6.8 - 12 gives about 70.5.
    // With 900 the result would be about 100, so the cap of 76 applies.
    return Clamp((room - fixed) / rows - FlatRowGap * u, 44 * u, FlatTallestRow * u);
}

std::string NowLine(const std::string& host) {
    return "Now: " + host + (host == DefaultHost::Address ? " (default)" : "");
}

}  // namespace

void HostWindow::Open(std::string_view host) {
    showHost = true;
    hostEdit = host;
}

void HostWindow::Draw(const std::string& host) {
    const float dp = Dp();
    const Rect card = TallCard();
    const Rect inner = card.Inset(16 * dp, 0);
    Card(card, 0.9f);
    Txt({card.x, card.y + 6 * dp, card.width, 38 * dp}, "Server address", 22 * dp, TitleGold,
        Anchor::MiddleCenter);
    Hair(card, card.y + 48 * dp);
    Txt({inner.x, card.y + 54 * dp, inner.width, 24 * dp}, NowLine(host), 15 * dp, Cream,
        Anchor::MiddleCenter, false);

    const float top = card.y + 82 * dp;
    const Rect first{inner.x, top, inner.width, RowHeight(card.Bottom() - top)};
    // The presets are drawn first, and the row after them becomes the field's. Save then takes the
    // row that the field returns.
    const Rect save = DrawField(DrawPresets(first, host));
    const Rect reset = Below(save);
    if (PillBtn(save, "Save", CaptionSize * dp, true, SaveFill)) Choose(hostEdit);
    if (PillBtn(reset, "Reset to default", CaptionSize * dp)) Choose(DefaultHost::Address);
    if (PillBtn(Below(reset), "Back", CaptionSize * dp)) showHost = false;
}

Rect HostWindow::DrawPresets(Rect row, const std::string& host) {
    for (const Remote::HostPreset& preset : Remote::HostPresets()) {
        // Letter case is ignored, so a host typed in capitals still marks its preset. The marked
        // preset can be tapped like the others, which chooses it again and closes the window.
        const bool current = EqualsIgnoreCase(preset.host, host);
        if (PillBtn(row, preset.label + (current ? " - current" : ""), CaptionSize * Dp(), true,
                    current ? std::optional(CurrentFill) : std::nullopt)) {
            Choose(preset.host);
        }
        row = Below(row);
    }
    return row;
}

Rect HostWindow::DrawField(const Rect& row) {
    Txt({row.x, row.y, row.width, 20 * Dp()}, "Or type a host or IP:port", 13 * Dp(), Ice,
        Anchor::MiddleCenter, false);
    const Rect field = row.Portion(0, 0, 1, FieldShare).Moved(0, HintRoom * Dp());
    // The field edits hostEdit in place, so Save sees the same text. A true result takes the same
    // path as Save.
    if (Gui::TextField(field, hostEdit, LongestHost, {.size = RoundToInt(18 * Dp())})) {
        Choose(hostEdit);
    }
    // Goes back to the full row height after the lower field. With a Dp of 1, a row at 100 that is
    // 40 high puts the field at 122 with a height of 32, and the next row at 162.
    return {row.x, Below(field).y, row.width, row.height};
}

void HostWindow::DrawOld(const std::string& host) {
    const float u = U();
    const Rect screen = Screen::Bounds();
    const float width = Min(screen.width - 60, FlatWidest * u);
    const float x = (screen.width - width) / 2;
    const float top = 0.14f * screen.height;
    FL({x, top, width, 70 * u}, "Server address", 26 * u);
    FL({x, top + 80 * u, width, 50 * u}, NowLine(host), 22 * u);

    const float first = top + 140 * u;
    // Leaves 20 u free at the bottom of the screen, since this look has no card to bound it.
    const Rect row{x, first, width, RowHeightOld(screen.Bottom() - 20 * u - first)};
    const Rect save = DrawFieldOld(DrawPresetsOld(row, host));
    const Rect reset = BelowOld(save);
    if (Btn(save, "Save", FlatCaptionSize * u, ButtonGreen)) Choose(hostEdit);
    if (Btn(reset, "Reset to default", FlatCaptionSize * u, {0.55f, 0.35f, 0.2f})) {
        Choose(DefaultHost::Address);
    }
    if (Btn(BelowOld(reset), "Back", FlatCaptionSize * u, {0.25f, 0.35f, 0.55f})) showHost = false;
}

Rect HostWindow::DrawPresetsOld(Rect row, const std::string& host) {
    for (const Remote::HostPreset& preset : Remote::HostPresets()) {
        const bool current = EqualsIgnoreCase(preset.host, host);
        if (Btn(row, preset.label + (current ? " - current" : ""), FlatCaptionSize * U(),
                current ? FlatCurrent : FlatOther)) {
            Choose(preset.host);
        }
        row = BelowOld(row);
    }
    return row;
}

Rect HostWindow::DrawFieldOld(const Rect& row) {
    const float u = U();
    FL({row.x, row.y, row.width, FlatHintRoom * u}, "Or type a host or IP:port", 20 * u,
       Colors::White.WithAlpha(0.6f));
    const Rect field = row.Portion(0, 0, 1, FieldShare).Moved(0, FlatHintRoom * u);
    if (Gui::TextField(field, hostEdit, LongestHost, {.size = RoundToInt(26 * u)})) {
        Choose(hostEdit);
    }
    return {row.x, BelowOld(field).y, row.width, row.height};
}

// Runs in the middle of a drawing pass, so the rest of the window is still drawn once after
// showHost is cleared. The text is handed on exactly as it comes.
void HostWindow::Choose(std::string_view host) {
    Remote::ChooseHost(host);
    showHost = false;
}

}  // namespace Korvane::SignIn
