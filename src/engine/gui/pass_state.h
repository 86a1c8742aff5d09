// What the running GUI pass shares with drawing and widgets. Private to the GUI module.
#pragma once

#include "engine/gui/gui.h"
#include "engine/gui/space.h"

#include <string>

namespace Korvane::Gui {

class DrawList;
struct Layer;

// The latest press of the leading pointer.
struct PressState {
    Vec2 position{0};                 // on the screen
    const Layer* button = nullptr;    // the layer whose button took it, until the release
    const float* scroller = nullptr;  // the offset of the scroll view that it fell in
    bool scrolling = false;
    bool unclaimed = false;  // it came in this frame, and no layer consumed it
};

struct FocusState {
    const std::string* field = nullptr;
    bool pressed = false;  // the current press fell in the field
    bool drawn = false;    // the field is still on the screen
};

struct PassState {
    GuiEvent event{.type = GuiEvent::Type::Consumed};  // with its position on the screen
    GuiEvent::Type raw = GuiEvent::Type::Consumed;     // the event's type before anyone used it
    Space space;
    Layer* layer = nullptr;
    DrawList* list = nullptr;  // only while repainting
    PressState press;
    FocusState focus;
};

inline PassState pass;

}  // namespace Korvane::Gui
