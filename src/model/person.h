// Someone who can be hired: a ship's captain, an officer, a caravan's skipper.
#pragma once

#include "model/fwd.h"
#include "model/skills.h"

#include <string>

namespace Korvane {

struct Person {
    std::string id;
    std::string name;
    std::string kind;  // "captain" or "officer"
    std::string role;  // "captain", or an officer's trade such as "surgeon"
    int price = 0;     // gold to hire
    Skills sk;

    // The mean of all skills as a fraction of mastery. Setting it levels every skill.
    float skill() const { return sk.Avg(); }
    void SetSkill(float fraction) { sk.v.fill(fraction * Skills::MasterLevel); }
};

}  // namespace Korvane
