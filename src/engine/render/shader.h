// A shader of assets/shaders/, with the state and values that its materials start from.
// Each combination of its keywords is compiled when first drawn.
#pragma once

#include "engine/assets/shader_source.h"
#include "engine/render/shader_pragmas.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

class Program;
struct ValueLookup;

class Shader {
public:
    // "Game/Ship" is assets/shaders/Game/Ship.shader. It lives for the rest of the run. If it is
    // missing or does not compile the answer is null, and the log says why, once.
    static Shader* Find(std::string_view name);

    // Throws std::runtime_error at a pragma that makes no sense.
    Shader(std::string name, ShaderSource source);
    ~Shader();

    const std::string& Name() const { return name_; }
    // Counts up as shaders are made.
    unsigned Serial() const { return serial_; }
    const RenderState& State() const { return pragmas_.state; }
    const ShaderValues& Defaults() const { return pragmas_.defaults; }
    // How many of its programs have been compiled. A program is compiled in the frame that first
    // draws it, and the software renderer makes its code there too: that frame stalls.
    int Compiled() const { return compiled_; }

    // The program for the keywords that are on in `values`, or null if it does not compile.
    Program* Select(const ValueLookup& values, bool instanced);

private:
    struct Variant {
        unsigned keywordBits;
        std::unique_ptr<Program> program;
    };

    std::unique_ptr<Program> Compile(unsigned keywordBits);

    std::string name_;
    ShaderSource source_;
    ShaderPragmas pragmas_;
    std::vector<UniformId> keywordIds_;
    std::vector<Variant> variants_;
    int device_ = 0;
    bool failureLogged_ = false;
    int compiled_ = 0;
    unsigned serial_;
};

}  // namespace Korvane
