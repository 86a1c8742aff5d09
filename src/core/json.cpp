/*
 * Reads text into a tree of bounded depth, and appends values to a caller's string as compact
 * JSON. Each value or key first calls Separate, which puts in the comma if one is due, and then
 * adds its own text. JsonText sends a whole tree down the same path, so number and escaping rules
 * must match the library's dump byte for byte. What is kept between calls, printed doubles and the
 * escaper, belongs to one thread and needs no lock.
 */
#include "core/json.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>

namespace Korvane {
namespace {

// Copying and printing a value recurse, so its depth must be bounded.
constexpr int MaxDepth = 100;

// Counts the containers around a value: 100 nested arrays pass, and the 101st, at depth 100,
// throws even when empty. The throw also bounds this function's own recursion.
void CheckDepth(const Json& json, int depth) {
    if (!json.is_structured()) return;
    if (depth >= MaxDepth) throw ParseError("The JSON is nested too deeply");
    for (const Json& child : json)
        CheckDepth(child, depth + 1);
}

}  // namespace

Json ParseJson(std::string_view text) {
    try {
        Json json = Json::parse(text);
        CheckDepth(json, 0);
        return json;
    } catch (const Json::exception& error) {
        throw ParseError(error.what());
    }
}

namespace {

// A double's shortest text, as the library finds it (grisu2), kept by its bits: the records that
// are saved at every step hold the same few doubles again and again.
struct Printed {
    std::uint64_t bits = 0;
    std::uint8_t length = 0;  // none kept yet
    std::array<char, 31> digits{};
};
constexpr std::size_t PrintedSlots = 256;

// The library's own escaping, for the texts that need it (or mending), kept for each thread.
class Escaper {
public:
    Escaper()
        : serializer(nlohmann::detail::output_adapter<char>(escaped), ' ',
                     Json::error_handler_t::replace) {}

    // The view includes the quotation marks and lasts only until the next call on the same thread.
    std::string_view Quoted(std::string_view text) {
        escaped.clear();
        serializer.dump(Json(text), false, false, 0);
        return escaped;
    }

private:
    // Declared before the serializer, which is built on it and writes into it.
    std::string escaped;
    nlohmann::detail::serializer<Json> serializer;
};

template <class Integer>
void AppendInteger(std::string& out, Integer value) {
    // The longest values, such as -9223372036854775808, take 20 characters, so the conversion
    // cannot run out of room.
    std::array<char, 24> digits;
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    out.append(digits.data(), end);
}

}  // namespace

void JsonWriter::Integer(std::int64_t value) {
    Separate();
    AppendInteger(out, value);
}

void JsonWriter::Unsigned(std::uint64_t value) {
    Separate();
    AppendInteger(out, value);
}

void JsonWriter::Double(double value) {
    // Null separates for itself, so this must come before Separate or two commas would be written.
    if (!std::isfinite(value)) return Null();
    Separate();
    thread_local std::array<Printed, PrintedSlots> printed;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    // Simple doubles differ only in their high bits, so these are folded down: 1.0 lands in slot
    // 224, 1.5 in 240 and 2.0 in 0. Doubles that share a slot replace each other.
    Printed& slot = printed[(bits ^ (bits >> 29) ^ (bits >> 47)) % PrintedSlots];
    // The bits of 0.0 are all zero, like those of an unused slot, so the length must be tested
    // too.
    if (slot.length == 0 || slot.bits != bits) {
        // This writes 1.0 as "1.0", where std::to_chars would give "1" and the number would read
        // back as an integer.
        char* end = nlohmann::detail::to_chars(slot.digits.data(),
                                               slot.digits.data() + slot.digits.size(), value);
        slot.bits = bits;
        slot.length = static_cast<std::uint8_t>(end - slot.digits.data());
    }
    out.append(slot.digits.data(), slot.length);
}

void JsonWriter::String(std::string_view text) {
    Separate();
    Quoted(text);
}

void JsonWriter::Key(std::string_view key) {
    Separate();
    Quoted(key);
    out += ':';
    // The value after the colon takes no comma; its own Separate clears this again, so the next
    // key gets one.
    first = true;
}

void JsonWriter::Quoted(std::string_view text) {
    // Bytes beyond ASCII fail this test whether char is signed or not, so UTF-8 is always checked
    // by the library.
    const bool plain = std::ranges::all_of(text, [](char letter) {
        return letter >= ' ' && letter <= '~' && letter != '"' && letter != '\\';
    });
    if (!plain) {
        thread_local Escaper escaper;
        out += escaper.Quoted(text);
        return;
    }
    out += '"';
    out += text;
    out += '"';
}

void JsonWriter::Tree(const Json& json) {
    switch (json.type()) {
        case Json::value_t::object:
            BeginObject();
            for (const auto& [key, value] : json.get_ref<const Json::object_t&>()) {
                Key(key);
                Tree(value);
            }
            return EndObject();
        case Json::value_t::array:
            BeginArray();
            for (const Json& item : json.get_ref<const Json::array_t&>()) {
                Tree(item);
            }
            return EndArray();
        case Json::value_t::string: return String(json.get_ref<const std::string&>());
        case Json::value_t::number_integer: return Integer(json.get<std::int64_t>());
        case Json::value_t::number_unsigned: return Unsigned(json.get<std::uint64_t>());
        case Json::value_t::number_float: return Double(json.get<double>());
        case Json::value_t::boolean: return Bool(json.get<bool>());
        case Json::value_t::null: return Null();
        // Binary and discarded values end up here.
        default:
            Separate();
            out += json.dump(-1, ' ', false, Json::error_handler_t::replace);
            return;
    }
}

std::string JsonText(const Json& json, int indent) {
    // An indent of 0 still breaks lines, so only a negative one is compact.
    if (indent >= 0) return json.dump(indent, ' ', false, Json::error_handler_t::replace);
    std::string text;
    JsonWriter(text).Tree(json);
    return text;
}

}  // namespace Korvane
