// The text of a shader in assets/shaders/, with its includes expanded and its pragmas picked out.
// docs/engine.md describes the format.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

enum class ShaderStage { Vertex, Fragment };

struct ShaderSource {
    // Reads shaders/NAME.shader. Throws std::runtime_error if it or an include is missing.
    static ShaderSource Load(std::string_view name);

    // One stage as the compiler gets it, with those keywords defined.
    std::string Compose(ShaderStage stage, std::span<const std::string> keywords) const;

    std::string body;
    // The words after each "#pragma".
    std::vector<std::vector<std::string>> pragmas;
    // The compiler's messages name a file by its place in this list.
    std::vector<std::string> files;
};

}  // namespace Korvane
