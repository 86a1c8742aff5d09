/*
 * Runs the interface for one frame. Each input event is offered to the layers from front to back
 * until one consumes it. Then the layers repaint from back to front, each into its own draw list,
 * and the painter gets the lists in that order. A layer's callback finds the event, its space and
 * its list in the shared `pass`, which is set up before the callback runs.
 */
#include "engine/gui/pass.h"

#include "engine/gui/draw_list.h"
#include "engine/gui/glyph_atlas.h"
#include "engine/gui/layers.h"
#include "engine/gui/painter.h"
#include "engine/gui/pass_state.h"
#include "engine/gui/text_marks.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/guarded_call.h"

#include <ranges>

namespace Korvane::Gui {
namespace {

std::vector<const DrawList*> drawLists;
std::optional<Painter> painter;

void Call(Layer& layer) {
    // A callback may have removed a layer that the running loop has yet to reach.
    if (layer.removed) return;
    pass.layer = &layer;
    pass.space = {.clip = Box::Of(Screen::Bounds())};
    GuardedCall(layer.draw);
    pass.layer = nullptr;
}

Vec2 TopDown(Vec2 position) {
    // With a height of 1080, y = 1000 from the bottom becomes 80 from the top.
    return {position.x, static_cast<float>(Screen::Height()) - position.y};
}

GuiEvent::Type GuiTypeOf(InputEvent::Type type) {
    switch (type) {
        case InputEvent::Type::Press: return GuiEvent::Type::Press;
        case InputEvent::Type::Drag: return GuiEvent::Type::Drag;
        case InputEvent::Type::Release: return GuiEvent::Type::Release;
        case InputEvent::Type::Wheel: return GuiEvent::Type::Wheel;
        case InputEvent::Type::Key: break;
    }
    return GuiEvent::Type::Key;
}

bool Consumed() {
    return pass.event.type == GuiEvent::Type::Consumed;
}

void OfferEvent() {
    for (Layer* layer : std::views::reverse(LayersBackToFront())) {
        if (!Consumed()) Call(*layer);
    }
}

void OfferPress() {
    pass.press = {.position = pass.event.position};
    pass.focus.pressed = false;
    OfferEvent();
    // Stays set until the repaint, in which a text field may still take the press.
    pass.press.unclaimed = !Consumed();
    // Focus() sets `pressed` while the press is on offer; if no field did so, the old focus ends.
    if (!pass.focus.pressed) pass.focus = {};
}

void Dispatch(const InputEvent& event) {
    pass.event = {.type = GuiTypeOf(event.type),
                  .position = TopDown(event.position),
                  .delta = {event.delta.x, -event.delta.y},
                  .notches = -event.notches,
                  .key = event.key};
    pass.raw = pass.event.type;
    if (event.type == InputEvent::Type::Press) {
        OfferPress();
    } else {
        OfferEvent();
    }
    if (event.type == InputEvent::Type::Release) {
        // The button and the scroll view are let go only after the layers have seen the release.
        // `unclaimed` is kept, since press and release may both come before the same repaint.
        pass.press = {.position = pass.press.position, .unclaimed = pass.press.unclaimed};
    }
}

void Repaint() {
    const std::span<const Pointer> pointers = Input::Pointers();
    const Vec2 pointer = pointers.empty() ? Input::MousePosition() : pointers.front().position;
    pass.event = {.type = GuiEvent::Type::Repaint, .position = TopDown(pointer)};
    pass.raw = pass.event.type;
    for (Layer* layer : LayersBackToFront()) {
        pass.list = &layer->list;
        pass.list->Clear();
        Call(*layer);
    }
    pass.list = nullptr;
    pass.event.type = GuiEvent::Type::Consumed;
    pass.press.unclaimed = false;
    // The focused field must set `drawn` anew in each repaint, so one that is no longer shown
    // loses the focus here.
    if (!std::exchange(pass.focus.drawn, false)) pass.focus = {};
}

// The layers are sorted anew, since one may have changed its depth while it repainted.
void Draw() {
    drawLists.clear();
    for (const Layer* layer : LayersBackToFront())
        drawLists.push_back(&layer->list);
    if (!painter) painter.emplace();
    painter->Draw(drawLists);
    CollectTextMarks(drawLists);
}

}  // namespace

void RunPass() {
    Atlas().MakeRoom();
    for (const InputEvent& event : Input::Events())
        Dispatch(event);
    Repaint();
    Draw();
}

void Stop() {
    painter.reset();
    RemoveAllLayers();
    CollectTextMarks({});
    Atlas().Clear();
    pass = {};
}

}  // namespace Korvane::Gui
