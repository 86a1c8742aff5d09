/*
 * Connects layer code to the shared pass state: layers register here, and while one is called it
 * asks for the current event, tests the pointer and consumes input.
 */
#include "engine/gui/gui.h"

#include "engine/gui/layers.h"
#include "engine/gui/pass_state.h"
#include "engine/input/input.h"

namespace Korvane {

GuiLayer::GuiLayer(int depth, std::function<void()> draw)
    : layer_(Gui::Register(depth, std::move(draw))) {}

GuiLayer::~GuiLayer() {
    // The layer is only flagged, since its own draw may be running; LayersBackToFront drops it
    // later.
    layer_->removed = true;
}

}  // namespace Korvane

namespace Korvane::Gui {

void AddLayer(int depth, std::function<void()> draw) {
    Register(depth, std::move(draw));
}

void SetDepth(int depth) {
    if (pass.layer) pass.layer->depth = depth;
}

int Depth() {
    return pass.layer ? pass.layer->depth : 0;
}

GuiEvent Event() {
    GuiEvent event = pass.event;
    event.position = pass.space.ToLocal(event.position);
    return event;
}

GuiEvent::Type RawType() {
    return pass.raw;
}

bool Repainting() {
    return pass.list != nullptr;
}

void Consume() {
    // A repaint keeps its type, so one control cannot stop the rest from drawing.
    if (!Repainting()) pass.event.type = GuiEvent::Type::Consumed;
}

void ConsumePointer() {
    if (pass.event.type != GuiEvent::Type::Key) Consume();
}

bool PointerIn(const Rect& area) {
    return pass.space.Hits(area, pass.event.position);
}

bool Hovering(const Rect& area) {
    return Input::MousePresent() && PointerIn(area);
}

}  // namespace Korvane::Gui
