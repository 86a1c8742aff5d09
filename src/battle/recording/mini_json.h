// The JSON reader for what a battle server sends. It is more lenient than the standard: numbers may
// begin with "+" or "." or have leading zeros, an unknown escape stands for its character, and a
// byte-order mark is a blank.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Korvane::Battle::Director {

// Asking a value for a kind that it is not gives that kind's default, never an error.
class JsonValue {
public:
    using List = std::vector<JsonValue>;
    using Members = std::vector<std::pair<std::string, JsonValue>>;
    using Content = std::variant<std::monostate, bool, double, std::string, List, Members>;

    JsonValue() = default;
    explicit JsonValue(Content held) : content(std::move(held)) {}

    bool IsBool() const { return std::holds_alternative<bool>(content); }
    bool IsNumber() const { return std::holds_alternative<double>(content); }
    bool IsText() const { return std::holds_alternative<std::string>(content); }
    bool IsList() const { return std::holds_alternative<List>(content); }
    bool IsObject() const { return std::holds_alternative<Members>(content); }

    bool Bool() const { return IsBool() && std::get<bool>(content); }
    double Num(double fallback = 0) const {
        return IsNumber() ? std::get<double>(content) : fallback;
    }
    int Int(int fallback = 0) const;  // Drops the fraction.
    std::string_view Str() const;

    std::span<const JsonValue> Items() const;
    int Size() const { return static_cast<int>(Items().size()); }

    // Of a key that is given twice, the later value. Null when there is none.
    const JsonValue* Find(std::string_view key) const;

    // An element or member that does not exist is none.
    const JsonValue& operator[](int index) const;
    const JsonValue& operator[](std::string_view key) const;

private:
    Content content;
};

namespace MiniJson {

// Throws ParseError. Positions in its messages count UTF-16 units.
JsonValue Parse(std::string_view text);
// The values one after another, with blanks or line breaks between them or none; none for a
// blank text. Throws ParseError.
std::vector<JsonValue> ParseAll(std::string_view text);

}  // namespace MiniJson
}  // namespace Korvane::Battle::Director
