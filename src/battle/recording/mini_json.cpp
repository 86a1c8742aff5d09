/*
 * Parses JSON text by recursive descent and gives access to the values it yields. `Value` looks at
 * the next token and calls the reader for that kind, which calls `Value` again for what a list or
 * object holds. Each step takes what it has read off the front of `rest`, while `text` stays whole
 * for error positions. A lookup that finds nothing returns a shared empty value, so lookups can be
 * chained without checks.
 */
#include "battle/recording/mini_json.h"

#include "core/format.h"
#include "core/maths.h"
#include "core/parse.h"
#include "core/text.h"

#include <charconv>

namespace Korvane::Battle::Director {
namespace {

// Bounds the recursion, and with it the stack. A number inside 64 lists is read, inside 65 it
// fails.
constexpr int MaxDepth = 64;
constexpr std::string_view ByteOrderMark = "\uFEFF";

// Lives as long as the program, since `operator[]` hands out references to it.
const JsonValue None;

class Reader {
public:
    explicit Reader(std::string_view whole) : text(whole), rest(whole) {}

    JsonValue Document() {
        JsonValue value = Value(0);
        Ws();
        if (!rest.empty()) Fail("json: trailing data at ");
        return value;
    }

    std::vector<JsonValue> Documents() {
        std::vector<JsonValue> values;
        // Each call to `Value` takes at least one character or throws, so the loop ends.
        for (Ws(); !rest.empty(); Ws())
            values.push_back(Value(0));
        return values;
    }

private:
    [[noreturn]] void Fail(std::string_view message) const {
        // What has been taken off `rest` gives the position: at the `x` in `["é"x` that is 5 bytes
        // but 4 UTF-16 units.
        const size_t position = ToUtf16(text.substr(0, text.size() - rest.size())).size();
        throw ParseError(Format("{0}{1}", message, position));
    }

    void RequireMore(size_t count = 1) const {
        if (rest.size() < count) throw ParseError("json: unexpected end");
    }

    bool Take(std::string_view token) {
        if (!rest.starts_with(token)) return false;
        rest.remove_prefix(token.size());
        return true;
    }

    void Ws() {
        do {
            // On nothing but blanks the search returns `npos`, which `Min` cuts to the length
            // left.
            rest.remove_prefix(Min(rest.find_first_not_of(" \n\r\t"), rest.size()));
        } while (Take(ByteOrderMark));
    }

    bool TakeAfterBlanks(std::string_view token) {
        Ws();
        RequireMore();
        return Take(token);
    }

    JsonValue Value(int depth) {
        if (depth > MaxDepth) Fail("json: nested too deeply at ");
        // This call skips the blanks and makes sure that a character follows; the plain `Take`
        // calls below rely on it.
        if (TakeAfterBlanks("[")) return JsonValue(Elements(depth + 1));
        if (Take("{")) return JsonValue(Members(depth + 1));
        if (Take("\"")) return JsonValue(Str());
        if (Take("true")) return JsonValue(true);
        if (Take("false")) return JsonValue(false);
        if (Take("null")) return {};
        return JsonValue(Number());
    }

    double Number() {
        const std::string_view run = rest.substr(0, rest.find_first_not_of("+-0123456789.eE"));
        if (run.empty()) Fail(Format("json: unexpected '{0}' at ", Left(rest, 1)));
        rest.remove_prefix(run.size());
        return ParseDouble(run);
    }

    JsonValue::List Elements(int depth) {
        JsonValue::List elements;
        if (TakeAfterBlanks("]")) return elements;
        do {
            // After a comma another value must follow, so `[1,]` fails at the bracket.
            elements.push_back(Value(depth));
        } while (TakeAfterBlanks(","));
        if (!Take("]")) Fail("json: ',' or ']' expected at ");
        return elements;
    }

    JsonValue::Members Members(int depth) {
        JsonValue::Members members;
        if (TakeAfterBlanks("}")) return members;
        do {
            if (!TakeAfterBlanks("\"")) Fail("json: string expected at ");
            std::string key = Str();
            if (!TakeAfterBlanks(":")) Fail("json: ':' expected at ");
            members.emplace_back(std::move(key), Value(depth));
        } while (TakeAfterBlanks(","));
        if (!Take("}")) Fail("json: ',' or '}' expected at ");
        return members;
    }

    // From just after the opening quote.
    std::string Str() {
        std::string string;
        while (!Take("\"")) {
            RequireMore();
            // An escaped quote is taken by `Escaped` and so does not end the string.
            string += ToUtf8(Take("\\") ? Escaped() : PopCharacter(rest));
        }
        return string;
    }

    char32_t Escaped() {
        RequireMore();
        switch (const char32_t letter = PopCharacter(rest)) {
            case 'b': return '\b';
            case 'f': return '\f';
            case 'n': return '\n';
            case 'r': return '\r';
            case 't': return '\t';
            case 'u': return WithLowSurrogate(HexUnit());
            default: return letter;
        }
    }

    char32_t HexUnit() {
        constexpr int digits = 4;
        RequireMore(digits);
        std::uint16_t unit = 0;
        const char* end = rest.data() + digits;
        // The conversion stops at the first character that is no hex digit, so stopping short of
        // `end` means a bad one.
        if (std::from_chars(rest.data(), end, unit, 16).ptr != end) Fail("json: bad escape at ");
        rest.remove_prefix(digits);
        return unit;
    }

    // Joins two escapes into one character: in hex, D83D and DE00 give 10000 + F400 + 200 = 1F600.
    // If the second is no low surrogate, `rest` goes back to before it and it is read as an escape
    // of its own.
    char32_t WithLowSurrogate(char32_t high) {
        const std::string_view before = rest;
        if (high < 0xD800 || high > 0xDBFF || !Take("\\u")) return high;
        const char32_t low = HexUnit();
        if (low >= 0xDC00 && low <= 0xDFFF)
            return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
        rest = before;
        return high;
    }

    std::string_view text;
    std::string_view rest;
};

}  // namespace

int JsonValue::Int(int fallback) const {
    return TruncToInt(Num(fallback));
}

std::string_view JsonValue::Str() const {
    return IsText() ? std::string_view(std::get<std::string>(content)) : std::string_view();
}

std::span<const JsonValue> JsonValue::Items() const {
    return IsList() ? std::span(std::get<List>(content)) : std::span<const JsonValue>();
}

const JsonValue* JsonValue::Find(std::string_view key) const {
    const JsonValue* found = nullptr;
    if (!IsObject()) return found;
    for (const auto& [name, value] : std::get<Members>(content)) {
        // No early exit, as the last match must win.
        if (name == key) found = &value;
    }
    return found;
}

const JsonValue& JsonValue::operator[](int index) const {
    return HasIndex(Items(), index) ? Items()[index] : None;
}

const JsonValue& JsonValue::operator[](std::string_view key) const {
    const JsonValue* found = Find(key);
    return found ? *found : None;
}

JsonValue MiniJson::Parse(std::string_view text) {
    return Reader(text).Document();
}

std::vector<JsonValue> MiniJson::ParseAll(std::string_view text) {
    return Reader(text).Documents();
}

}  // namespace Korvane::Battle::Director
