// Breaks a text into lines and places its glyphs, from the font's measures alone. Private to the
// GUI module.
#pragma once

#include "core/vector.h"
#include "engine/gui/markup.h"

#include <cstdint>

namespace Korvane::Gui {

// Everything but the text that a layout depends on.
struct TextFormat {
    static constexpr int32_t NoWrap = INT32_MAX;

    int32_t wrapWidth = NoWrap;
    uint8_t alignment = 0;  // of the lines among each other: 0 left, 1 centre, 2 right
    bool bold : 1 = false;
    bool rich : 1 = false;
    uint16_t size = 0;

    bool operator==(const TextFormat&) const = default;
};

struct PlacedGlyph {
    StyledCharacter character;
    unsigned index = 0;
    bool fallback = false;  // the index is the fallback face's
    float advance = 0;
    Vec2 pen{0};  // on the baseline, from the top left of the text
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    Vec2 size{0};  // in whole pixels
};

TextLayout LayOut(std::string_view text, const TextFormat& format);

}  // namespace Korvane::Gui
