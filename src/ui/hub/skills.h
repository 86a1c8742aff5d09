// A captain's sixteen skills in words: their levels, caps, groups, effects and how they grow.
#pragma once

#include "model/skills.h"

#include <array>
#include <string>
#include <string_view>

namespace Korvane::Hub {

// The specialists' groups of skills, as the pages name them.
inline constexpr std::array<std::string_view, 4> SkillGroups{"Trade & Cunning", "Seamanship",
                                                             "Combat", "Ship & Crew"};

int SkLv(float value);
// 0.125 reads "12%".
std::string Pc(float fraction);
// The player's for "p", else those of the person behind the id; none for nobody.
const Skills* SkOf(std::string_view id);
float SkCap(std::string_view id, const Skills& skills, int skill);
// The specialist's group 0..3 and level 0..2; -1 for a plain cap.
int SpecOfCap(const Skills& skills, int& level);
int SkillGroupOf(int skill);
std::string_view SkillGroupName(int skill);
std::string_view SkillHint(int skill);
std::string SkillEffect(std::string_view id, const Skills& skills, int skill);
// Leadership and Navigation, then the two best of the rest, on two lines.
std::string KeySkills(const Skills& skills);

}  // namespace Korvane::Hub
