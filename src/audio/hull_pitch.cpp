/*
 * Finds a hull's pitch by searching its lower-cased class name for known words, row by row, and
 * falls back to 1.
 */
#include "audio/hull_pitch.h"

#include "core/text.h"

#include <array>

namespace Korvane::BattleAudio {

float HullPitch(std::string_view cls) {
    struct Size {
        std::string_view words[2];
        float pitch;
    };
    // The first that the name holds decides: a "galleon caravel" is a galleon.
    static constexpr std::array<Size, 5> Sizes = {{
        {{"galleon", "carrack"}, 0.75f},
        {{"galleass", ""}, 0.8f},
        {{"fluyt", "galley"}, 0.92f},
        {{"sloop", "fusta"}, 1.22f},
        {{"caravel", ""}, 1.05f},
    }};
    if (cls.empty()) return 1;
    const std::string name = ToLower(cls);
    for (const Size& size : Sizes) {
        for (const std::string_view word : size.words) {
            // An empty word fills a row's unused place; find would report it in any name, so it is
            // skipped.
            if (!word.empty() && name.find(word) != std::string::npos) return size.pitch;
        }
    }
    return 1;
}

}  // namespace Korvane::BattleAudio
