// JSON, and plain records read from and written to it. Include this from source files only: it is
// slow to compile.
//
//   struct Entry { std::string path; int size = 0; };
//   JSON_RECORD(Entry, path, size)
//   const auto entry = FromJson<Entry>(text);
//
// A key that is absent or null keeps its field's default; an unknown key is ignored.
#pragma once

#include "core/parse.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Korvane {

// Objects keep their keys in order.
using Json = nlohmann::ordered_json;

// Throws ParseError for malformed or absurdly nested text.
Json ParseJson(std::string_view text);

// Compact, or indented by `indent` spaces. Invalid UTF-8 is replaced.
std::string JsonText(const Json& json, int indent = -1);

// An object that outgrows its room copies all that it holds, so make the room first.
inline Json JsonObjectFor(std::size_t keyCount) {
    Json object = Json::object();
    object.get_ref<Json::object_t&>().reserve(keyCount);
    return object;
}

// Adds a key that `object` cannot hold yet, as its last. Asked for a key, an object looks it up
// among all that it holds first, which for a record of many fields costs more than writing them.
template <class Value>
void AddNewKey(Json& object, const char* key, const Value& value) {
    object.get_ref<Json::object_t&>().emplace_back(key, value);
}

// A number as an integer of the field's type, which it must fit: a fraction is cut off.
template <class Integer>
Integer IntegerOf(const Json& json) {
    using Limits = std::numeric_limits<Integer>;
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(Limits::max())) return static_cast<Integer>(value);
    } else if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        if (std::in_range<Integer>(value)) return static_cast<Integer>(value);
    } else if (json.is_number_float()) {
        const double value = std::trunc(json.get<double>());
        // Beside the limits, which a double may round past, NaN fails both tests.
        if (value >= static_cast<double>(Limits::min()) &&
            value < 2.0 * static_cast<double>(Limits::max() / 2 + 1)) {
            return static_cast<Integer>(value);
        }
    } else {
        return json.get<Integer>();  // throws the type error
    }
    throw ParseError("A number out of range");
}

template <class Field>
void ReadField(const Json& object, const char* key, Field& field) {
    if (!object.is_object()) throw ParseError("Expected a JSON object");
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return;
    try {
        if constexpr (std::is_integral_v<Field> && !std::is_same_v<Field, bool>) {
            field = IntegerOf<Field>(*found);
        } else {
            found->get_to(field);
        }
    } catch (const Json::exception& error) {
        throw ParseError(std::string("Bad value for \"") + key + "\": " + error.what());
    } catch (const ParseError& error) {
        throw ParseError(std::string("Bad value for \"") + key + "\": " + error.what());
    }
}

// Lays the text over `record`. Throws ParseError.
template <class Record>
Record FromJson(std::string_view text, Record record = {}) {
    try {
        ParseJson(text).get_to(record);
    } catch (const Json::exception& error) {
        throw ParseError(error.what());
    }
    return record;
}

template <class Record>
std::string ToJson(const Record& record, int indent = -1) {
    return JsonText(Json(record), indent);
}

}  // namespace Korvane

// An empty optional is null.
template <class Value>
struct nlohmann::adl_serializer<std::optional<Value>> {
    static void to_json(Korvane::Json& json, const std::optional<Value>& value) {
        json = value ? Korvane::Json(*value) : Korvane::Json();
    }
    static void from_json(const Korvane::Json& json, std::optional<Value>& value) {
        if (json.is_null()) {
            value = std::nullopt;
        } else if constexpr (std::is_integral_v<Value> && !std::is_same_v<Value, bool>) {
            value = Korvane::IntegerOf<Value>(json);
        } else {
            value = json.get<Value>();
        }
    }
};

#define JSON_RECORD_COUNT(field) +1
#define JSON_RECORD_WRITE(field) ::Korvane::AddNewKey(json, #field, record.field);
#define JSON_RECORD_READ(field) ::Korvane::ReadField(json, #field, record.field);

// Place it in the record's namespace. It takes up to 63 fields.
#define JSON_RECORD(Type, ...)                                                          \
    [[maybe_unused]] inline void to_json(::Korvane::Json& json, const Type& record) {   \
        json = ::Korvane::JsonObjectFor(                                                \
            NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(JSON_RECORD_COUNT, __VA_ARGS__))); \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(JSON_RECORD_WRITE, __VA_ARGS__))       \
    }                                                                                   \
    [[maybe_unused]] inline void from_json(const ::Korvane::Json& json, Type& record) { \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(JSON_RECORD_READ, __VA_ARGS__))        \
    }
