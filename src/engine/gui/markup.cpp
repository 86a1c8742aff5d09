/*
 * Walks a text from its front, taking off either one tag or one character at a time. The open tags
 * are kept in a small state object, and each character is stamped with the bold and colour in
 * force when it is reached. Stripping tags uses the same walk, so it drops just the tags that
 * ReadCharacters obeys.
 */
#include "engine/gui/markup.h"

#include "core/text.h"

namespace Korvane::Gui {
namespace {

bool SkipPrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

// Takes "<color=#RRGGBB>" or "<color=#RRGGBBAA>" off the front of `text`.
std::optional<Color32> SkipColorTag(std::string_view& text) {
    // Works on a copy, so a malformed tag leaves `text` whole and is read as characters.
    std::string_view rest = text;
    if (!SkipPrefix(rest, "<color=#")) return std::nullopt;
    const std::size_t end = rest.find('>');
    const std::optional<Color> color = ParseHexColor(rest.substr(0, end));
    if (!color || end == std::string_view::npos) return std::nullopt;
    text = rest.substr(end + 1);
    return ToColor32(*color);
}

// Bold is counted, so of two nested bold tags the first closing leaves the text bold. Colours
// stack, so closing one brings back the one around it. A closing tag with nothing open is ordinary
// text.
struct OpenTags {
    int bold = 0;
    std::vector<Color32> colors;

    // False when `text` does not start with a tag.
    bool SkipTag(std::string_view& text) {
        if (SkipPrefix(text, "<b>")) {
            ++bold;
        } else if (bold > 0 && SkipPrefix(text, "</b>")) {
            --bold;
        } else if (!colors.empty() && SkipPrefix(text, "</color>")) {
            colors.pop_back();
        } else if (const auto color = SkipColorTag(text)) {
            colors.push_back(*color);
        } else {
            return false;
        }
        return true;
    }
};

}  // namespace

std::vector<StyledCharacter> ReadCharacters(std::string_view text, bool bold, bool rich) {
    std::vector<StyledCharacter> characters;
    characters.reserve(text.size());
    OpenTags tags;
    for (std::string_view rest = text; !rest.empty();) {
        if (rich && rest.front() == '<' && tags.SkipTag(rest)) continue;
        StyledCharacter character{PopCharacter(rest), bold || tags.bold > 0, {}};
        if (!tags.colors.empty()) character.color = tags.colors.back();
        characters.push_back(character);
    }
    return characters;
}

std::string WithoutTags(std::string_view text) {
    std::string plain;
    for (const StyledCharacter& character : ReadCharacters(text, false, true)) {
        plain += ToUtf8(character.code);
    }
    return plain;
}

}  // namespace Korvane::Gui
