/*
 * Supplies the shared measures, labels, panels and buttons of the sign-in screens. Widgets are
 * drawn and tested for taps in one call, so a caller must call them on every pass and act on the
 * result at once. Text goes through Fitted, which treats the requested size as an upper limit.
 * Card3 builds a yes-or-no question from the panel, text and icon helpers and also listens to the
 * keyboard.
 */
#include "online/signin/signin_widgets.h"

#include "engine/gui/gui.h"
#include "engine/gui/paint.h"
#include "engine/gui/widgets.h"
#include "engine/platform/screen.h"
#include "ui/kit/glass.h"
#include "ui/kit/glass_icons.h"

namespace Korvane::SignIn {
namespace {

using GlassUi::Dp;

constexpr int SmallestSize = 10;
constexpr float LabelShare = 0.96f;  // of its rectangle's width
constexpr float ButtonCaptionShare = 0.9f;

TextStyle Fitted(std::string_view text, float px, float width) {
    TextStyle style{.size = RoundToInt(px), .bold = true, .anchor = Anchor::MiddleCenter};
    // Shrinks in steps of 2 until the text fits, so 26 tries 24, then 22. At 10 or less it stops,
    // even if the text is still too wide.
    while (style.size > SmallestSize && Gui::TextSize(text, style).x > width)
        style.size -= 2;
    return style;
}

bool TakeKey(Key key) {
    const bool pressed = Gui::Event().type == GuiEvent::Type::Key && Gui::Event().key == key;
    // Consumes only the key asked for, leaving others to whatever else reads the event.
    if (pressed) Gui::Consume();
    return pressed;
}

}  // namespace

float U() {
    // A height of 1080 gives 1.5. Screens lower than 720 stay at 1, and from 2880 up the unit
    // stays at 4.
    return Clamp(Screen::Height() / 720.0f, 1, 4);
}

void Dim(float alpha) {
    Gui::Fill(Screen::Bounds(), {0.03f, 0.06f, 0.12f, alpha});
}

Rect TallCard() {
    const Rect safe = SafeBounds().Inset(16 * Dp());
    // The width is centred on the whole screen, while top and height follow the safe area.
    const float width = Min(Screen::Width() - 32 * Dp(), 560 * Dp());
    return {(Screen::Width() - width) / 2, safe.y, width, safe.height};
}

void FL(const Rect& area, std::string_view text, float px, const Color& color) {
    Gui::Label(area, text, Fitted(text, px, LabelShare * area.width), color);
}

void Txt3(const Rect& area, std::string_view text, float px, const Color& color) {
    GlassUi::Shadowed(area, text, Fitted(text, px, LabelShare * area.width), color);
}

void Panel3(const Rect& area) {
    // At least one pixel, so the frame does not vanish at a low density.
    const float edge = Max(1.0f, Dp());
    const Color frame = GlassUi::Gold.WithAlpha(0.85f);
    Gui::Fill(area, GlassUi::DeepNavy.WithAlpha(0.62f));
    Gui::Fill({area.x, area.y, area.width, edge}, frame);
    Gui::Fill({area.x, area.Bottom() - edge, area.width, edge}, frame);
    Gui::Fill({area.x, area.y, edge, area.height}, frame);
    Gui::Fill({area.Right() - edge, area.y, edge, area.height}, frame);
}

bool Ico3(const Rect& area, const TexturePtr& icon, std::string_view caption, bool enabled,
          const Color& tint) {
    const float alpha = enabled ? 1 : 0.4f;
    Gui::Picture(area, LoginScene3D::Glass(), Colors::White.WithAlpha(alpha));
    Gui::Picture(area.Inset(0.17f * area.width), icon, tint.WithAlpha(alpha));
    if (caption.empty()) return Gui::Tapped(area, enabled);

    const Rect line{area.Center().x - 60 * Dp(), area.Bottom() + Dp(), 120 * Dp(), 18 * Dp()};
    Txt3(line, caption, 13 * Dp(), Colors::White.WithAlpha(0.95f * alpha));
    // The caption belongs to the tap area, but only as wide as the icon, even where its text is
    // wider.
    return Gui::Tapped(Rect::FromEdges(area.x, area.y, area.Right(), line.Bottom()), enabled);
}

float Card3Height(std::string_view sub) {
    // The icons start 60 Dp above the bottom: at 62 in the taller card, clear of the second line's
    // end at 54. Without that line they can move up to 40.
    return (sub.empty() ? 100 : 122) * Dp();
}

Answer Card3(const Rect& area, std::string_view title, std::string_view sub, bool yesOn) {
    const float dp = Dp();
    Panel3(area);
    Txt3({area.x, area.y + 8 * dp, area.width, 26 * dp}, title, 20 * dp, GlassUi::TitleGold);
    Txt3({area.x, area.y + 34 * dp, area.width, 20 * dp}, sub, 13 * dp, GlassUi::Amber);

    const float side = 52 * dp;
    const float gap = 30 * dp;
    const Rect tick{area.Center().x - side - gap / 2, area.Bottom() - 60 * dp, side, side};
    const bool yes = Ico3(tick, LoginScene3D::IcoYes(), "", yesOn, GlassUi::OkGreen);
    // Both icons are drawn before either result is used, so a tap on one does not make the other
    // skip a pass.
    const bool no =
        Ico3(tick.Moved(side + gap, 0), LoginScene3D::IcoNo(), "", true, GlassUi::NoRed);
    // Enter is left unconsumed while yes is disabled. A yes is settled first, so Escape is not
    // looked at then.
    if (yes || (yesOn && TakeKey(Key::Enter))) return Answer::Yes;
    return no || TakeKey(Key::Escape) ? Answer::No : Answer::None;
}

bool Btn(const Rect& area, std::string_view caption, float px, const Color& color, bool enabled) {
    // Forces full opacity whatever alpha the caller's colour has; a disabled button is told apart
    // by its shade and fainter caption.
    Gui::Fill(area, enabled ? color.WithAlpha(1) : color.Shaded(0.45f).WithAlpha(1));
    Gui::Label(area, caption, Fitted(caption, px, ButtonCaptionShare * area.width),
               Colors::White.WithAlpha(enabled ? 1 : 0.5f));
    return Gui::Tapped(area, enabled);
}

}  // namespace Korvane::SignIn
