#include "ui/game/line_edit.h"

#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "ui/game/pointer.h"
#include "ui/game/text.h"
#include "ui/game/widgets.h"

namespace Korvane::GameUI {

LineEdit::Typed LineEdit::Tick() {
    if (!focused) return {};
    const bool changed = Input::EditLine(text, most, "|");
    if (Input::Pressed(Key::Escape)) focused = false;
    return {changed, Input::Pressed(Key::Enter)};
}

std::string LineEdit::WithCaret() const {
    return focused && Fraction(Time::UnscaledNow()) < 0.5 ? text + "|" : text;
}

void LineEdit::FocusByTap(const Rect& area) {
    if (TapPending()) focused = HitRect(area);
}

LineEdit::Typed LineEdit::Field(const Rect& area, float px, const Color& color) {
    FocusByTap(area);
    const Typed typed = Tick();
    if (typed.entered) focused = false;

    const Color edge = focused ? Color{1, 0.85f, 0.4f, 0.9f} : Colors::White.WithAlpha(0.3f);
    Fill(area, focused ? Color{0.14f, 0.18f, 0.26f} : Color{0.08f, 0.11f, 0.17f});
    Frame(area, edge, Max(U(), 1));
    Text(area.Inset(1.5f * FixK(), 0), WithCaret(), Units(px), color, Anchor::MiddleLeft);
    return typed;
}

}  // namespace Korvane::GameUI
