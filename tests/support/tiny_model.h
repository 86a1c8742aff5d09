// A glTF file of one triangle, for tests of model loading.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Korvane {

// The deck faces up, with corners one unit to port of the origin and two ahead of it. It hangs
// three units above the hull, turned a quarter to port.
inline constexpr std::string_view TinyModelJson = R"({
    "asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}],
    "nodes": [{"name": "hull", "children": [1]},
              {"name": "deck", "mesh": 0, "translation": [0, 3, 0],
               "rotation": [0, 0.70710678, 0, 0.70710678]}],
    "materials": [{"name": "planks", "pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1]}}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "material": 0}]}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"}],
    "bufferViews": [{"buffer": 0, "byteLength": 36}], "buffers": [{"byteLength": 36}]})";

inline std::string TinyModelFile(std::string json = std::string(TinyModelJson)) {
    const float corners[] = {0, 0, 0, 0, 0, 2, 1, 0, 0};
    const auto word = [](size_t value) {
        const auto bits = static_cast<uint32_t>(value);
        return std::string(reinterpret_cast<const char*>(&bits), sizeof bits);
    };
    json.resize((json.size() + 3) / 4 * 4, ' ');
    const std::string chunks = word(json.size()) + "JSON" + json + word(sizeof corners) +
                               std::string("BIN", 4) +
                               std::string(reinterpret_cast<const char*>(corners), sizeof corners);
    return "glTF" + word(2) + word(12 + chunks.size()) + chunks;
}

}  // namespace Korvane
