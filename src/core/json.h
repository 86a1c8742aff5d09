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

#include <optional>
#include <string>
#include <string_view>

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

template <class Field>
void ReadField(const Json& object, const char* key, Field& field) {
    if (!object.is_object()) throw ParseError("Expected a JSON object");
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return;
    try {
        found->get_to(field);
    } catch (const Json::exception& error) {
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
        value = json.is_null() ? std::nullopt : std::optional(json.get<Value>());
    }
};

#define JSON_RECORD_COUNT(field) +1
#define JSON_RECORD_WRITE(field) json[#field] = record.field;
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
