#include "engine/render/shader_pragmas.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <stdexcept>

namespace Korvane {
namespace {

// Each in the order of its enum.
constexpr std::string_view SwitchNames[] = {"off", "on"};
constexpr std::string_view CullNames[] = {"none", "back", "front"};
constexpr std::string_view BlendNames[] = {"zero",         "one",
                                           "source_color", "one_minus_source_color",
                                           "source_alpha", "one_minus_source_alpha",
                                           "target_color", "one_minus_target_color"};
constexpr std::string_view CompareNames[] = {"never",   "less",      "equal",         "less_equal",
                                             "greater", "not_equal", "greater_equal", "always"};
constexpr std::string_view StencilWriteNames[] = {"keep",      "zero",      "replace",
                                                  "increment", "decrement", "invert"};

// Every keyword doubles the number of programs.
constexpr size_t MostKeywords = 8;

// Reads the words of one pragma from left to right.
class Words {
public:
    explicit Words(std::span<const std::string> words) : words_(words) {}

    bool AtEnd() const { return next_ == words_.size(); }

    // The reference points into the line itself, so it stays good while later words are read.
    const std::string& Word() {
        if (AtEnd()) Fail("needs more words");
        return words_[next_++];
    }

    template <class T>
    T Number() {
        const std::string& word = Word();
        T number{};
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
        // `end` is at the string's terminator only if the whole word was used: "12px" fails, and
        // so does 2.5 for an int. For a uint8_t, 300 is out of range and fails too.
        if (error != std::errc() || *end != '\0') Fail("cannot use the number " + word);
        return number;
    }

    // The place in `names` becomes the value, so source_alpha, at place 4, gives
    // Blend::SourceAlpha. For a bool, off is 0 and on is 1.
    template <class T>
    T Choice(std::span<const std::string_view> names) {
        const std::string& word = Word();
        const auto found = std::ranges::find(names, word);
        if (found == names.end()) Fail("does not know " + word);
        return static_cast<T>(found - names.begin());
    }

    [[noreturn]] void Fail(const std::string& complaint) const {
        throw std::runtime_error("#pragma " + words_.front() + " " + complaint);
    }

private:
    std::span<const std::string> words_;
    size_t next_ = 0;
};

void ReadStencil(Words& words, Stencil& stencil) {
    stencil.test = words.Choice<Compare>(CompareNames);
    stencil.reference = words.Number<uint8_t>();
    stencil.onPass = words.Choice<StencilWrite>(StencilWriteNames);
    // The masks are optional, but a write mask needs a read mask before it: "stencil equal 1 keep
    // 15" sets the read mask to 15 and leaves the write mask alone.
    if (!words.AtEnd()) stencil.readMask = words.Number<uint8_t>();
    if (!words.AtEnd()) stencil.writeMask = words.Number<uint8_t>();
}

void ReadDefault(Words& words, ShaderValues& defaults) {
    const UniformId id = UniformId::Of(words.Word());
    // The first number is read outside the loop, so that a default without one is refused.
    std::vector<float> numbers{words.Number<float>()};
    while (!words.AtEnd())
        numbers.push_back(words.Number<float>());
    defaults.Set(id, numbers);
}

void ReadKeywords(Words& words, std::vector<std::string>& keywords) {
    while (!words.AtEnd())
        keywords.push_back(words.Word());
    // Counts the keywords of all lines so far: 5 on one line and 4 on another fail at the second.
    if (keywords.size() > MostKeywords) words.Fail("names too many");
}

void ReadState(std::string_view subject, Words& words, RenderState& state) {
    if (subject == "queue") {
        state.queue = words.Number<int>();
    } else if (subject == "blend") {
        state.source = words.Choice<Blend>(BlendNames);
        state.target = words.Choice<Blend>(BlendNames);
    } else if (subject == "cull") {
        state.cull = words.Choice<Cull>(CullNames);
    } else if (subject == "depth_test") {
        state.depthTest = words.Choice<Compare>(CompareNames);
    } else if (subject == "depth_write") {
        state.depthWrite = words.Choice<bool>(SwitchNames);
    } else if (subject == "color_write") {
        state.colorWrite = words.Choice<bool>(SwitchNames);
    } else if (subject == "depth_offset") {
        state.depthOffsetSlope = words.Number<float>();
        state.depthOffsetSteps = words.Number<float>();
    } else if (subject == "stencil") {
        ReadStencil(words, state.stencil);
    } else {
        words.Fail("is unknown");
    }
}

}  // namespace

ShaderPragmas::ShaderPragmas(const std::vector<std::vector<std::string>>& lines) {
    for (const auto& line : lines) {
        Words words(line);
        const std::string& subject = words.Word();
        if (subject == "keywords") {
            ReadKeywords(words, keywords);
        } else if (subject == "relay_uniforms") {
            relayUniforms = true;
        } else if (subject == "default") {
            ReadDefault(words, defaults);
        } else {
            ReadState(subject, words, state);
        }
        // The readers stop once they have what they need, so a leftover such as the last word of
        // "cull back front" is caught here.
        if (!words.AtEnd()) words.Fail("has too many words");
    }
}

}  // namespace Korvane
