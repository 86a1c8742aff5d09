#include "protocol/joining.h"

#include "core/format.h"
#include "core/text.h"

namespace Korvane::Wire {

void Joiner::Add(std::string_view field) {
    if (!empty) text += separator;
    empty = false;
    const auto start = static_cast<std::ptrdiff_t>(text.size());
    // A text from a client or an old save may not be UTF-8, which the other clients must be sent.
    if (std::ranges::all_of(field, [](char c) { return (c & 0x80) == 0; })) {
        text += field;
    } else {
        text += RepairedUtf8(field);
    }
    std::replace_if(
        text.begin() + start, text.end(),
        [this](char c) { return c == separator || c == '\n' || c == '\r'; }, ' ');
}

void Joiner::Add(int64_t number) {
    Add(std::to_string(number));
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
