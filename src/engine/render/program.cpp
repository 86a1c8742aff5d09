/*
 * Compiles and links a pair of shaders, lists their uniforms, and sends numbers only when they
 * differ from those the program holds. The constructor attaches both stages before linking;
 * ListUniforms then sorts the uniforms into the model matrix, samplers and plain values.
 * SendValues finds each value in the overrides, then the material, then the globals. The glUniform
 * calls act on the program in use, so this one must be current before SendValues or SendModel.
 */
#include "engine/render/program.h"

#include "engine/assets/shader_source.h"
#include "engine/render/texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace Korvane {
namespace {

constexpr int LongestMessage = 512;

// Compilers begin a message with the number of the file, which says nothing to a reader.
std::string FirstComplaint(std::string log, const ShaderSource& source) {
    log = log.substr(0, log.find('\n'));
    size_t file = 0;
    int length = 0;
    // %n gives the length of the number, so only that is replaced: "1:20: error" becomes the name
    // of files[1] followed by ":20: error". A message that begins otherwise stays as it is.
    if (std::sscanf(log.c_str(), "%zu%n", &file, &length) == 1 && file < source.files.size()) {
        log.replace(0, length, source.files[file]);
    }
    return log;
}

void AttachStage(GLuint program, ShaderStage stage, const ShaderSource& source,
                 std::span<const std::string> keywords) {
    const std::string text = source.Compose(stage, keywords);
    const char* characters = text.c_str();
    const GLuint shader =
        glCreateShader(stage == ShaderStage::Vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    glShaderSource(shader, 1, &characters, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    char log[LongestMessage] = "";
    glGetShaderInfoLog(shader, LongestMessage, nullptr, log);
    glAttachShader(program, shader);
    glDeleteShader(shader);  // It lasts as long as the program holds it.
    // Thrown only after the shader is attached and marked for deletion, so that it goes when the
    // program does.
    if (!compiled) throw std::runtime_error(FirstComplaint(log, source));
}

// 0 for a type that ShaderValues cannot fill.
int FloatsPerElement(GLenum type, int arrayLength) {
    switch (type) {
        case GL_FLOAT: return 1;
        case GL_FLOAT_VEC4: return 4;
        case GL_FLOAT_MAT4: return 16;
        // Send passes these on as one integer, so arrays of them are refused.
        case GL_INT:
        case GL_BOOL: return arrayLength == 1 ? 1 : 0;
        case GL_FLOAT_VEC2: return arrayLength == 1 ? 2 : 0;
        case GL_FLOAT_VEC3: return arrayLength == 1 ? 3 : 0;
        default: return 0;
    }
}

}  // namespace

std::span<const float> ValueLookup::Floats(UniformId id) const {
    for (const ShaderValues* values : {overrides, material}) {
        if (!values) continue;
        // An empty span counts as not set here, so the search goes on to the next source.
        if (const auto floats = values->GetFloats(id); !floats.empty()) return floats;
    }
    return ShaderGlobals().GetFloats(id);
}

Texture& ValueLookup::TextureOrWhite(UniformId id) const {
    const ShaderValues* globals = &ShaderGlobals();
    for (const ShaderValues* values : {overrides, material, globals}) {
        if (!values) continue;
        if (const TexturePtr& texture = values->GetTexture(id)) return *texture;
    }
    return *Texture::White();
}

Program::Program(const ShaderSource& source, std::span<const std::string> keywords)
    : object_(GlObject::Kind::Program) {
    AttachStage(Name(), ShaderStage::Vertex, source, keywords);
    AttachStage(Name(), ShaderStage::Fragment, source, keywords);
    glLinkProgram(Name());
    GLint linked = GL_FALSE;
    glGetProgramiv(Name(), GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[LongestMessage] = "";
        glGetProgramInfoLog(Name(), LongestMessage, nullptr, log);
        throw std::runtime_error(FirstComplaint(log, source));
    }
    ListUniforms();
}

void Program::ListUniforms() {
    GLint count = 0;
    glGetProgramiv(Name(), GL_ACTIVE_UNIFORMS, &count);
    for (int index = 0; index < count; ++index) {
        char fullName[LongestMessage] = "";
        GLint arrayLength = 0;
        GLenum type = 0;
        glGetActiveUniform(Name(), index, LongestMessage, nullptr, &arrayLength, &type, fullName);
        const int location = glGetUniformLocation(Name(), fullName);
        // OpenGL lists an array with "[0]" after its name, while values are looked up by the bare
        // name.
        const std::string name(fullName, std::strcspn(fullName, "["));
        const UniformId id = UniformId::Of(name);

        // Kept out of uniforms_, or SendValues would overwrite the matrix that SendModel has set.
        if (name == "uModel") {
            modelLocation_ = location;
        } else if (type == GL_SAMPLER_2D) {
            samplers_.push_back({id, location});
        } else if (const int floats = FloatsPerElement(type, arrayLength)) {
            uniforms_.push_back(
                {id, location, type, arrayLength, std::vector<float>(floats * arrayLength)});
        } else {
            throw std::runtime_error("uniform " + name + " has a type that cannot be set");
        }
    }
}

int Program::SendValues(const ValueLookup& values) {
    int sent = 0;
    for (Uniform& uniform : uniforms_) {
        const std::span<const float> wanted = values.Floats(uniform.id);
        // Surplus floats are dropped and missing ones become 0: three floats for a vec4 leave its
        // last component 0.
        const size_t count = std::min(wanted.size(), uniform.floats.size());
        const auto held = uniform.floats.begin();
        // The count is compared as well as the floats: if (1, 2, 3, 4) is held and (1, 2) is
        // wanted, the first two agree, yet the rest must still be cleared.
        if (count == uniform.filled && std::equal(held, held + count, wanted.begin())) continue;
        std::fill(std::copy_n(wanted.begin(), count, held), uniform.floats.end(), 0.0f);
        uniform.filled = count;
        Send(uniform);
        ++sent;
    }
    for (int unit = 0; unit < Count(samplers_); ++unit) {
        // A sampler keeps its unit for the life of the program, so the number is sent once. The
        // textures are bound at every call, since other programs use the same units.
        if (!unitsAssigned_) glUniform1i(samplers_[unit].location, unit);
        values.TextureOrWhite(samplers_[unit].id).Bind(unit);
    }
    unitsAssigned_ = true;
    return sent;
}

void Program::SendModel(const Mat4& model) {
    // A uniform keeps its value while other programs are in use, so an equal matrix need not be
    // sent again.
    if (modelLocation_ < 0 || model == model_) return;
    model_ = model;
    glUniformMatrix4fv(modelLocation_, 1, GL_FALSE, &model[0][0]);
}

void Program::Send(const Uniform& uniform) {
    const int location = uniform.location;
    const int length = uniform.arrayLength;
    const float* floats = uniform.floats.data();
    switch (uniform.type) {
        case GL_FLOAT: glUniform1fv(location, length, floats); break;
        case GL_FLOAT_VEC2: glUniform2fv(location, length, floats); break;
        case GL_FLOAT_VEC3: glUniform3fv(location, length, floats); break;
        case GL_FLOAT_VEC4: glUniform4fv(location, length, floats); break;
        case GL_FLOAT_MAT4: glUniformMatrix4fv(location, length, GL_FALSE, floats); break;
        // Reached by GL_INT and GL_BOOL, whose values are held as floats. Rounding keeps one that
        // falls just short, such as 2.9999, from being cut to 2.
        default: glUniform1i(location, RoundToInt(*floats)); break;
    }
}

}  // namespace Korvane
