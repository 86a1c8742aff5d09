// Reads a text into characters with their looks, obeying <b> and <color> if asked. Anything else
// in angle brackets is ordinary text. Private to the GUI module.
#pragma once

#include "core/color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane::Gui {

struct StyledCharacter {
    char32_t code = 0;
    bool bold = false;
    std::optional<Color32> color;
};

// Bytes that are not UTF-8 become the replacement character.
std::vector<StyledCharacter> ReadCharacters(std::string_view text, bool bold, bool rich);

std::string WithoutTags(std::string_view text);

}  // namespace Korvane::Gui
