// The list of credits, from assets/credits.txt.
#pragma once

#include "core/rect.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane::SignIn {

// A heading and up to four lines; any but the heading may be empty.
using Credit = std::array<std::string, 5>;

// A credit to a line, its fields separated by "|". Lines that begin with "#" are comments.
std::vector<Credit> ParseCredits(std::string_view text);

class CreditsPanel {
public:
    void Rewind() { credScroll = 0; }
    // True when the player closes it.
    bool Draw(const Rect& panel);

private:
    void DrawList(const Rect& view);

    std::optional<std::vector<Credit>> credRows;
    float credScroll = 0;
    float credH = 0;  // the list's height when it was last drawn
};

}  // namespace Korvane::SignIn
