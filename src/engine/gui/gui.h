// The immediate-mode GUI pass: layers, and the event that they are called for. See docs/gui.md.
//
// In each frame every layer is called once for each input event, topmost first, and then once to
// repaint. Drawing does nothing except in the repaint, so one function serves for both.
// Coordinates are screen pixels with y running down.
#pragma once

#include "core/rect.h"
#include "core/vector.h"
#include "engine/input/key.h"

#include <functional>
#include <memory>

namespace Korvane {

struct GuiEvent {
    enum class Type { Press, Drag, Release, Wheel, Key, Repaint, Consumed };

    Type type = Type::Repaint;
    Vec2 position{0};   // of the pointer, in the current group's coordinates
    Vec2 delta{0};      // of a drag, in screen pixels
    float notches = 0;  // of the wheel, positive towards the player: the way a list scrolls down
    Key key = Key::None;
};

namespace Gui {
struct Layer;
}

// Has `draw` called in the GUI pass for as long as it lives; it may be destroyed from within
// `draw`. A lower depth lies on top and gets input first; at equal depth, so does the newer layer.
// An exception that leaves `draw` is logged, and the frame goes on.
class GuiLayer {
public:
    GuiLayer(int depth, std::function<void()> draw);
    ~GuiLayer();
    GuiLayer(const GuiLayer&) = delete;
    GuiLayer& operator=(const GuiLayer&) = delete;

private:
    std::shared_ptr<Gui::Layer> layer_;
};

namespace Gui {

// Adds a layer that stays until the engine stops.
void AddLayer(int depth, std::function<void()> draw);

// Moves the layer that is being called, with all that it draws in this frame.
void SetDepth(int depth);
// The depth of the layer that is being called.
int Depth();

GuiEvent Event();
// The current event's type, also after a layer or control has used it.
GuiEvent::Type RawType();
bool Repainting();

// Hides the current input event from the rest of this layer and from the layers below.
void Consume();

// Consumes a press, drag, release or wheel event. A modal layer ends with this.
void ConsumePointer();

// Whether the event's pointer is in `area`, and not clipped away.
bool PointerIn(const Rect& area);

// The same, but false where there is no mouse: for highlights.
bool Hovering(const Rect& area);

}  // namespace Gui
}  // namespace Korvane
