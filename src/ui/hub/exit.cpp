/*
 * Handles the ways out of the hub: a step back, closing it outright, and the question asked before
 * leaving. BackPressed and ClosePressed work on the page stack and shut the ship viewer before
 * they change it. ExitPill only draws a button and reports its tap, leaving the action to its
 * caller. DrawExitAsk works while ExitAskOpen is set, clears that flag on an answer or when the
 * hub can no longer show it, and takes the pointer while the question is up.
 */
#include "ui/hub/exit.h"

#include "engine/gui/gui.h"
#include "engine/gui/paint.h"
#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "render/ships/ship_viewer.h"
#include "stage/directors.h"
#include "stage/start_views.h"
#include "ui/game/resets.h"
#include "ui/game/view_state.h"
#include "ui/game/ways_out.h"
#include "ui/hub/hub.h"
#include "ui/hub/kit.h"
#include "ui/kit/glass.h"
#include "ui/kit/glass_icons.h"
#include "ui/kit/hud_style.h"
#include "ui/kit/metrics.h"

#include <algorithm>

namespace Korvane::Hub {
namespace {

constexpr Color PillRed{0.5f, 0.2f, 0.18f, 0.98f};
constexpr Color YesGreen{0.2f, 0.45f, 0.3f, 0.98f};
constexpr Color NoRed{0.55f, 0.22f, 0.18f, 0.98f};

// Paints only; the press is tested in DrawExitAsk. Hover is ignored on mobile devices.
void AskBtnLook(const Rect& area, std::string_view label, const Color& color) {
    if (!Gui::Repainting()) return;
    if (GameUI::StyledHud) {
        HudStyle::Button(area, color, true, !Device::IsMobile() && Gui::Hovering(area));
    } else {
        Gui::Fill(area, color);
        Frame(area, Colors::White.WithAlpha(0.6f), 2);
    }
    TK(label, Anchor::MiddleCenter, true, false, area, 4 * K(), Colors::White);
}

void CloseViewerOn3D() {
    // Looks at the top page, so it must run before anything is popped or closed.
    if (Top().w == W::View3D) ShipViewer::Close();
}

}  // namespace

void BackPressed() {
    CloseViewerOn3D();
    const NavFrame top = Top();
    // The flag is cleared as it is used, so a later visit to this page by another path steps back
    // normally.
    if (top.w == W::Intel && hub.intelFromMarket) {
        hub.intelFromMarket = false;
        return CloseAll();
    }
    // With the stack at two and a section on top, one step back would land on the first page. When
    // the caller is to be returned to, the whole hub closes instead.
    const bool backToCaller =
        ReturnToCaller() && TileMenu && hub.stack.size() == 2 && SecOf(top.w) >= 0;
    if (hub.stack.size() > 1 && !backToCaller) {
        Pop();
    } else {
        CloseAll();
    }
}

void ClosePressed() {
    CloseViewerOn3D();
    // Read before CloseAll, so that closing the hub cannot change the answer.
    const bool windowOpen = GameUI::Docked() && GameUI::PortWindowActive();
    CloseAll();
    if (windowOpen) GameUI::PortExitToCity();
}

bool ExitPill(const Rect& area, float k) {
    if (Gui::Repainting()) {
        const bool hover = !Device::IsMobile() && Gui::Hovering(area);
        if (HudStyle::Glass) {
            GlassUi::Pill(
                area, hover ? Color{0.42f, 0.14f, 0.12f, 0.92f} : Color{0.3f, 0.1f, 0.1f, 0.85f},
                GlassUi::NoRed.WithAlpha(0.8f));
        } else {
            HudStyle::Button(area, PillRed, true, hover);
        }
        // The icon is 62% of the height and centred: a pill 50 high gets a 31 icon, 9.5 from the
        // top.
        const float side = 0.62f * area.height;
        const Rect icon{area.x + 0.28f * area.height, area.y + (area.height - side) / 2, side,
                        side};
        Gui::PictureFitted(icon, GlassUi::IcoExit());
        const float labelX = icon.Right() + 0.6f * k;
        const float labelW = std::max(1.0f, area.Right() - 0.3f * area.height - labelX);
        TK("Exit", Anchor::MiddleCenter, true, false, {labelX, area.y, labelW, area.height},
           TabK * k, Colors::White);
    }
    return Tap(area);
}

void DrawExitAsk() {
    if (!ExitAskOpen) return;
    // Dropping the flag, rather than just not drawing, keeps the question from popping up again
    // once the hub returns.
    if (!Open || !Ready() || TrailerDirector::BlockUi || LoginScene3D::Hide()) {
        ExitAskOpen = false;
        return;
    }
    const float k = K();
    const float w = float(Screen::Width()), h = float(Screen::Height());
    const std::string title = GameUI::ExitAskTitle();
    const std::string body = GameUI::ExitAskBody(!GameUI::Docked());
    const float dw = std::min(0.92f * w, 80 * k);
    const float p = 2.4f * k;
    const float iw = dw - 2 * p;
    const float bh = HK(body, 3.6f * k, iw);
    // Padding, title, gap, measured body, gap and buttons, capped at 94% of the screen height. The
    // buttons hang from the bottom edge, so they stay inside the dialog when the cap applies.
    const float dh = std::min(0.94f * h, 2 * p + 7 * k + k + bh + 2 * k + 9 * k);
    const Rect dialog = Rect::Centered({w / 2, h / 2}, dw, dh);
    const float bw = (iw - 2 * k) / 2;
    const Rect yes{dialog.x + p, dialog.Bottom() - p - 9 * k, bw, 9 * k};
    const Rect no = yes.Moved(bw + 2 * k, 0);

    if (Gui::Repainting()) {
        Gui::Fill(Screen::Bounds(), {0, 0, 0, 0.74f});
        if (GameUI::StyledHud) {
            HudStyle::Dialog(dialog);
        } else {
            Gui::Fill(dialog, {0.07f, 0.11f, 0.19f, 0.99f});
            Frame(dialog, {1, 0.82f, 0.4f, 0.95f}, std::max(2.0f, 0.5f * k));
        }
        TK(title, Anchor::MiddleCenter, true, false, {dialog.x + p, dialog.y + p, iw, 7 * k},
           4.4f * k, iHead);
        TK(body, Anchor::UpperCenter, false, true, {dialog.x + p, dialog.y + p + 8 * k, iw, bh + k},
           3.6f * k, Colors::White);
        AskBtnLook(yes, "Yes", YesGreen);
        AskBtnLook(no, "No", NoRed);
    }
    const GuiEvent event = Gui::Event();
    // A release outside both buttons leaves the question open. On "Yes" the flag and the hub are
    // cleared before ExitNow runs.
    if (event.type == GuiEvent::Type::Release) {
        if (yes.Contains(event.position)) {
            ExitAskOpen = false;
            CloseAll();
            GameUI::ExitNow();
        } else if (no.Contains(event.position)) {
            ExitAskOpen = false;
        }
    }
    // Comes last because the buttons above must read the event first; whatever handles input
    // afterwards should not get it.
    Gui::ConsumePointer();
}

}  // namespace Korvane::Hub
