// Points as JSON, [x, y, z]. A point given with fewer than three values is the origin, as the ship
// models' descriptions have it. Include this where a record with a point is read or written.
#pragma once

#include "core/json.h"
#include "core/vector.h"

#include <vector>

template <>
struct nlohmann::adl_serializer<Korvane::Vec3> {
    static void to_json(Korvane::Json& json, Korvane::Vec3 point) {
        json = {point.x, point.y, point.z};
    }
    static void from_json(const Korvane::Json& json, Korvane::Vec3& point) {
        const auto values = json.get<std::vector<float>>();
        point =
            values.size() >= 3 ? Korvane::Vec3(values[0], values[1], values[2]) : Korvane::Vec3(0);
    }
};

namespace Korvane {

inline void write_json(JsonWriter& out, Vec3 point) {
    out.BeginArray();
    WriteJson(out, point.x);
    WriteJson(out, point.y);
    WriteJson(out, point.z);
    out.EndArray();
}

}  // namespace Korvane
