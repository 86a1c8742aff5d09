/*
 * Characters are taken one at a time from the front of a view by PopCharacter, which shortens that
 * view, so the loops here run until it is empty; Append turns characters back into UTF-8.
 * Functions that only cut return views, and those that change text build new strings. Trimming,
 * splitting and replacing search the bytes directly, because in valid UTF-8 an ASCII byte is never
 * part of a longer character. The hashes walk UTF-16 units instead, through ForEachUtf16Unit.
 */
#include "core/text.h"

#include <utf8.h>

#include <algorithm>
#include <clocale>
#include <cwctype>
#include <iterator>
#include <utility>

namespace Korvane {
namespace {

constexpr std::string_view WhiteSpace = " \t\r\n\v\f";
constexpr char32_t ReplacementCharacter = 0xFFFD;

// Unicode's own tables, whatever language the user has chosen.
locale_t Unicode() {
    // Made once, on the first call, and never freed, so the handle stays good for the life of the
    // program.
    static const locale_t locale = [] {
        const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
        return unicode ? unicode : newlocale(LC_CTYPE_MASK, "C", nullptr);
    }();
    return locale;
}

void Append(std::string& text, char32_t character) {
    // The unchecked append writes whatever it is given, so surrogates and values above 0x10FFFF
    // are replaced here to keep the result valid UTF-8.
    const bool valid = character <= 0x10FFFF && (character < 0xD800 || character > 0xDFFF);
    utf8::unchecked::append(valid ? character : ReplacementCharacter, std::back_inserter(text));
}

// Each character becomes exactly one other, so a letter whose upper case is two letters cannot
// grow. The number of bytes may still change.
std::string MapCharacters(std::string_view text, char32_t (*change)(char32_t)) {
    std::string changed;
    while (!text.empty())
        Append(changed, change(PopCharacter(text)));
    return changed;
}

template <class Visit>
void ForEachUtf16Unit(std::string_view text, Visit visit) {
    while (!text.empty()) {
        const char32_t character = PopCharacter(text);
        if (character <= 0xFFFF) {
            visit(static_cast<char16_t>(character));
            continue;
        }
        // Characters above 0xFFFF become a surrogate pair. U+1F600 has the offset 0xF600, whose
        // top bits 0x3D give 0xD83D and whose low ten bits 0x200 give 0xDE00.
        const char32_t offset = character - 0x10000;
        visit(static_cast<char16_t>(0xD800 + (offset >> 10)));
        visit(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    }
}

}  // namespace

char32_t PopCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    if (lead < 0x80) {
        text.remove_prefix(1);
        return lead;
    }
    // Only a guess from the lead byte: a stray continuation byte also gets 2, and a character cut
    // off by the end of the text gives a short sequence. The check below rejects both.
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    const std::string_view sequence = text.substr(0, length);
    const bool valid = utf8::is_valid(sequence.begin(), sequence.end());
    // A bad sequence loses one byte only, so that a good character after it is not swallowed: E2
    // 82 41 gives U+FFFD twice, then A.
    text.remove_prefix(valid ? sequence.size() : 1);
    return valid ? utf8::unchecked::peek_next(sequence.begin()) : ReplacementCharacter;
}

std::u32string ToUtf32(std::string_view text) {
    std::u32string characters;
    while (!text.empty())
        characters += PopCharacter(text);
    return characters;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    ForEachUtf16Unit(text, [&](char16_t unit) { units += unit; });
    return units;
}

std::string ToUtf8(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters)
        Append(text, character);
    return text;
}

std::string ToUtf8(char32_t character) {
    return ToUtf8(std::u32string_view(&character, 1));
}

bool IsUtf8(std::string_view text) {
    return utf8::is_valid(text.begin(), text.end());
}

std::string RepairedUtf8(std::string_view text) {
    if (IsUtf8(text)) return std::string(text);
    std::string repaired;
    while (!text.empty())
        Append(repaired, PopCharacter(text));
    return repaired;
}

int TextLength(std::string_view text) {
    int length = 0;
    for (; !text.empty(); ++length)
        PopCharacter(text);
    return length;
}

std::string_view Skip(std::string_view text, int count) {
    // A count of zero or less leaves the text whole.
    for (; count > 0 && !text.empty(); --count)
        PopCharacter(text);
    return text;
}

std::string_view Left(std::string_view text, int count) {
    // Measured by what Skip leaves, so the two cut at the same byte. Of the four bytes of "né!",
    // Skip by 2 leaves one and Left keeps three.
    return text.substr(0, text.size() - Skip(text, count).size());
}

bool IsLetter(char32_t character) {
    return iswalpha_l(character, Unicode());
}
bool IsSpace(char32_t character) {
    return iswspace_l(character, Unicode());
}
bool IsControl(char32_t character) {
    return iswcntrl_l(character, Unicode());
}
char32_t ToUpper(char32_t character) {
    return towupper_l(character, Unicode());
}
char32_t ToLower(char32_t character) {
    return towlower_l(character, Unicode());
}
std::string ToUpper(std::string_view text) {
    // The parameter type of MapCharacters selects the overload for a single character.
    return MapCharacters(text, ToUpper);
}
std::string ToLower(std::string_view text) {
    return MapCharacters(text, ToLower);
}

std::string Capitalized(std::string_view text) {
    return ToUpper(Left(text, 1)).append(Skip(text, 1));
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Invalid bytes become U+FFFD on both sides, so two different ones compare equal.
    return ToLower(a) == ToLower(b);
}

std::string_view TrimStart(std::string_view text) {
    // Text that is all white space finds npos, and substr throws beyond the end, hence the limit.
    return text.substr(std::min(text.find_first_not_of(WhiteSpace), text.size()));
}

std::string_view TrimEnd(std::string_view text) {
    // When nothing is found, npos + 1 wraps to 0 and the view is empty.
    return text.substr(0, text.find_last_not_of(WhiteSpace) + 1);
}

std::string_view Trim(std::string_view text) {
    return TrimEnd(TrimStart(text));
}

std::string CollapseSpaces(std::string_view text) {
    std::string collapsed;
    bool spaceAfter = false;  // what has been kept
    while (!text.empty()) {
        const char32_t character = PopCharacter(text);
        if (IsSpace(character)) {
            // A space is only noted here and written before the next visible character, so none
            // can end the result; while nothing has been kept, it is forgotten.
            spaceAfter = !collapsed.empty();
            continue;
        }
        if (std::exchange(spaceAfter, false)) collapsed += ' ';
        collapsed += ToUtf8(character);
    }
    return collapsed;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string replaced;
    // An empty `from` would be found at the start forever, so it leaves the text as it is. The
    // search goes on behind each match, so a `from` within `to` is not replaced again.
    while (!from.empty()) {
        const size_t found = text.find(from);
        if (found == std::string_view::npos) break;
        replaced.append(text.substr(0, found)).append(to);
        text.remove_prefix(found + from.size());
    }
    return replaced.append(text);
}

std::vector<std::string_view> Split(std::string_view text, char separator, int maxFields) {
    std::vector<std::string_view> fields;
    fields.reserve(std::ranges::count(text, separator) + 1);
    // The default of 0 never matches, which means no limit. With 2, "a,b,c" gives "a" and "b,c".
    while (std::ssize(fields) + 1 != maxFields) {
        const size_t found = text.find(separator);
        if (found == std::string_view::npos) break;
        fields.push_back(text.substr(0, found));
        text.remove_prefix(found + 1);
    }
    fields.push_back(text);
    return fields;
}

std::vector<std::string_view> SplitNonEmpty(std::string_view text, char separator) {
    auto fields = Split(text, separator);
    std::erase(fields, std::string_view());
    return fields;
}

std::uint32_t PolynomialHash(std::string_view text, std::uint32_t seed, std::uint32_t multiplier) {
    ForEachUtf16Unit(text, [&](char16_t unit) { seed = seed * multiplier + unit; });
    return seed;
}

std::uint32_t Fnv1a(std::string_view text, std::uint32_t seed) {
    constexpr std::uint32_t prime = 16777619;
    // For ASCII text a unit equals its byte, so the result is that of the usual FNV-1a over bytes.
    ForEachUtf16Unit(text, [&](char16_t unit) { seed = (seed ^ unit) * prime; });
    return seed;
}

}  // namespace Korvane
