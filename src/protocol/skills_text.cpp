#include "protocol/skills_text.h"

#include "protocol/joining.h"

namespace Korvane::Wire {

void ReadSkills(std::string_view text, Skills& skills) {
    // Far above any cap; it only keeps the arithmetic of experience from overflowing.
    constexpr float HighestLevel = 10'000;
    if (text.empty()) return;
    const Fields levels(text, ',');
    for (size_t i = 0; i < std::min(levels.size(), skills.v.size()); ++i) {
        skills.v[i] = std::clamp(levels.Float(i), 0.0f, HighestLevel);
    }
}

std::string WriteSkills(const Skills& skills) {
    return Rows(skills.v, ',', [](float level) { return Decimal{level, 3}; });
}

}  // namespace Korvane::Wire
