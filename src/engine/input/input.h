// Mouse, touches and keys as they stand in this frame. Positions are screen pixels with y running
// UP; the GUI's events (engine/gui/gui.h) run down.
//
// Nothing is lost at a low frame rate: a press and its release within one frame are both reported,
// and a second press of the same button waits for the next frame.
#pragma once

#include "core/vector.h"
#include "engine/input/key.h"

#include <span>
#include <string>
#include <string_view>

namespace Korvane {

enum class MouseButton { Left, Right, Middle, Count };

// A finger, or the mouse with its left button down, from the frame of the press to that of the
// release.
struct Pointer {
    static constexpr int MouseId = -1;

    int id = MouseId;
    Vec2 start{0};     // where it went down
    Vec2 position{0};  // where it is now, or was released
    Vec2 delta{0};     // the movement in this frame
    bool began = false;
    bool ended = false;
    // How long it is known to have been down. Use this, not the frame clock, to tell a tap from a
    // long press: one slow frame does not lengthen it.
    float heldSeconds = 0;
};

// One thing that the player did. Only the first pointer down makes presses, drags and releases.
struct InputEvent {
    enum class Type { Press, Drag, Release, Wheel, Key };

    Type type = Type::Press;
    Vec2 position{0};
    Vec2 delta{0};
    float notches = 0;  // positive away from the player
    Key key = Key::None;
};

namespace Input {

inline constexpr float WheelPerNotch = 120;

// The mouse first, if its left button is in use, then the touches.
std::span<const Pointer> Pointers();
std::span<const Pointer> Touches();

// False until the mouse has done something, and while it is outside the window.
bool MousePresent();
Vec2 MousePosition();
bool Held(MouseButton button);
bool Pressed(MouseButton button);
bool Released(MouseButton button);

// This frame's turn of the wheel, `WheelPerNotch` a notch, positive away from the player.
float Wheel();

bool Held(Key key);
bool Pressed(Key key);  // not on auto-repeat
bool Released(Key key);

// Applies this frame's typing, Backspace and paste to `line`, in order, and says whether it
// changed. Control characters, the characters of `refused` and whatever would exceed
// `maxCharacters` are dropped. Call it in each frame in which the line has the focus: that also
// keeps a phone's keyboard up. The typing goes to the frame's first caller.
bool EditLine(std::string& line, int maxCharacters, std::string_view refused = {});

// Whether a line has the focus, in which case letters are not shortcuts.
bool Typing();

// For the frame loop.
void BeginFrame();  // takes in the system's events
std::span<const InputEvent> Events();
bool CloseRequested();
void Reset();

}  // namespace Input
}  // namespace Korvane
