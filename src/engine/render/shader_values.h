// Values for a shader's uniforms and keywords, by name. A draw takes each from its own overrides,
// else from its material, else from the globals; a uniform set nowhere is zero, a texture white.
#pragma once

#include "core/color.h"
#include "core/vector.h"
#include "engine/render/fwd.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Korvane {

// The name of a uniform or keyword. A literal becomes an id while compiling, so
// `values.Set("_Curve", 0.5f)` costs no string work at run time.
class UniformId {
public:
    consteval UniformId(const char* name) : hash_(Hash(name)) {}
    // For a name that is only known at run time.
    static constexpr UniformId Of(std::string_view name) { return UniformId(Hash(name), 0); }

    auto operator<=>(const UniformId&) const = default;

private:
    constexpr UniformId(uint64_t hash, int) : hash_(hash) {}

    // FNV-1a.
    static constexpr uint64_t Hash(std::string_view name) {
        uint64_t hash = 0xcbf29ce484222325;
        for (const char letter : name)
            hash = (hash ^ static_cast<uint8_t>(letter)) * 0x100000001b3;
        return hash;
    }

    uint64_t hash_;
};

class ShaderValues {
public:
    // Also for int and bool uniforms.
    void Set(UniformId id, float value);
    // Also for vec2 and vec3 uniforms, which take the leading components.
    void Set(UniformId id, const Vec4& value);
    void Set(UniformId id, const Color& value);
    void Set(UniformId id, const Mat4& value);
    void Set(UniformId id, std::span<const Vec4> values);
    void Set(UniformId id, std::span<const float> values);
    // Null unsets it.
    void Set(UniformId id, TexturePtr texture);
    void SetKeyword(UniformId id, bool on) { Set(id, on ? 1.0f : 0.0f); }

    bool Has(UniformId id) const;
    // What is not set reads as zero, empty or null.
    float GetFloat(UniformId id) const;
    Vec4 GetVector(UniformId id) const;
    Color GetColor(UniformId id) const;
    // Any value as its floats, four to a vector. Valid until the next change.
    std::span<const float> GetFloats(UniformId id) const;
    const TexturePtr& GetTexture(UniformId id) const;

    // Keeps the memory.
    void Clear();

private:
    struct Numbers {
        UniformId id;
        uint32_t offset;
        uint32_t count;
        uint32_t capacity;
    };
    struct Picture {
        UniformId id;
        TexturePtr texture;
    };

    // Both sorted by id.
    std::vector<Numbers> numbers_;
    std::vector<Picture> pictures_;
    std::vector<float> floats_;
};

// The values that every shader sees.
ShaderValues& ShaderGlobals();

}  // namespace Korvane
