// How a surface is drawn: a shader, values for it, and render state.
//
//     MaterialPtr sail = Material::Create("Game/Ship");
//     sail->SetColor(canvas);
//     sail->Set("_UseTex", 1.0f);
//     sail->state.cull = Cull::None;
#pragma once

#include "engine/render/fwd.h"
#include "engine/render/render_state.h"
#include "engine/render/shader_values.h"

#include <string>
#include <string_view>
#include <utility>

namespace Korvane {

// What every shader calls its tint and its chief texture.
inline constexpr UniformId MainColorId = "_Color";
inline constexpr UniformId MainTextureId = "_MainTex";

class Material : public ShaderValues {
public:
    // Null if Shader::Find fails. A null material draws nothing.
    static MaterialPtr Create(std::string_view shaderName);

    explicit Material(Shader& shader);
    // A copy is a material of its own, with a serial of its own.
    Material(const Material& other);
    Material& operator=(const Material& other);
    MaterialPtr Copy() const { return std::make_shared<Material>(*this); }

    Shader& GetShader() const { return *shader_; }
    // Counts up as materials are made; draws are grouped by it rather than by where a material lies
    // in memory, so that they come in the same order on every run.
    unsigned Serial() const { return serial_; }

    Color MainColor() const { return GetColor(MainColorId); }
    void SetColor(const Color& color) { Set(MainColorId, color); }
    void SetTexture(TexturePtr texture) { Set(MainTextureId, std::move(texture)); }

    std::string name;
    // Starts as the shader's pragmas have it.
    RenderState state;

private:
    Shader* shader_;
    unsigned serial_;
};

}  // namespace Korvane
