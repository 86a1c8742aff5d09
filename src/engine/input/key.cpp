/*
 * Translates between keys and SDL's scan codes in both directions with one table of runs, and
 * finds keys by name. Both directions search the table from the top and stop at the first run that
 * fits, so its order decides which code a key with several gets. KeyNamed tries the names kept
 * here, then SDL's, whose answer goes through the same table.
 */
#include "engine/input/key.h"

#include <SDL.h>

#include <string>

namespace Korvane {
namespace {

// Keys that follow each other both here and among SDL's scan codes.
struct KeyRun {
    Key first;
    SDL_Scancode scancode;
    int length = 1;
};

// A key's own scan code comes before its twin's.
constexpr KeyRun KeyRuns[] = {
    {Key::A, SDL_SCANCODE_A, 26},        {Key::Digit1, SDL_SCANCODE_1, 10},
    {Key::F1, SDL_SCANCODE_F1, 12},      {Key::Enter, SDL_SCANCODE_RETURN},
    {Key::Enter, SDL_SCANCODE_KP_ENTER}, {Key::Escape, SDL_SCANCODE_ESCAPE},
    {Key::Escape, SDL_SCANCODE_AC_BACK}, {Key::Backspace, SDL_SCANCODE_BACKSPACE},
    {Key::Tab, SDL_SCANCODE_TAB},        {Key::Space, SDL_SCANCODE_SPACE},
    {Key::Minus, SDL_SCANCODE_MINUS},    {Key::Minus, SDL_SCANCODE_KP_MINUS},
    {Key::Plus, SDL_SCANCODE_EQUALS},    {Key::Plus, SDL_SCANCODE_KP_PLUS},
    {Key::Left, SDL_SCANCODE_LEFT},      {Key::Right, SDL_SCANCODE_RIGHT},
    {Key::Up, SDL_SCANCODE_UP},          {Key::Down, SDL_SCANCODE_DOWN},
    {Key::Home, SDL_SCANCODE_HOME},      {Key::End, SDL_SCANCODE_END},
    {Key::PageUp, SDL_SCANCODE_PAGEUP},  {Key::PageDown, SDL_SCANCODE_PAGEDOWN},
    {Key::Delete, SDL_SCANCODE_DELETE},  {Key::Shift, SDL_SCANCODE_LSHIFT},
    {Key::Shift, SDL_SCANCODE_RSHIFT},   {Key::Control, SDL_SCANCODE_LCTRL},
    {Key::Control, SDL_SCANCODE_RCTRL},  {Key::Alt, SDL_SCANCODE_LALT},
    {Key::Alt, SDL_SCANCODE_RALT},
};

// The names that SDL spells otherwise.
constexpr std::pair<const char*, Key> OwnNames[] = {
    {"Enter", Key::Enter}, {"Minus", Key::Minus},     {"Plus", Key::Plus}, {"+", Key::Plus},
    {"Shift", Key::Shift}, {"Control", Key::Control}, {"Alt", Key::Alt},   {"Esc", Key::Escape},
};

}  // namespace

std::optional<Key> KeyNamed(std::string_view name) {
    // A string_view need not end in a zero, which the SDL calls below require.
    const std::string terminated(name);
    for (const auto& [ownName, key] : OwnNames) {
        if (SDL_strcasecmp(ownName, terminated.c_str()) == 0) {
            return key;
        }
    }
    // For a name it does not know SDL returns the unknown code, 0, which lies before all the runs
    // and so becomes None.
    const Key key = KeyOfScancode(SDL_GetScancodeFromName(terminated.c_str()));
    return key == Key::None ? std::nullopt : std::optional(key);
}

Key KeyOfScancode(int scancode) {
    for (const KeyRun& run : KeyRuns) {
        // Scan code 6 is 2 past SDL_SCANCODE_A, which is 4, and so gives the key 2 past A: C.
        const int place = scancode - run.scancode;
        if (place >= 0 && place < run.length) {
            return static_cast<Key>(static_cast<int>(run.first) + place);
        }
    }
    return Key::None;
}

// Enter gives the Return key and not the keypad's, whose run comes later. None and Count fit no
// run and give the unknown code.
int ScancodeOf(Key key) {
    for (const KeyRun& run : KeyRuns) {
        const int place = static_cast<int>(key) - static_cast<int>(run.first);
        if (place >= 0 && place < run.length) {
            return run.scancode + place;
        }
    }
    return SDL_SCANCODE_UNKNOWN;
}

}  // namespace Korvane
