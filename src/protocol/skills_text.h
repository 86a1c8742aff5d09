// The skills of a person as several lines carry them: up to sixteen levels, joined by commas.
#pragma once

#include "model/skills.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Korvane::Wire {

// Sets as many levels as the text has, as they stand, and returns how many; one that does not
// read is 0.
size_t ReadSkills(std::string_view text, Skills& skills);
std::string WriteSkills(const Skills& skills);

}  // namespace Korvane::Wire
