/*
 * Edits and draws a single line of text. Field runs the whole sequence: the tap sets the focus,
 * Tick applies the typing, then the box and the text are drawn, so a change shows in the same
 * frame.
 */
#include "ui/game/line_edit.h"

#include "core/scope.h"
#include "engine/gui/scopes.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "ui/game/pointer.h"
#include "ui/game/text.h"
#include "ui/game/widgets.h"

namespace Korvane::GameUI {
namespace {

// No one can type it, since it parts the fields of a line to the server.
constexpr char Caret[] = "|";

}  // namespace

LineEdit::Typed LineEdit::Tick() {
    if (!focused) return {};
    const bool changed = Input::EditLine(text, most, Caret);
    if (Input::Pressed(Key::Escape)) focused = false;
    return {changed, Input::Pressed(Key::Enter)};
}

void LineEdit::DrawText(const Rect& area, float px, const Color& color, bool bold) const {
    // Shrinks the text to fit, but not below the smallest readable size. The caret is measured
    // even while hidden, or the text would shift with each blink.
    px = Max(FitPx(text + Caret, area.width, px, bold), MinDp * U());
    const float width = TextWidth(text + Caret, px, bold);
    // A line still too wide starts left of the area, so its end stays in view and the clip cuts
    // off its beginning.
    const Rect line{Min(area.x, area.Right() - width), area.y, width + 1, area.height};
    const bool caretShown = focused && Fraction(Time::UnscaledNow()) < 0.5;

    const Gui::Clipped clip(area);
    const ScopedValue oneLine(wordWrap, false);
    Text(line, caretShown ? text + Caret : text, Units(px), color, Anchor::MiddleLeft, bold);
}

void LineEdit::DrawBox(const Rect& area) const {
    const Color edge = focused ? Color{1, 0.85f, 0.4f, 0.9f} : Colors::White.WithAlpha(0.3f);
    Fill(area, focused ? Color{0.14f, 0.18f, 0.26f} : Color{0.08f, 0.11f, 0.17f});
    Frame(area, edge, Max(U(), 1));
}

void LineEdit::FocusByTap(const Rect& area) {
    // Without a pending tap the focus must stay as it is; HitRect alone would drop it in the next
    // frame.
    if (TapPending()) focused = HitRect(area);
}

LineEdit::Typed LineEdit::Field(const Rect& area, float px, const Color& color) {
    FocusByTap(area);
    const Typed typed = Tick();
    if (typed.entered) focused = false;

    DrawBox(area);
    DrawText(area.Inset(1.5f * FixK(), 0), px, color);
    return typed;
}

}  // namespace Korvane::GameUI
