#include "engine/gui/text_layout.h"

#include "engine/gui/font.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>

namespace Korvane::Gui {
namespace {

using Glyphs = std::span<PlacedGlyph>;

bool IsBlank(const PlacedGlyph& glyph) {
    return glyph.character.code == U' ';
}

bool IsLineFeed(const PlacedGlyph& glyph) {
    return glyph.character.code == U'\n';
}

// The glyphs of the text with their advances, kerning included, but not yet placed.
std::vector<PlacedGlyph> Shape(std::string_view text, const TextFormat& format) {
    std::vector<PlacedGlyph> glyphs;
    glyphs.reserve(text.size());
    for (StyledCharacter character : ReadCharacters(text, format.bold, format.rich)) {
        if (character.code == U'\t') character.code = U' ';
        if (character.code < U' ' && character.code != U'\n') continue;
        Font& font = Font::Face(character.bold);
        const Font::Glyph glyph = font.GlyphOf(character.code);
        if (!glyphs.empty() && glyphs.back().character.bold == character.bold) {
            const Font::Glyph before{glyphs.back().index, 0, glyphs.back().fallback};
            glyphs.back().advance += font.Kerning(before, glyph) * format.size;
        }
        glyphs.push_back({character, glyph.index, glyph.fallback, glyph.advance * format.size});
    }
    return glyphs;
}

// A hyphen within a word ends a line; a minus sign before a number does not.
bool MayBreakBefore(Glyphs glyphs, std::size_t place) {
    if (place == 0 || IsBlank(glyphs[place])) return false;
    const bool afterHyphen =
        place >= 2 && glyphs[place - 1].character.code == U'-' && !IsBlank(glyphs[place - 2]);
    return afterHyphen || IsBlank(glyphs[place - 1]);
}

// A mark that belongs to the end of the word before it.
bool ClosesAWord(const PlacedGlyph& glyph) {
    return std::u32string_view(U",.;:!?)]%»…").find(glyph.character.code) !=
           std::u32string_view::npos;
}

// How many of a paragraph's glyphs go on its first line: at least one, if there is one.
std::size_t FirstLineLength(Glyphs paragraph, float wrapWidth) {
    std::size_t lastBreak = 0;
    float width = 0;
    for (std::size_t place = 0; place < paragraph.size(); ++place) {
        if (MayBreakBefore(paragraph, place)) lastBreak = place;
        width += paragraph[place].advance;
        if (width > wrapWidth && place > 0 && !IsBlank(paragraph[place])) {
            if (lastBreak > 0) return lastBreak;
            // A word too long for the line is cut, but a line never starts with its comma.
            while (place < paragraph.size() && ClosesAWord(paragraph[place]))
                ++place;
            // The blanks after it end this line, where they are dropped.
            while (place < paragraph.size() && IsBlank(paragraph[place]))
                ++place;
            return place;
        }
    }
    return paragraph.size();
}

void WrapParagraph(Glyphs paragraph, float wrapWidth, std::vector<Glyphs>& lines) {
    do {
        Glyphs line = paragraph.first(FirstLineLength(paragraph, wrapWidth));
        paragraph = paragraph.subspan(line.size());
        while (!paragraph.empty() && !line.empty() && IsBlank(line.back())) {
            line = line.first(line.size() - 1);
        }
        lines.push_back(line);
    } while (!paragraph.empty());
}

std::vector<Glyphs> BreakIntoLines(Glyphs glyphs, float wrapWidth) {
    std::vector<Glyphs> lines;
    for (auto start = glyphs.begin();;) {
        const auto end = std::find_if(start, glyphs.end(), IsLineFeed);
        WrapParagraph({start, end}, wrapWidth, lines);
        if (end == glyphs.end()) return lines;
        start = end + 1;
    }
}

float WidthOf(Glyphs line) {
    float width = 0;
    for (const PlacedGlyph& glyph : line)
        width += glyph.advance;
    return std::ceil(width);
}

}  // namespace

TextLayout LayOut(std::string_view text, const TextFormat& format) {
    TextLayout layout{Shape(text, format)};
    const std::vector<Glyphs> lines =
        BreakIntoLines(layout.glyphs, static_cast<float>(format.wrapWidth));
    for (const Glyphs line : lines)
        layout.size.x = std::max(layout.size.x, WidthOf(line));

    const Font& font = Font::Face(false);
    const float ascent = std::round(font.Ascent() * format.size);
    for (const Glyphs line : lines) {
        float x = std::floor((layout.size.x - WidthOf(line)) * format.alignment / 2);
        for (PlacedGlyph& glyph : line) {
            glyph.pen = {x, layout.size.y + ascent};
            x += glyph.advance;
        }
        layout.size.y += std::round(font.LineHeight() * format.size);
    }
    std::erase_if(layout.glyphs,
                  [](const PlacedGlyph& glyph) { return IsBlank(glyph) || IsLineFeed(glyph); });
    return layout;
}

}  // namespace Korvane::Gui
