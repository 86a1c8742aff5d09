/*
 * Finds shaders by name and picks, for a draw, the program that fits the keywords switched on.
 * Find loads a shader once and tries it through Select. Select turns the values into a bit mask
 * and looks for a variant with that mask; on a miss Compile makes it from the source. Failed loads
 * and compilations are kept as null, so they are not repeated at each draw.
 */
#include "engine/render/shader.h"

#include "core/log.h"
#include "engine/assets/uniform_relay.h"
#include "engine/render/gpu.h"
#include "engine/render/program.h"

#include <functional>
#include <map>
#include <utility>

namespace Korvane {
namespace {

unsigned lastSerial = 0;

// Keyword i of the shader is bit i + 1.
constexpr unsigned InstancedBit = 1;

// Index 0 gives 2 and index 2 gives 8, which leaves bit 0 to InstancedBit.
constexpr unsigned KeywordBit(size_t index) {
    return 2u << index;
}

void LogFailure(std::string_view shader, const std::exception& failure) {
    Log::Error("[Shader] {0}: {1}", shader, failure.what());
}

// Null if the device has too few varyings for it, or the shader is faulty anyway.
std::unique_ptr<Program> CompileRelayed(std::string_view name, const ShaderSource& source,
                                        std::span<const std::string> keywords) {
    try {
        return std::make_unique<Program>(WithUniformsRelayed(source), keywords);
    } catch (const std::exception& failure) {
        Log::Info("[Shader] {0} keeps its uniforms: {1}", name, failure.what());
        return nullptr;
    }
}

std::unique_ptr<Shader> LoadShader(std::string_view name) {
    try {
        auto shader = std::make_unique<Shader>(std::string(name), ShaderSource::Load(name));
        // Without a device it cannot be tried, and passes.
        if (Gpu::Device() == 0 || shader->Select({}, false)) return shader;
    } catch (const std::exception& failure) {
        LogFailure(name, failure);
    }
    return nullptr;
}

}  // namespace

Shader* Shader::Find(std::string_view name) {
    static std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders;
    auto found = shaders.find(name);
    // A null is stored as well, so a shader that failed is neither loaded nor logged again.
    if (found == shaders.end()) found = shaders.emplace(name, LoadShader(name)).first;
    return found->second.get();
}

Shader::Shader(std::string name, ShaderSource source)
    : name_(std::move(name)),
      source_(std::move(source)),
      pragmas_(source_.pragmas),
      serial_(++lastSerial) {
    for (const std::string& keyword : pragmas_.keywords) {
        keywordIds_.push_back(UniformId::Of(keyword));
    }
}

// Stands here because destroying the variants needs the complete Program, which the header only
// declares.
Shader::~Shader() = default;

Program* Shader::Select(const ValueLookup& values, bool instanced) {
    unsigned keywordBits = instanced ? InstancedBit : 0;
    for (size_t i = 0; i < keywordIds_.size(); ++i) {
        const std::span<const float> value = values.Floats(keywordIds_[i]);
        // A keyword is on if its first float is not 0. With the second of three on, and
        // instancing, the mask is 1 + 4 = 5.
        if (!value.empty() && value.front() != 0) keywordBits |= KeywordBit(i);
    }
    // Programs belong to the device they were made on, so a changed device drops them all, and
    // pointers answered earlier die with them.
    if (std::exchange(device_, Gpu::Device()) != Gpu::Device()) variants_.clear();
    for (const Variant& variant : variants_) {
        if (variant.keywordBits == keywordBits) return variant.program.get();
    }
    variants_.push_back({keywordBits, Compile(keywordBits)});
    return variants_.back().program.get();
}

std::unique_ptr<Program> Shader::Compile(unsigned keywordBits) {
    ++compiled_;
    std::vector<std::string> keywords;
    if (keywordBits & InstancedBit) keywords.emplace_back("INSTANCED");
    for (size_t i = 0; i < pragmas_.keywords.size(); ++i) {
        if (keywordBits & KeywordBit(i)) keywords.push_back(pragmas_.keywords[i]);
    }
    if (pragmas_.relayUniforms && Gpu::InSoftware()) {
        // If the relayed form fails, the plain source below still gets its chance.
        if (auto program = CompileRelayed(name_, source_, keywords)) return program;
    }
    try {
        return std::make_unique<Program>(source_, keywords);
    } catch (const std::exception& failure) {
        // One flag serves the whole shader: after the first failure, other variants fail without a
        // log entry.
        if (!std::exchange(failureLogged_, true)) LogFailure(name_, failure);
        return nullptr;
    }
}

}  // namespace Korvane
