// The keys that the game can ask about.
#pragma once

#include <optional>
#include <string_view>

namespace Korvane {

// Letters and digits are places on a US keyboard, so that they work under any layout. The keypad's
// Enter, plus and minus, and the right-hand modifiers, count as their twins.
// clang-format off
enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Enter, Escape, Backspace, Tab, Space, Minus, Plus,
    Left, Right, Up, Down, Home, End, PageUp, PageDown, Delete,
    Shift, Control, Alt,
    Count
};
// clang-format on

// The key called "Escape", "enter", "F4", "k" or "7", in any case.
std::optional<Key> KeyNamed(std::string_view name);

// Between keys and SDL's scan codes, for the input module's own use.
Key KeyOfScancode(int scancode);
int ScancodeOf(Key key);

}  // namespace Korvane
