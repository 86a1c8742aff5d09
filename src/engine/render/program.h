// One compiled variant of a shader. It knows which uniforms it uses and what each holds, and sends
// the device only those that have changed.
#pragma once

#include "engine/render/gl_object.h"
#include "engine/render/shader_values.h"

#include <span>
#include <string>
#include <vector>

namespace Korvane {

struct ShaderSource;

// Where a draw's values come from: the first of these that has one, else the globals.
struct ValueLookup {
    const ShaderValues* overrides = nullptr;
    const ShaderValues* material = nullptr;

    std::span<const float> Floats(UniformId id) const;
    Texture& TextureOrWhite(UniformId id) const;
};

class Program {
public:
    // Throws std::runtime_error with the compiler's first complaint.
    Program(const ShaderSource& source, std::span<const std::string> keywords);

    unsigned Name() const { return object_.Name(); }

    // These need the program to be in use. SendValues answers how many uniforms it had to send.
    int SendValues(const ValueLookup& values);
    void SendModel(const Mat4& model);

private:
    struct Uniform {
        UniformId id;
        int location;
        unsigned type;
        int arrayLength;
        // What the device holds.
        std::vector<float> floats;
        // How many of them came from a value; the rest are zero.
        size_t filled = 0;
    };
    struct Sampler {
        UniformId id;
        int location;
    };

    void ListUniforms();
    static void Send(const Uniform& uniform);

    GlObject object_;
    std::vector<Uniform> uniforms_;
    // A sampler's unit is its place in this list.
    std::vector<Sampler> samplers_;
    bool unitsAssigned_ = false;
    int modelLocation_ = -1;
    Mat4 model_{0.0f};
};

}  // namespace Korvane
