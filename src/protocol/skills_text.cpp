/*
 * Converts skill levels to and from comma-joined text. Reading overwrites only the levels that the
 * text gives, so the rest of the caller's Skills keep their values.
 */
#include "protocol/skills_text.h"

#include "protocol/joining.h"

#include <cmath>

namespace Korvane::Wire {

size_t ReadSkills(std::string_view text, Skills& skills) {
    if (text.empty()) return 0;
    const Fields levels(text, ',');
    // Levels beyond the end of the array are ignored.
    const size_t given = std::min(levels.size(), skills.v.size());
    for (size_t i = 0; i < given; ++i) {
        const float level = levels.Float(i);
        // "inf" and "nan" read as numbers, but are none.
        skills.v[i] = std::isfinite(level) ? level : 0;
    }
    return given;
}

std::string WriteSkills(const Skills& skills) {
    return Rows(skills.v, ',', [](float level) { return Decimal{level, 3}; });
}

}  // namespace Korvane::Wire
