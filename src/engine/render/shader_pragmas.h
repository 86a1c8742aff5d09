// What a shader's "#pragma" lines say. docs/engine.md lists them.
#pragma once

#include "engine/render/render_state.h"
#include "engine/render/shader_values.h"

#include <string>
#include <vector>

namespace Korvane {

struct ShaderPragmas {
    // Takes each line as its words. Throws std::runtime_error at one that makes no sense.
    explicit ShaderPragmas(const std::vector<std::vector<std::string>>& lines);

    RenderState state;
    ShaderValues defaults;
    std::vector<std::string> keywords;
    bool relayUniforms = false;
};

}  // namespace Korvane
