/*
 * Builds SDL events from pixel positions, keys and text, and pushes them for Input::BeginFrame to
 * poll. Nothing shows in the input state before that, and what is pressed stays down until its
 * release is pushed too. Positions keep y running down, as SDL has it; the input module turns it
 * over.
 */
#include "engine/input/synthetic.h"

#include "core/text.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"

#include <SDL.h>

namespace Korvane::Synthetic {
namespace {

// SDL_Event is a union, so the type is set after the zeroing. A zero `repeat` makes a key event
// count as a real press.
SDL_Event BlankEvent(SDL_EventType type) {
    SDL_Event event;
    SDL_zero(event);
    event.type = type;
    return event;
}

Vec2 ShareOfWindow(Vec2 position) {
    return position / Vec2(Screen::Width(), Screen::Height());
}

// Fractions are cut off: pixel 101 on a screen 1600 wide, in a window of 800 points, is point 50.
glm::ivec2 InPoints(Vec2 position) {
    return position * (Window::SizeInPoints() / Vec2(Screen::Width(), Screen::Height()));
}

void PushButton(SDL_EventType type, Vec2 position) {
    SDL_Event event = BlankEvent(type);
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = InPoints(position).x;
    event.button.y = InPoints(position).y;
    SDL_PushEvent(&event);
}

void PushFinger(SDL_EventType type, int finger, Vec2 position) {
    SDL_Event event = BlankEvent(type);
    event.tfinger.fingerId = finger;
    event.tfinger.x = ShareOfWindow(position).x;
    event.tfinger.y = ShareOfWindow(position).y;
    SDL_PushEvent(&event);
}

// Makes no text: a letter key pushed here types nothing, whereas Backspace does erase, as input
// reads it from the key event.
void PushKey(SDL_EventType type, Key key) {
    SDL_Event event = BlankEvent(type);
    event.key.keysym.scancode = static_cast<SDL_Scancode>(ScancodeOf(key));
    SDL_PushEvent(&event);
}

}  // namespace

void MoveMouse(Vec2 position) {
    SDL_Event event = BlankEvent(SDL_MOUSEMOTION);
    event.motion.x = InPoints(position).x;
    event.motion.y = InPoints(position).y;
    SDL_PushEvent(&event);
}

void PressMouse(Vec2 position) {
    PushButton(SDL_MOUSEBUTTONDOWN, position);
}

void ReleaseMouse(Vec2 position) {
    PushButton(SDL_MOUSEBUTTONUP, position);
}

void TurnWheel(int notches) {
    SDL_Event event = BlankEvent(SDL_MOUSEWHEEL);
    event.wheel.y = notches;
    event.wheel.preciseY = static_cast<float>(notches);
    SDL_PushEvent(&event);
}

void PressFinger(int finger, Vec2 position) {
    PushFinger(SDL_FINGERDOWN, finger, position);
}

void MoveFinger(int finger, Vec2 position) {
    PushFinger(SDL_FINGERMOTION, finger, position);
}

void ReleaseFinger(int finger, Vec2 position) {
    PushFinger(SDL_FINGERUP, finger, position);
}

void PressKey(Key key) {
    PushKey(SDL_KEYDOWN, key);
}

void ReleaseKey(Key key) {
    PushKey(SDL_KEYUP, key);
}

void Type(std::string_view text) {
    // One event a character, since SDL's text field has a small fixed size that a longer text
    // would overrun and lose its end.
    for (const char32_t character : ToUtf32(text)) {
        SDL_Event event = BlankEvent(SDL_TEXTINPUT);
        SDL_strlcpy(event.text.text, ToUtf8(character).c_str(), sizeof event.text.text);
        SDL_PushEvent(&event);
    }
}

}  // namespace Korvane::Synthetic
