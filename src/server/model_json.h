// The model's records as JSON. A field's name is its key in every saved world, so renaming one
// needs a new schema version; adding one does not. Include this from source files only.
#pragma once

#include "core/json.h"
#include "model/captain.h"
#include "model/person.h"

// A null pointer is JSON null, and anything else is written in place as the value itself. Sharing
// is not kept: two pointers to one object are written twice and load as two objects.
template <class Value>
struct nlohmann::adl_serializer<std::shared_ptr<Value>> {
    static void to_json(Korvane::Json& json, const std::shared_ptr<Value>& value) {
        json = value ? Korvane::Json(*value) : Korvane::Json();
    }
    static void from_json(const Korvane::Json& json, std::shared_ptr<Value>& value) {
        // Loading makes a new object and does not write into the old one, so other holders of the
        // old pointer see no change. Value must be default-constructible.
        value = json.is_null() ? nullptr : std::make_shared<Value>();
        if (value) json.get_to(*value);
    }
};

// Entries are written in the map's own order and read back in the document's, so the order
// survives a save.
template <class Value>
struct nlohmann::adl_serializer<Korvane::OrderedMap<std::string, Value>> {
    static void to_json(Korvane::Json& json, const Korvane::OrderedMap<std::string, Value>& map) {
        json = Korvane::JsonObjectFor(map.size());
        // The keys are known to differ, so append without the search that inserting makes.
        auto& entries = json.get_ref<Korvane::Json::object_t&>();
        for (const auto& [key, value] : map) {
            entries.emplace_back(key, value);
        }
    }
    static void from_json(const Korvane::Json& json, Korvane::OrderedMap<std::string, Value>& map) {
        map.clear();
        // get_ref throws when the JSON is not an object, so null or an array is an error and not
        // an empty map.
        for (const auto& [key, value] : json.get_ref<const Korvane::Json::object_t&>()) {
            value.get_to(map[key]);
        }
    }
};

template <>
struct nlohmann::adl_serializer<Korvane::IdSet> {
    static void to_json(Korvane::Json& json, const Korvane::IdSet& ids) {
        json = ids.values_container();
    }
    static void from_json(const Korvane::Json& json, Korvane::IdSet& ids) {
        const auto list = json.get<std::vector<std::string>>();
        // Building the set from the list drops repeats: ["a", "b", "a"] loads as two ids.
        ids = Korvane::IdSet(list.begin(), list.end());
    }
};

// Values are saved by position, without the enumerators' names, so reordering the enum would give
// saved values to the wrong enumerators.
template <class Enum, class Value, std::size_t Size>
struct nlohmann::adl_serializer<Korvane::EnumArray<Enum, Value, Size>> {
    static void to_json(Korvane::Json& json, const std::array<Value, Size>& values) {
        json = values;
    }
    static void from_json(const Korvane::Json& json, std::array<Value, Size>& values) {
        // Every slot is read with a bounds check, so a saved array shorter than Size throws.
        // Adding an enumerator therefore makes older arrays unreadable, unlike adding a field to a
        // record.
        json.get_to(values);
    }
};

template <>
struct nlohmann::adl_serializer<Korvane::Vec2> {
    // Two numbers in braces make a JSON array, so (3, 4.5) is saved as [3.0, 4.5].
    static void to_json(Korvane::Json& json, Korvane::Vec2 point) { json = {point.x, point.y}; }
    static void from_json(const Korvane::Json& json, Korvane::Vec2& point) {
        point = {json.at(0).get<float>(), json.at(1).get<float>()};
    }
};

namespace Korvane {

// The JsonWriter counterpart of to_json above. It must keep the same order, x then y, because
// from_json reads by position.
inline void write_json(JsonWriter& out, Vec2 point) {
    out.BeginArray();
    WriteJson(out, point.x);
    WriteJson(out, point.y);
    out.EndArray();
}

JSON_RECORD(Skills, v, cap, leadCap)
JSON_RECORD(Person, id, name, kind, role, price, sk)

}  // namespace Korvane
