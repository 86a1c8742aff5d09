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
#include <memory>
#include <optional>
#include <ranges>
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

// A record's key, plain and as it is written before the field's value. JSON_KEY(gold) makes one.
struct JsonKey {
    const char* name;
    std::string_view written;
};
#define JSON_KEY(field) (::Korvane::JsonKey{.name = #field, .written = "\"" #field "\":"})

// Compact text written straight from values, byte for byte as JsonText writes the tree that
// `Json(value)` would build: for records written at every step, whose tree costs more to build
// and free than its text does to write. Commas come by themselves:
//
//   out.BeginObject(); out.Key("port"); out.String(id); out.EndObject();
class JsonWriter {
public:
    explicit JsonWriter(std::string& text) : out(text) {}

    void Null() { Value("null"); }
    void Bool(bool value) { Value(value ? "true" : "false"); }
    void Integer(std::int64_t value);
    void Unsigned(std::uint64_t value);
    // Null unless it is finite, as the library has it.
    void Double(double value);
    void String(std::string_view text);
    // Any tree, as JsonText writes it.
    void Tree(const Json& json);

    void BeginObject() { Open('{'); }
    void Key(std::string_view key);
    void Key(const JsonKey& key) {
        Separate();
        out += key.written;
        first = true;
    }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }

private:
    void Separate() {
        if (!std::exchange(first, false)) out += ',';
    }
    void Value(std::string_view literal) {
        Separate();
        out += literal;
    }
    void Open(char bracket) {
        Separate();
        out += bracket;
        first = true;
    }
    void Close(char bracket) {
        out += bracket;
        first = false;
    }
    void Quoted(std::string_view text);

    std::string& out;
    bool first = true;  // of its object or array, so that no comma goes before it
};

// Found by argument-dependent lookup as `write_json(JsonWriter&, const Type&)`, for a record whose
// tree comes from its own `to_json`; JSON_RECORD declares both.
template <class Value>
concept HasJsonWriter = requires(JsonWriter& out, const Value& value) {
    write_json(out, value);
};

// A map keyed by text is an object; any other is an array of pairs.
template <class Value>
concept JsonObjectLike = std::is_convertible_v<typename Value::key_type, std::string> && requires {
    typename Value::mapped_type;
};

// An enumeration that names its values in the text, as NLOHMANN_JSON_SERIALIZE_ENUM makes one.
template <class Value>
concept JsonNamedEnum = std::is_enum_v<Value> && requires(Json& json, const Value& value) {
    to_json(json, value);
};

template <class Value>
struct IsJsonPair : std::false_type {};
template <class First, class Second>
struct IsJsonPair<std::pair<First, Second>> : std::true_type {};

template <class Value>
struct IsJsonOptional : std::false_type {};
template <class Value>
struct IsJsonOptional<std::optional<Value>> : std::true_type {};
template <class Value>
struct IsJsonOptional<std::shared_ptr<Value>> : std::true_type {};

// Writes `value` as the library's own conversions give it: an enumeration as its number or name, a
// map with text keys as an object, any other range as an array, a pair as an array of two, and an
// empty optional or pointer as null.
template <class Value>
void WriteJson(JsonWriter& out, const Value& value) {
    if constexpr (HasJsonWriter<Value>) {
        write_json(out, value);
    } else if constexpr (std::is_same_v<Value, Json>) {
        out.Tree(value);
    } else if constexpr (std::is_same_v<Value, bool>) {
        out.Bool(value);
    } else if constexpr (JsonNamedEnum<Value>) {
        out.Tree(Json(value));
    } else if constexpr (std::is_enum_v<Value>) {
        out.Integer(static_cast<std::int64_t>(static_cast<std::underlying_type_t<Value>>(value)));
    } else if constexpr (std::is_integral_v<Value> && std::is_signed_v<Value>) {
        out.Integer(value);
    } else if constexpr (std::is_integral_v<Value>) {
        out.Unsigned(value);
    } else if constexpr (std::is_floating_point_v<Value>) {
        out.Double(static_cast<double>(value));
    } else if constexpr (std::is_convertible_v<const Value&, std::string_view>) {
        out.String(value);
    } else if constexpr (IsJsonOptional<Value>::value) {
        if (value) {
            WriteJson(out, *value);
        } else {
            out.Null();
        }
    } else if constexpr (IsJsonPair<Value>::value) {
        out.BeginArray();
        WriteJson(out, value.first);
        WriteJson(out, value.second);
        out.EndArray();
    } else if constexpr (JsonObjectLike<Value>) {
        out.BeginObject();
        for (const auto& [key, item] : value) {
            out.Key(key);
            WriteJson(out, item);
        }
        out.EndObject();
    } else if constexpr (std::ranges::range<const Value>) {
        out.BeginArray();
        for (const auto& item : value) {
            WriteJson(out, static_cast<const std::ranges::range_value_t<const Value>&>(item));
        }
        out.EndArray();
    } else {
        static_assert(HasJsonWriter<Value>, "Give the type a write_json beside its to_json");
    }
}

// The compact text of `value`, the same as `JsonText(Json(value))`. It is written into a room of
// this thread's that stays grown, and copied out once.
template <class Value>
std::string JsonTextOf(const Value& value) {
    thread_local std::string room;
    room.clear();
    JsonWriter out(room);
    WriteJson(out, value);
    return room;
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
#define JSON_RECORD_TEXT(field) \
    out.Key(JSON_KEY(field));   \
    ::Korvane::WriteJson(out, record.field);

// Place it in the record's namespace. It takes up to 63 fields, and gives the record its tree, its
// reading and its text (for JsonTextOf), all from the one list.
#define JSON_RECORD(Type, ...)                                                                \
    [[maybe_unused]] inline void to_json(::Korvane::Json& json, const Type& record) {         \
        json = ::Korvane::JsonObjectFor(                                                      \
            NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(JSON_RECORD_COUNT, __VA_ARGS__)));       \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(JSON_RECORD_WRITE, __VA_ARGS__))             \
    }                                                                                         \
    [[maybe_unused]] inline void from_json(const ::Korvane::Json& json, Type& record) {       \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(JSON_RECORD_READ, __VA_ARGS__))              \
    }                                                                                         \
    [[maybe_unused]] inline void write_json(::Korvane::JsonWriter& out, const Type& record) { \
        out.BeginObject();                                                                    \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(JSON_RECORD_TEXT, __VA_ARGS__))              \
        out.EndObject();                                                                      \
    }
