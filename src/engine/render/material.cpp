/*
 * Makes materials from a shader's default values and state, and gives each new one, copies
 * included, the next serial.
 */
#include "engine/render/material.h"

#include "engine/render/shader.h"

namespace Korvane {
namespace {

unsigned lastSerial = 0;

}  // namespace

MaterialPtr Material::Create(std::string_view shaderName) {
    Shader* shader = Shader::Find(shaderName);
    return shader ? std::make_shared<Material>(*shader) : nullptr;
}

// The defaults are copied, so setting a value here changes neither the shader nor its other
// materials. The shader is held by plain pointer and must outlive the material.
Material::Material(Shader& shader)
    : ShaderValues(shader.Defaults()),
      state(shader.State()),
      shader_(&shader),
      serial_(++lastSerial) {}

Material::Material(const Material& other)
    : ShaderValues(other),
      name(other.name),
      state(other.state),
      shader_(other.shader_),
      serial_(++lastSerial) {}

// Keeps its own serial.
Material& Material::operator=(const Material& other) {
    ShaderValues::operator=(other);
    name = other.name;
    state = other.state;
    shader_ = other.shader_;
    return *this;
}

}  // namespace Korvane
