#include "engine/assets/shader_source.h"

#include "core/lists.h"
#include "engine/assets/resources.h"

#include <algorithm>
#include <iterator>
#include <sstream>
#include <stdexcept>

// scripts/check-shaders puts shaders together in the same way. Change both.

namespace Korvane {
namespace {

constexpr std::string_view EngineInclude = "engine.glsl";

std::vector<std::string> WordsOf(const std::string& line) {
    std::istringstream words(line.substr(0, line.find("//")));
    return {std::istream_iterator<std::string>(words), {}};
}

std::string Unquoted(const std::string& word) {
    if (word.size() < 2 || word.front() != '"' || word.back() != '"') {
        throw std::runtime_error("#include needs a name in quotes, not " + word);
    }
    return word.substr(1, word.size() - 2);
}

std::string LineMark(int line, size_t file) {
    return "#line " + std::to_string(line) + " " + std::to_string(file) + "\n";
}

// A file that is already part of the source is skipped.
void Include(const std::string& file, ShaderSource& source) {
    if (IsAmong(file, source.files)) return;
    const auto text = Resources::Read("shaders/" + file, Resources::Need::Optional);
    if (!text) throw std::runtime_error("shaders/" + file + " is missing");
    const size_t fileNumber = source.files.size();
    // The file is listed before its lines are read, so two files that include each other end here
    // instead of recursing without end. Its place in the list is the number that the line marks
    // carry.
    source.files.push_back(file);
    source.body += LineMark(1, fileNumber);

    std::istringstream lines(*text);
    int lineNumber = 1;
    for (std::string line; std::getline(lines, line); ++lineNumber) {
        // Directives count from the first column; an indented one is copied like any other line.
        const auto words = line.starts_with('#') ? WordsOf(line) : std::vector<std::string>();
        if (words.size() == 2 && words[0] == "#include") {
            Include(Unquoted(words[1]), source);
            source.body += LineMark(lineNumber + 1, fileNumber);
        } else if (words.size() >= 2 && words[0] == "#pragma") {
            source.pragmas.emplace_back(words.begin() + 1, words.end());
            source.body += '\n';
        } else {
            source.body += line + '\n';
        }
    }
}

}  // namespace

ShaderSource ShaderSource::Load(std::string_view name) {
    ShaderSource source;
    Include(std::string(EngineInclude), source);
    Include(std::string(name) + ".shader", source);
    return source;
}

std::string ShaderSource::Compose(ShaderStage stage, std::span<const std::string> keywords) const {
    // GLSL wants #version ahead of everything else, so the defines follow it. The body opens with
    // its own line mark, so these extra lines do not shift its numbers.
    std::string text = "#version 300 es\n";
    text += stage == ShaderStage::Vertex ? "#define VERTEX 1\n" : "#define FRAGMENT 1\n";
    for (const std::string& keyword : keywords)
        text += "#define " + keyword + " 1\n";
    return text + body;
}

}  // namespace Korvane
