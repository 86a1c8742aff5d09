/*
 * Writes bytes as Base64 or hexadecimal and reads Base64 back. Both Base64 directions shift their
 * input through a 32-bit accumulator, where bitCount says how many low bits are still waiting.
 * Bits already used stay above those and are cut off by a mask or a narrowing cast.
 */
#include "core/base64.h"

#include "core/parse.h"

#include <cstdint>

namespace Korvane {
namespace {

constexpr std::string_view Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string ToBase64(std::string_view bytes) {
    std::string text;
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (const unsigned char byte : bytes) {
        bits = bits << 8 | byte;
        for (bitCount += 8; bitCount >= 6; bitCount -= 6) {
            text += Alphabet[bits >> (bitCount - 6) & 63];
        }
    }
    // Leftover bits are filled up with zeros on the right. The single byte 'A' (0x41) gives 16
    // from its top six bits and 01 shifted to 010000, again 16: "QQ==".
    if (bitCount > 0) text += Alphabet[bits << (6 - bitCount) & 63];
    while (text.size() % 4 != 0)
        text += '=';
    return text;
}

std::string FromBase64(std::string_view text) {
    std::string bytes;
    std::uint32_t bits = 0;
    int bitCount = 0;
    size_t symbols = 0;
    size_t padding = 0;
    for (const char symbol : text) {
        if (symbol == ' ' || symbol == '\t' || symbol == '\r' || symbol == '\n') continue;
        ++symbols;
        if (symbol == '=') {
            ++padding;
            continue;
        }
        const size_t value = Alphabet.find(symbol);
        // No symbol may follow a '=', so padding can stand only at the end.
        if (value == std::string_view::npos || padding > 0) throw ParseError("Bad Base64 symbol");
        bits = bits << 6 | static_cast<std::uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes += static_cast<char>(bits >> bitCount);
        }
    }
    // White space is not counted here, but '=' is.
    if (symbols % 4 != 0 || padding > 2) throw ParseError("Bad Base64 length");
    return bytes;
}

std::string ToHex(std::string_view bytes) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

}  // namespace Korvane
