#include "protocol/joining.h"

#include "core/format.h"
#include "core/text.h"

#include <algorithm>
#include <charconv>

namespace Korvane::Wire {

void Joiner::Add(std::string_view field) {
    if (!empty) text += separator;
    empty = false;
    const std::size_t start = text.size();
    text += field;
    bool ascii = true;
    for (std::size_t index = start; index < text.size(); ++index) {
        char& c = text[index];
        ascii = ascii && (c & 0x80) == 0;
        if (c == separator || c == '\n' || c == '\r') c = ' ';
    }
    // A text from a client or an old save may not be UTF-8, which the other clients must be sent.
    if (ascii) return;
    text.resize(start);
    text += RepairedUtf8(field);
    std::replace_if(
        text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
        [this](char c) { return c == separator || c == '\n' || c == '\r'; }, ' ');
}

void Joiner::Add(int64_t number) {
    char digits[24];  // without the allocation of std::to_string
    const char* end = std::to_chars(digits, std::end(digits), number).ptr;
    Add(std::string_view(digits, end));
}

void Joiner::Add(float number) {
    Add(ToText(number));
}

void Joiner::Add(double number) {
    Add(ToText(number));
}

void Joiner::Add(Decimal number) {
    constexpr std::string_view Longest = "0.######";
    Add(ToText(number.value, Longest.substr(0, number.places == 0 ? 1 : 2 + number.places)));
}

std::string_view OrDash(std::string_view text) {
    return text.empty() ? "-" : text;
}

std::string Escape(std::string_view text) {
    return Replace(text, "\n", "\\n");
}

std::string Prose(std::string_view text) {
    return Replace(text, ";", ",");
}

}  // namespace Korvane::Wire
