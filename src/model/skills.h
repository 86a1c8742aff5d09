// The sixteen skills of a person: their levels, their caps, and what it costs to raise them.
#pragma once

#include "model/enum_array.h"

#include <string>
#include <string_view>

namespace Korvane {

class Random;

enum class Skill {
    Leadership,
    Seamanship,
    Gunnery,
    Rowing,
    Cunning,
    Repair,
    Medicine,
    Provisioning,
    Navigation,
    Haggling,
    Diplomacy,
    Swordplay,
    Discipline,
    Stealth,
    Lookout,
    Plunder,
};

struct Skills {
    static constexpr int Count = 16;
    static constexpr float MasterLevel = 100;
    template <class Value>
    using Table = EnumArray<Skill, Value, Count>;

    static const Table<std::string_view> Names;
    static const Table<std::string_view> Short;
    static const Table<std::string_view> Effects;

    // The specialisations, the skills of each, and the cap of those skills by specialist level.
    static const std::array<std::string_view, 4> Specs;
    static const std::array<std::array<Skill, 4>, 4> SpecSkills;
    static constexpr std::array<float, 3> SpecLevels{90, 80, 70};

    // The whole part is the level, the fraction the progress to the next one.
    Table<float> v{10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
    float cap = MasterLevel;  // one cap for every skill, or a specialist's from `Encode`
    float leadCap = 0;        // Leadership's cap, when higher than the usual one

    // A specialist's `cap`. Bit i of `mask` marks skill i as one of his specialities.
    static float Encode(int level, int mask);
    // Experience that takes a skill from `level` to the next.
    static float LevelCost(int level);

    // A skill as the rules read it: 0.1 for a novice, 1 for a master.
    float operator[](Skill skill) const { return v[skill] / MasterLevel; }
    float Avg() const;
    float CapOf(Skill skill) const;
    float MaxCap() const;
    bool Gifted() const;

    void AddXp(Skill skill, float xp);
    // Raises a skill by a fraction of mastery; the nearer the cap, the less it is worth.
    void Gain(Skill skill, float amount);
    // Both take fractions of mastery. Only `Spread` keeps to the caps.
    void Randomize(Random& random, float lo, float hi);
    void Spread(Random& random, float around, float jitter);

    std::string Line() const;
    std::string LineTop(int count) const;
    std::string LineLong() const;
};

}  // namespace Korvane
