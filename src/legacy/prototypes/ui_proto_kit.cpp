// The mock-up's drawing kit: the pointer model that turns the pass's events into taps and drags,
// and its fills, labels, buttons, bars, cards and scrolling lists.
#include "core/maths.h"
#include "engine/gui/paint.h"
#include "engine/gui/widgets.h"
#include "legacy/prototypes/ui_proto.h"
#include "ui/hub/icons.h"
#include "ui/hub/kit.h"
#include "ui/kit/metrics.h"

#include <cmath>

namespace Korvane::UiProto {
namespace {

// In units of u, which ReadPointer multiplies in: with u at 2 the pointer may stray 20 before a
// tap is lost.
constexpr float DragSlopU = 10;  // farther than this from the press, a gesture is a drag
constexpr Color Shadow{0, 0, 0, 0.6f};
constexpr Color DefaultButton{0.16f, 0.3f, 0.5f, 0.97f};
constexpr Color DisabledButton{0.2f, 0.21f, 0.25f, 0.95f};
constexpr Color DefaultCard{0.12f, 0.17f, 0.26f, 0.97f};
constexpr Color BarTrack{0, 0, 0, 0.45f};

// The engine draws in gamma space only; a linear one would need the fix.
constexpr bool RendersLinear = false;

// The standard sRGB decoding: a straight piece near black, a power curve above it. A channel of
// 0.5 comes out at about 0.214.
float ToLinear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

int FontPixels(float u, float dp) {
    return RoundToInt(u * dp);
}

}  // namespace

// A fixMode of -1 means undecided and is settled by the first call; after that 1 converts and
// other values pass the colour through. Alpha is not a light level, so it is never converted.
Color Fix(const Color& color) {
    if (fixMode == -1) fixMode = RendersLinear ? 1 : 0;
    if (fixMode != 1) return color;
    return {ToLinear(color.r), ToLinear(color.g), ToLinear(color.b), color.a};
}

TexturePtr Overview::PortraitOf(const Cap& captain) {
    return Hub::Portrait(captain.seed, captain.female);
}

TexturePtr Overview::ShipTex(const Shp& ship) {
    return Hub::ShipIcon(ship.cls, Hub::FlagOf("portuguese"));
}

// Runs before a pass draws anything: the drawing calls scale by u, and BeginList reads ev. A press
// clears both flags, so each gesture starts afresh; dragged then stays set even if the pointer
// comes back to where it started.
void Overview::ReadPointer() {
    ev = Gui::Event();
    u = GameUI::U();
    switch (ev.type) {
        case GuiEvent::Type::Press:
            downPos = ev.position;
            dragged = false;
            consumed = false;
            break;
        case GuiEvent::Type::Drag:
            if (Distance(ev.position, downPos) > DragSlopU * u) dragged = true;
            break;
        case GuiEvent::Type::Release: upPos = ev.position; break;
        default: break;
    }
}

void Overview::Fill(const Rect& r, const Color& color) const {
    Gui::Fill(r, Fix(color));
}

void Overview::Frame(const Rect& r, const Color& color, float t) const {
    Fill({r.x, r.y, r.width, t}, color);
    Fill({r.x, r.y + r.height - t, r.width, t}, color);
    Fill({r.x, r.y, t, r.height}, color);
    Fill({r.x + r.width - t, r.y, t, r.height}, color);
}

void Overview::Img(const Rect& r, const TexturePtr& texture) const {
    if (texture) Gui::PictureFitted(r, texture);
}

// All labels share st, so every field is set on each call and nothing leaks from the label before.
// The shadow goes first to lie under the text, and skips Fix because black is the same in both
// spaces.
void Overview::Txt(const Rect& r, std::string_view text, float dp, const Color& color,
                   Anchor anchor, bool bold, bool wrap) {
    st.size = FontPixels(u, dp);
    st.bold = bold;
    st.anchor = anchor;
    st.wrap = wrap;
    st.clip = wrap;
    Gui::Label(r.Moved(1, 1), text, st, Shadow);
    Gui::Label(r, text, st, Fix(color));
}

// True at most once a gesture, as the first area to accept the release consumes it. Where areas
// overlap, ask for the inner one first. Inside a list the release must also fall in the visible
// view, or a row scrolled out of sight could answer.
bool Overview::Tap(const Rect& r) {
    if (Gui::Event().type != GuiEvent::Type::Release) return false;
    if (consumed || dragged) return false;
    if (clipActive && !clipView.Contains(upPos)) return false;
    if (!Gui::PointerIn(r)) return false;
    consumed = true;
    Gui::Consume();
    return true;
}

bool Overview::Btn(const Rect& r, std::string_view text, std::optional<Color> color, float dp,
                   bool enabled) {
    Fill(r, enabled ? color.value_or(DefaultButton) : DisabledButton);
    Frame(r, Colors::White.WithAlpha(enabled ? 0.35f : 0.12f), Max(1.0f, 0.8f * u));
    Txt(r, text, dp, Colors::White.WithAlpha(enabled ? 1 : 0.4f), Anchor::MiddleCenter, true, true);
    // A disabled button never asks Tap, so it leaves the release unconsumed.
    return enabled && Tap(r);
}

void Overview::Bar(const Rect& r, float value, const Color& color) const {
    Fill(r, BarTrack);
    Fill({r.x, r.y, r.width * Clamp01(value), r.height}, color);
}

void Overview::Card(const Rect& r, std::optional<Color> color) const {
    Fill(r, color.value_or(DefaultCard));
    Frame(r, Colors::White.WithAlpha(0.12f), 1);
}

// Returns the y of the first row, zero or negative; rows are drawn from there with x starting at
// 0. The height comes from the last EndList: 900 of content in a view of 600 lets the offset run
// from 0 to 300. A list not yet measured counts as just fitting and cannot scroll. Every path
// after this call must reach EndList, or the clip stays on.
float Overview::BeginList(const std::string& key, const Rect& view) {
    float& offset = scroll[key];
    const float* measured = Korvane::Find(contentH, key);
    const float largest = Max(0.0f, (measured ? *measured : view.height) - view.height);
    if (ev.type == GuiEvent::Type::Drag && view.Contains(downPos)) offset -= ev.delta.y;
    offset = Clamp(offset, 0.0f, largest);
    clip.emplace(view);
    clipView = view;
    clipActive = true;
    return -offset;
}

void Overview::EndList(const std::string& key, float endY) {
    clip.reset();
    clipActive = false;
    // endY is already shifted up by the offset, so adding it back gives the full height: 600 at an
    // offset of 300 stores 900.
    contentH[key] = scroll[key] + endY;
}

}  // namespace Korvane::UiProto
