/*
 * Keeps shader values in two lists sorted by uniform id, one for numbers and one for textures. The
 * floats of all numbers share one array, in which an entry marks its place by offset, count and
 * capacity. Setting a float, vector, colour or matrix ends in the Set that takes a span of floats,
 * and their getters go the other way through GetFloats.
 */
#include "engine/render/shader_values.h"

#include <algorithm>
#include <bit>

namespace Korvane {
namespace {

// Finds the first entry whose id is not below `id`. A new entry must go there to keep the order,
// and callers still have to compare the id.
template <class Entries>
auto PlaceOf(Entries& entries, UniformId id) {
    return std::partition_point(entries.begin(), entries.end(),
                                [id](const auto& entry) { return entry.id < id; });
}

template <class T>
std::span<const float> FloatsOf(const T* values, size_t count = 1) {
    // Two Vec4 count as 2 * 16 / 4 = 8 floats.
    return {reinterpret_cast<const float*>(values), count * sizeof(T) / sizeof(float)};
}

// Components that `floats` lacks stay as they are in `value`.
template <class T>
T FromFloats(std::span<const float> floats, T value) {
    std::copy_n(floats.begin(), std::min(floats.size(), sizeof(T) / sizeof(float)),
                reinterpret_cast<float*>(&value));
    return value;
}

}  // namespace

void ShaderValues::Set(UniformId id, float value) {
    Set(id, FloatsOf(&value));
}
void ShaderValues::Set(UniformId id, const Vec4& value) {
    Set(id, FloatsOf(&value));
}
void ShaderValues::Set(UniformId id, const Color& value) {
    Set(id, FloatsOf(&value));
}
void ShaderValues::Set(UniformId id, const Mat4& value) {
    Set(id, FloatsOf(&value));
}

void ShaderValues::Set(UniformId id, std::span<const Vec4> values) {
    Set(id, FloatsOf(values.data(), values.size()));
}

void ShaderValues::Set(UniformId id, std::span<const float> values) {
    auto entry = PlaceOf(numbers_, id);
    if (entry == numbers_.end() || entry->id != id) entry = numbers_.insert(entry, {id, 0, 0, 0});
    entry->count = static_cast<uint32_t>(values.size());
    // 5 floats get a place for 8; 7 later fit into it, while 9 move to a new place for 16 at the
    // end. An empty span needs no place and reads back as absent.
    if (entry->count > entry->capacity) {
        // Rounded up, so that an array that keeps growing leaves few old places behind.
        entry->capacity = std::bit_ceil(entry->count);
        entry->offset = static_cast<uint32_t>(floats_.size());
        floats_.resize(floats_.size() + entry->capacity);
    }
    std::ranges::copy(values, floats_.begin() + entry->offset);
}

void ShaderValues::Set(UniformId id, TexturePtr texture) {
    auto entry = PlaceOf(pictures_, id);
    if (entry == pictures_.end() || entry->id != id) entry = pictures_.insert(entry, {id, nullptr});
    entry->texture = std::move(texture);
}

// An entry that holds a null texture or no floats counts as absent.
bool ShaderValues::Has(UniformId id) const {
    return !GetFloats(id).empty() || GetTexture(id);
}

float ShaderValues::GetFloat(UniformId id) const {
    return FromFloats(GetFloats(id), 0.0f);
}
Vec4 ShaderValues::GetVector(UniformId id) const {
    return FromFloats(GetFloats(id), Vec4(0));
}
Color ShaderValues::GetColor(UniformId id) const {
    return FromFloats(GetFloats(id), Colors::Clear);
}
std::span<const float> ShaderValues::GetFloats(UniformId id) const {
    const auto entry = PlaceOf(numbers_, id);
    if (entry == numbers_.end() || entry->id != id) return {};
    // The span points into the shared array, so a Clear, or a Set that enlarges the array,
    // invalidates it.
    return {floats_.data() + entry->offset, entry->count};
}

const TexturePtr& ShaderValues::GetTexture(UniformId id) const {
    // Gives the returned reference something lasting to refer to when there is no entry.
    static const TexturePtr none;
    const auto entry = PlaceOf(pictures_, id);
    return entry == pictures_.end() || entry->id != id ? none : entry->texture;
}

void ShaderValues::Clear() {
    // Must be emptied together with floats_, because its offsets point into that array.
    numbers_.clear();
    pictures_.clear();
    floats_.clear();
}

ShaderValues& ShaderGlobals() {
    static ShaderValues globals;
    return globals;
}

}  // namespace Korvane
