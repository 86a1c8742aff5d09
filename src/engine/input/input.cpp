/*
 * Turns SDL's event queue into a snapshot of the controls and an ordered list of events for each
 * frame. BeginFrame settles the on-screen keyboard, clears what belonged to the last frame, then
 * gives Take the event held back earlier, if there is one, and after it the queue. Take passes an
 * event to the handler for its kind; when that returns false the intake stops and the event opens
 * the next frame, so the order is kept. EditLine later uses up the typed characters and leaves the
 * mark that Typing and the on-screen keyboard go by.
 */
#include "engine/input/input.h"

#include "core/text.h"
#include "engine/input/pointer_tracker.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"

#include <SDL.h>

#include <bitset>
#include <optional>
#include <utility>
#include <vector>

namespace Korvane::Input {
namespace {

// Stands for Backspace among the typed characters.
constexpr char32_t Erase = U'\b';

// The state of a set of keys or buttons.
template <typename Name>
struct Switches {
    using Bits = std::bitset<static_cast<std::size_t>(Name::Count)>;

    // A press and its release within one frame leave `held` false but `pressed` and `released`
    // both true.
    Bits held;
    Bits pressed;
    Bits released;

    static std::size_t Bit(Name name) { return static_cast<std::size_t>(name); }

    void BeginFrame() {
        pressed.reset();
        released.reset();
    }

    void Change(Name name, bool down) {
        held[Bit(name)] = down;
        (down ? pressed : released)[Bit(name)] = true;
    }
};

struct InputState {
    Switches<Key> keys;
    Switches<MouseButton> buttons;
    Vec2 mousePosition{0};
    bool mousePresent = false;
    float notches = 0;
    std::u32string typed;
    bool editedThisFrame = false;
    bool editedLastFrame = false;
    bool closeRequested = false;
    Uint64 fetchedAtMs = 0;
    std::optional<SDL_Event> postponed;
};

InputState input;
// `pointers` keeps a reference to this list, so it is emptied in place.
std::vector<InputEvent> events;
PointerTracker pointers(events);

// From a share of the window, measured from its top left corner, to screen pixels with y up.
Vec2 OnScreen(Vec2 share) {
    // A share of (0.25, 0.25) on an 800 by 600 screen becomes (200, 450).
    return Vec2(share.x, 1 - share.y) * Vec2(Screen::Width(), Screen::Height());
}

// SDL gives the mouse in window points, which need not be screen pixels, hence the way through a
// share. With 600 points on 600 pixels, y = 0 becomes 599.5; without the half it would be 600,
// just off the screen.
void MoveMouse(int x, int y) {
    // The middle of the pixel, so that turning y over keeps the pointer within it.
    const Vec2 position = OnScreen((Vec2(x, y) + 0.5f) / Window::SizeInPoints());
    input.mousePosition = position;
    input.mousePresent = true;
    pointers.Move(Pointer::MouseId, position);
}

std::optional<MouseButton> ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        default: return std::nullopt;
    }
}

bool TakeButton(const SDL_MouseButtonEvent& event) {
    const std::optional<MouseButton> button = ButtonOf(event.button);
    if (!button) {
        // Counts as taken: false would hold up the queue behind a button that has no name here.
        return true;
    }
    MoveMouse(event.x, event.y);
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (button == MouseButton::Left) {
        if (!down) {
            pointers.Release(Pointer::MouseId, input.mousePosition);
        } else if (!pointers.Press(Pointer::MouseId, input.mousePosition)) {
            // Leaves before Change, so the button does not show as pressed until the press is
            // taken again. For press, release, press in one frame, this is where the third event
            // ends.
            return false;
        }
    }
    input.buttons.Change(*button, down);
    return true;
}

void TakeWheel(const SDL_MouseWheelEvent& event) {
    input.notches += event.preciseY;
    events.push_back({.type = InputEvent::Type::Wheel,
                      .position = input.mousePosition,
                      .notches = event.preciseY});
}

bool TakeFinger(const SDL_TouchFingerEvent& event) {
    // Keeps the low 31 bits of SDL's 64-bit id, so the result is never negative and cannot clash
    // with MouseId, which is -1.
    const int id = static_cast<int>(event.fingerId & SDL_MAX_SINT32);
    const Vec2 position = OnScreen({event.x, event.y});
    if (event.type == SDL_FINGERDOWN) {
        return pointers.Press(id, position);
    }
    if (event.type == SDL_FINGERUP) {
        pointers.Release(id, position);
    } else {
        pointers.Move(id, position);
    }
    return true;
}

void TakeText(std::string_view text) {
    for (const char32_t character : ToUtf32(text)) {
        if (!IsControl(character)) input.typed += character;
    }
}

void Paste() {
    char* clipboard = SDL_GetClipboardText();
    TakeText(clipboard);
    SDL_free(clipboard);
}

bool TakeKey(const SDL_KeyboardEvent& event) {
    const Key key = KeyOfScancode(event.keysym.scancode);
    const bool down = event.type == SDL_KEYDOWN;
    if (key == Key::None) {
        return true;
    }
    // Auto-repeat leaves the switches alone but still reaches the lines below, so holding
    // Backspace goes on erasing.
    if (event.repeat == 0) {
        if (down && Pressed(key)) {
            return false;
        }
        input.keys.Change(key, down);
    }
    if (!down) {
        return true;
    }
    events.push_back({.type = InputEvent::Type::Key, .position = input.mousePosition, .key = key});
    if (key == Key::Backspace) {
        // Queued among the letters, because its place matters: a, Backspace, b must give b.
        input.typed += Erase;
    } else if (key == Key::V && Held(Key::Control) && Typing()) {
        Paste();
    }
    return true;
}

// False when the event belongs to the next frame.
bool Take(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return TakeButton(event.button);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return TakeFinger(event.tfinger);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return TakeKey(event.key);
        case SDL_MOUSEMOTION: MoveMouse(event.motion.x, event.motion.y); break;
        case SDL_MOUSEWHEEL: TakeWheel(event.wheel); break;
        case SDL_TEXTINPUT: TakeText(event.text.text); break;
        case SDL_WINDOWEVENT:
            // Leaving the window clears the flag and other window events keep it. MoveMouse sets
            // it again.
            input.mousePresent &= event.window.event != SDL_WINDOWEVENT_LEAVE;
            break;
        case SDL_QUIT: input.closeRequested = true; break;
        default: break;
    }
    return true;
}

void ShowScreenKeyboardWhileTyping() {
    // Acts only when the focus was gained or lost between the two frames, so passing it from one
    // line to another leaves the keyboard up.
    if (input.editedThisFrame == input.editedLastFrame || !SDL_HasScreenKeyboardSupport()) {
        return;
    }
    if (input.editedThisFrame) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

void ForgetLastFrame() {
    const Uint64 nowMs = SDL_GetTicks64();
    // The time between two fetches: 5000 ms and then 5016 ms give 0.016 seconds.
    pointers.BeginFrame(static_cast<float>(nowMs - std::exchange(input.fetchedAtMs, nowMs)) / 1000);
    events.clear();
    input.keys.BeginFrame();
    input.buttons.BeginFrame();
    input.notches = 0;
    input.typed.clear();
    input.editedLastFrame = std::exchange(input.editedThisFrame, false);
}

}  // namespace

std::span<const Pointer> Pointers() {
    return pointers.All();
}

std::span<const Pointer> Touches() {
    // Relies on the tracker keeping the mouse at the front of its list.
    const std::span<const Pointer> all = pointers.All();
    return all.subspan(!all.empty() && all.front().id == Pointer::MouseId ? 1 : 0);
}

bool MousePresent() {
    return input.mousePresent;
}

Vec2 MousePosition() {
    return input.mousePosition;
}

bool Held(MouseButton button) {
    return input.buttons.held[input.buttons.Bit(button)];
}

bool Pressed(MouseButton button) {
    return input.buttons.pressed[input.buttons.Bit(button)];
}

bool Released(MouseButton button) {
    return input.buttons.released[input.buttons.Bit(button)];
}

float Wheel() {
    return input.notches * WheelPerNotch;
}

bool Held(Key key) {
    return input.keys.held[input.keys.Bit(key)];
}

bool Pressed(Key key) {
    return input.keys.pressed[input.keys.Bit(key)];
}

bool Released(Key key) {
    return input.keys.released[input.keys.Bit(key)];
}

bool EditLine(std::string& line, int maxCharacters, std::string_view refused) {
    // Set even when nothing was typed, since it marks the focus and not a change.
    input.editedThisFrame = true;
    if (input.typed.empty()) {
        return false;
    }
    const std::u32string refusedCharacters = ToUtf32(refused);
    std::u32string edited = ToUtf32(line);
    // Works on whole code points, so Backspace takes off one character however many bytes it has.
    // With "ab", a limit of 2 and c, Backspace, d typed, c is dropped, b erased and d added: "ad".
    for (const char32_t character : std::exchange(input.typed, {})) {
        const bool allowed = refusedCharacters.find(character) == std::u32string::npos;
        if (character == Erase) {
            // Without the test for empty, size() - 1 would wrap round to a huge length.
            edited.resize(edited.empty() ? 0 : edited.size() - 1);
        } else if (allowed && std::ssize(edited) < maxCharacters) {
            edited += character;
        }
    }
    const std::string before = std::exchange(line, ToUtf8(edited));
    return line != before;
}

// Last frame's mark counts too, because during BeginFrame no line has yet had the chance to call
// EditLine.
bool Typing() {
    return input.editedThisFrame || input.editedLastFrame;
}

void BeginFrame() {
    // Must come before ForgetLastFrame, which shifts the two marks that it compares.
    ShowScreenKeyboardWhileTyping();
    ForgetLastFrame();
    if (input.postponed && !Take(*input.postponed)) {
        return;
    }
    input.postponed.reset();
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
        if (!Take(event)) {
            input.postponed = event;
            return;
        }
    }
}

std::span<const InputEvent> Events() {
    return events;
}

bool CloseRequested() {
    return input.closeRequested;
}

// Also drops a postponed event and a request to close, which BeginFrame does not clear.
void Reset() {
    input = {};
    events.clear();
    pointers.Clear();
}

}  // namespace Korvane::Input
