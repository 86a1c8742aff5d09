/*
 * Draws widgets and handles their input in the same calls, which a layer makes for each event and
 * again to repaint. What must outlast a call is kept in `pass.press` and `pass.focus`. A field is
 * known by the address of its text and a scroll view by that of its offset, so the caller must
 * keep these in place while the focus or the drag lasts. A widget that uses an event consumes it,
 * which keeps it from the widgets and layers that come later.
 */
#include "engine/gui/widgets.h"

#include "engine/gui/drawn_texts.h"
#include "engine/gui/paint.h"
#include "engine/gui/pass_state.h"
#include "engine/gui/text_marks.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <cmath>

namespace Korvane::Gui {
namespace {

using Type = GuiEvent::Type;

constexpr Color ButtonColor{0.24f, 0.28f, 0.34f, 0.95f};
constexpr Color HoveredButtonColor{0.32f, 0.37f, 0.45f, 0.95f};
constexpr Color FieldColor{0.05f, 0.08f, 0.13f, 0.95f};
constexpr Color EdgeColor{0.45f, 0.48f, 0.54f, 1};
constexpr Color FocusedEdgeColor{1, 0.85f, 0.4f, 1};
constexpr Color TextColor{1, 1, 1, 1};
constexpr Color DisabledTextColor{1, 1, 1, 0.4f};
constexpr Color ThumbColor{1, 1, 1, 0.4f};

constexpr float FieldMarginEms = 0.4f;
constexpr float CaretWidth = 2;

constexpr float DragSlop = 10;  // pixels that a tap may wander before it scrolls
constexpr float ViewsPerNotch = 0.15f;
constexpr float BarWidth = 16;  // of the strip at the right in which the thumb is dragged
constexpr float ThumbWidth = 6;
constexpr float ShortestThumb = 24;

void DrawBox(const Rect& area, const Color& body, const Color& edge) {
    Fill(area, edge);
    Fill(area.Inset(1), body);
}

bool HasFocus(const std::string& text) {
    return pass.focus.field == &text;
}

// A press that no layer consumed is looked at again in the repaint, so a field that is called only
// while repainting can still take it.
bool FieldPressed(const Rect& area) {
    if (Repainting()) return pass.press.unclaimed && pass.space.Hits(area, pass.press.position);
    return pass.event.type == Type::Press && PointerIn(area);
}

// A text that is too long shows its end while it is being typed.
void DrawField(const Rect& area, const std::string& text, TextStyle style) {
    DrawBox(area, FieldColor, HasFocus(text) ? FocusedEdgeColor : EdgeColor);
    const float share = static_cast<float>(static_cast<int>(style.anchor) % 3) / 2;
    // A padding across replaces the field's own margin.
    const float margin = style.padding.x > 0 ? style.padding.x : FieldMarginEms * style.size;
    // Wrapping, markup and padding are dropped, so tags in a typed text show as they stand and
    // `size` covers the bare text.
    style = {.size = style.size, .bold = style.bold, .anchor = Anchor::MiddleLeft};
    const Vec2 size = TextSize(text, style);
    const float spare = area.width - 2 * margin - size.x;
    // In a field 200 wide with a margin of 5.6, a text of 250 has a spare of -61.2. With the focus
    // it starts that far left of the margin, so that its end meets the right one; without, its
    // start is shown.
    const float x = area.x + margin + (spare >= 0 ? spare * share : HasFocus(text) ? spare : 0);

    const Clipped inside(area.Inset(1));
    Label({x, area.y, size.x, area.height}, text, style, TextColor);
    if (HasFocus(text) && std::fmod(Time::UnscaledNow(), 1.0) < 0.5) {
        Fill({x + size.x, area.y + (area.height - size.y) / 2, CaretWidth, size.y}, TextColor);
    }
}

// Dragging the content moves it with the pointer; dragging the bar moves the thumb with it.
float DraggedDistance(const Rect& area, float contentHeight) {
    const bool onBar = pass.space.ToLocal(pass.press.position).x >= area.x + area.width - BarWidth;
    // In a view 200 high on content of 1000, moving 10 pixels down adds 50 to the offset on the
    // bar, but takes 10 off it on the content.
    return pass.event.delta.y * (onBar ? contentHeight / area.height : -1);
}

float Scroll(const Rect& area, float& offset, float contentHeight) {
    PressState& press = pass.press;
    const float range = std::max(0.0f, contentHeight - area.height);
    if (pass.event.type == Type::Press && range > 0 && PointerIn(area)) {
        // The press is not consumed, so a button inside can still take it. An inner view is built
        // after the outer one and replaces it as the scroller.
        press.scroller = &offset;
    } else if (pass.event.type == Type::Wheel && PointerIn(area)) {
        offset += pass.event.notches * ViewsPerNotch * area.height;
        Consume();
    } else if (pass.event.type == Type::Drag && press.scroller == &offset) {
        // Once set, this lasts until the release, even if the pointer returns to where it started.
        press.scrolling |= glm::distance(pass.event.position, press.position) > DragSlop;
        if (press.scrolling) {
            offset += DraggedDistance(area, contentHeight);
            // The release that ends the scrolling must not count as a tap.
            press.button = nullptr;
            Consume();
        }
    }
    // Done on each call, so the offset also comes back into range when the content shrinks.
    offset = std::clamp(offset, 0.0f, range);
    return offset;
}

}  // namespace

bool Tapped(const Rect& area, bool enabled) {
    if (!enabled) return false;
    if (pass.event.type == Type::Press && PointerIn(area)) {
        pass.press.button = pass.layer;
        Consume();
    }
    // The press records only its layer, not the button. The position of the press must therefore
    // lie in `area` too, or sliding from one button to another would tap the second.
    const bool tapped = pass.event.type == Type::Release && pass.press.button == pass.layer &&
                        PointerIn(area) && pass.space.Hits(area, pass.press.position);
    if (tapped) Consume();
    return tapped;
}

bool Button(const Rect& area, std::string_view caption, TextStyle style, bool enabled) {
    DrawBox(area, enabled && Hovering(area) ? HoveredButtonColor : ButtonColor, EdgeColor);
    style.anchor = Anchor::MiddleCenter;
    Label(area, caption, style, enabled ? TextColor : DisabledTextColor);
    return Tapped(area, enabled);
}

bool TextField(const Rect& area, std::string& text, int maxCharacters, TextStyle style) {
    if (FieldPressed(area)) {
        Focus(text);
        Consume();
    }
    bool submitted = false;
    if (HasFocus(text)) {
        Input::EditLine(text, maxCharacters);
        if (pass.event.type == Type::Key) Consume();
        if (Repainting()) {
            submitted = Input::Pressed(Key::Enter);
            // After Enter or Escape `drawn` stays false, and the end of the repaint takes the
            // focus away.
            pass.focus.drawn = !submitted && !Input::Pressed(Key::Escape);
        }
    }
    if (Repainting()) {
        DrawField(area, text, style);
        if (RecordTexts) MarkField(Box::Of(area));
    }
    return submitted;
}

void Focus(const std::string& text) {
    // `pressed` keeps the focus through the press being handled, and `drawn` keeps it through the
    // coming end of the repaint.
    pass.focus = {.field = &text, .pressed = true, .drawn = true};
}

ScrollView::ScrollView(const Rect& area, float& offset, float contentHeight)
    : Group(area, {0, Scroll(area, offset, contentHeight)}),
      view_{0, offset, area.width, area.height},
      contentHeight_(contentHeight) {}

// Runs while the group's space still holds, hence the content coordinates of `view_`. Coming last,
// it draws the thumb over the content and takes only a press that nothing inside consumed.
ScrollView::~ScrollView() {
    if (contentHeight_ <= view_.height) return;
    if (pass.event.type == Type::Press && PointerIn(view_)) Consume();
    // A view of 200 on content of 1000 gets a thumb of 40. At an offset of 400 it has travelled
    // half of the remaining 160, so it starts 80 below the view's top. The early return keeps the
    // divisor below above zero.
    const float length = std::max(ShortestThumb, view_.height * view_.height / contentHeight_);
    const float travelled = view_.y / (contentHeight_ - view_.height);
    Fill({view_.width - (BarWidth + ThumbWidth) / 2, view_.y + (view_.height - length) * travelled,
          ThumbWidth, length},
         ThumbColor);
}

}  // namespace Korvane::Gui
