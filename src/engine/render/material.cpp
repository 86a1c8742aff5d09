#include "engine/render/material.h"

#include "engine/render/shader.h"

namespace Korvane {

MaterialPtr Material::Create(std::string_view shaderName) {
    Shader* shader = Shader::Find(shaderName);
    return shader ? std::make_shared<Material>(*shader) : nullptr;
}

Material::Material(Shader& shader)
    : ShaderValues(shader.Defaults()), state(shader.State()), shader_(&shader) {}

}  // namespace Korvane
