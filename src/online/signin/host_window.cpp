#include "online/signin/host_window.h"

#include "core/text.h"
#include "engine/gui/widgets.h"
#include "online/default_host.h"
#include "online/game_link.h"
#include "online/signin/signin_widgets.h"
#include "ui/kit/glass.h"

namespace Korvane::SignIn {
namespace {

using namespace GlassUi;

constexpr int LongestHost = 80;
constexpr float FieldShare = 0.8f;  // of a row's height
constexpr Color CurrentFill{0.16f, 0.32f, 0.42f, 0.95f};
constexpr Color SaveFill{0.14f, 0.34f, 0.22f, 0.95f};

// In Dp.
constexpr float RowGap = 8;
constexpr float TallestRow = 46;
constexpr float HintRoom = 22;
constexpr float CaptionSize = 15;

Rect Below(const Rect& row) {
    return row.Moved(0, row.height + RowGap * Dp());
}

float RowHeight(float room) {
    const float rows = Count(Remote::HostPresets()) + 3 + FieldShare;
    const float fixed = (12 + HintRoom + FieldShare * TallestRow + 3 * RowGap) * Dp();
    return Clamp((room - fixed) / rows - RowGap * Dp(), 36 * Dp(), TallestRow * Dp());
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
    Txt({inner.x, card.y + 54 * dp, inner.width, 24 * dp},
        "Now: " + host + (host == DefaultHost::Address ? " (default)" : ""), 15 * dp, Cream,
        Anchor::MiddleCenter, false);

    const float top = card.y + 82 * dp;
    const Rect first{inner.x, top, inner.width, RowHeight(card.Bottom() - top)};
    const Rect save = DrawField(DrawPresets(first, host));
    const Rect reset = Below(save);
    if (PillBtn(save, "Save", CaptionSize * dp, true, SaveFill)) Choose(hostEdit);
    if (PillBtn(reset, "Reset to default", CaptionSize * dp)) Choose(DefaultHost::Address);
    if (PillBtn(Below(reset), "Back", CaptionSize * dp)) showHost = false;
}

Rect HostWindow::DrawPresets(Rect row, const std::string& host) {
    for (const Remote::HostPreset& preset : Remote::HostPresets()) {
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
    if (Gui::TextField(field, hostEdit, LongestHost, {.size = RoundToInt(18 * Dp())})) {
        Choose(hostEdit);
    }
    return {row.x, Below(field).y, row.width, row.height};
}

void HostWindow::Choose(std::string_view host) {
    Remote::ChooseHost(host);
    showHost = false;
}

}  // namespace Korvane::SignIn
