#include "protocol/joining.h"

#include "core/format.h"
#include "core/text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace Korvane::Wire {
namespace {

constexpr std::uint64_t EveryByte = 0x0101010101010101ull;
constexpr std::uint64_t HighBits = 0x8080808080808080ull;

// Whether one of the eight bytes of `word` is `byte`.
bool HasByte(std::uint64_t word, char byte) {
    const std::uint64_t zeroWhereEqual = word ^ (EveryByte * static_cast<unsigned char>(byte));
    return ((zeroWhereEqual - EveryByte) & ~zeroWhereEqual & HighBits) != 0;
}

// Whether the field can go as it stands: no separator, no line break and nothing beyond ASCII.
// Most fields are numbers and ids, and a line is joined into a block whole, so it is read eight
// bytes at a time.
bool IsPlain(std::string_view field, char separator) {
    std::size_t index = 0;
    for (; index + sizeof(std::uint64_t) <= field.size(); index += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, field.data() + index, sizeof word);
        if ((word & HighBits) != 0 || HasByte(word, separator) || HasByte(word, '\n') ||
            HasByte(word, '\r')) {
            return false;
        }
    }
    for (; index < field.size(); ++index) {
        const char c = field[index];
        if ((c & 0x80) != 0 || c == separator || c == '\n' || c == '\r') return false;
    }
    return true;
}

}  // namespace

void Joiner::Add(std::string_view field) {
    if (!empty) text += separator;
    empty = false;
    if (IsPlain(field, separator)) {
        text += field;
        return;
    }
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
    // Digits and a sign are plain beside every separator but those.
    if (separator == '-' || (separator >= '0' && separator <= '9')) {
        return Add(std::string_view(digits, end));
    }
    if (!empty) text += separator;
    empty = false;
    text.append(digits, static_cast<std::size_t>(end - digits));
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
