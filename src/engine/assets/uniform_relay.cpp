/*
 * Rewrites a shader so that its vertex stage reads the plain uniforms and passes them on to the
 * fragment stage. Matching declarations are cut from the body and declared anew in a head, where
 * the fragment stage gets a define that maps the old name to the varying. The shader's own main
 * becomes OwnMain, which a new main in the tail calls after copying the values.
 */
#include "engine/assets/uniform_relay.h"

#include "core/format.h"
#include "core/text.h"

#include <map>
#include <optional>

namespace Korvane {
namespace {

struct Declaration {
    std::string_view name;
    std::string_view type;
};

std::optional<Declaration> RelayableIn(std::string_view line) {
    if (!line.starts_with("uniform ")) return std::nullopt;
    const std::vector<std::string_view> words = SplitNonEmpty(line.substr(0, line.find(';')), ' ');
    // "uniform vec4 tint;" gives three words and is relayed; "uniform highp vec4 tint;" gives four
    // and stays where it is.
    if (words.size() != 3 || words[2].ends_with(']')) return std::nullopt;
    if (words[1] != "float" && !words[1].starts_with("vec")) return std::nullopt;
    return Declaration{words[2], words[1]};
}

}  // namespace

// The declarations move to the top, since some stand where only one stage sees them.
ShaderSource WithUniformsRelayed(ShaderSource source) {
    // The views point into source.body, so the body may be replaced only once the new text is
    // built. As the key is the name, a uniform declared twice is written once.
    std::map<std::string_view, std::string_view> types;
    std::string rest;
    for (const std::string_view line : Split(source.body, '\n')) {
        if (const std::optional<Declaration> uniform = RelayableIn(line)) {
            types[uniform->name] = uniform->type;
        } else {
            rest += line;
        }
        rest += '\n';
    }

    std::string outputs, inputs, copies;
    for (const auto& [name, type] : types) {
        outputs += Format("uniform {1} {0};\nflat out {1} relayed{0};\n", name, type);
        inputs += Format("flat in highp {1} relayed{0};\n#define {0} relayed{0}\n", name, type);
        copies += Format("relayed{0} = {0};\n", name);
    }
    const std::string head =
        "#ifdef VERTEX\n#define main OwnMain\n" + outputs + "#else\n" + inputs + "#endif\n";
    // Without the #undef ahead of it, this main would be renamed to OwnMain as well.
    const std::string tail =
        "#ifdef VERTEX\n#undef main\nvoid main() {\n" + copies + "OwnMain();\n}\n#endif\n";
    source.body = head + rest + tail;
    return source;
}

}  // namespace Korvane
