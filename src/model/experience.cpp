/*
 * Converts raw experience into what a learner really gains. A captain's own company draws on his
 * daily budget, where points lose worth as the day's total grows, while a caravan's people get a
 * flat rate weighted by role. `AddXp` picks the learners, `AddXpTo` picks the rule, and the budget
 * counters live on the `Captain`, whoever is learning.
 */
#include "model/experience.h"

#include "model/game_clock.h"

#include <algorithm>

namespace Korvane {
namespace {

constexpr float Practised = 2;
constexpr float Unpractised = 0.3f;

// The length that [from, to] shares with [lo, hi].
float Seg(float from, float to, float lo, float hi) {
    return std::max(0.0f, std::min(to, hi) - std::max(from, lo));
}

void StartTodaysBudget(Captain& captain, const GameClock& clock) {
    const int today = clock.UtcDay();
    if (captain.xpDay == today) return;
    captain.xpDay = today;
    captain.xpRaw = 0;
    captain.xpDayBySkill.fill(0);
}

// Moves `spent` on and prices each part of `raw` by the band it falls in. From 1000, another 400
// has 200 points at double worth and 200 at single, so it returns 0.5 * (400 + 200) = 300.
float Spend(float& spent, float raw) {
    const float before = spent;
    spent += raw;
    return XpBase * (XpFirstMul * Seg(before, spent, 0, XpFirstRaw) +
                     Seg(before, spent, XpFirstRaw, XpSoftRaw) +
                     XpSoftMul * Seg(before, spent, XpSoftRaw, Infinity));
}

bool IsOneOf(Skill skill, std::initializer_list<Skill> skills) {
    return std::ranges::find(skills, skill) != skills.end();
}

}  // namespace

void AddXp(Captain& captain, Skill skill, float xp, const GameClock& clock) {
    // Written this way round so that NaN is turned away along with zero and negative amounts.
    if (!(xp > 0)) return;
    if (!captain.IsCaravan()) {
        LeadCapFix(captain);
        AddXpTo(captain, captain.skills, skill, xp, clock);
    } else if (!captain.captains.empty()) {
        // Each captain receives the full amount; it is not divided among them.
        for (const PersonPtr& person : captain.captains) {
            if (person) AddXpTo(captain, person->sk, skill, xp, clock);
        }
    } else if (captain.skipper) {
        AddXpTo(captain, captain.skipper->sk, skill, xp, clock);
    }
}

void AddXpTo(Captain& captain, Skills& learner, Skill skill, float xp, const GameClock& clock) {
    if (!(xp > 0)) return;
    learner.AddXp(skill, captain.IsCaravan() ? CaravanXp(captain, skill, xp)
                                             : DayXp(captain, skill, xp, clock));
}

void Gain(Captain& captain, Skill skill, float amount) {
    LeadCapFix(captain);
    // Unlike `AddXp`, this raises a caravan's skipper even when it has captains.
    Skills& learner = captain.skipper && captain.IsCaravan() ? captain.skipper->sk : captain.skills;
    learner.Gain(skill, amount);
}

void LeadCapFix(Captain& captain) {
    if (!captain.isBot && !captain.IsCaravan()) captain.skills.leadCap = HumanLeadCap;
}

float DayXp(Captain& captain, float raw, const GameClock& clock) {
    StartTodaysBudget(captain, clock);
    return Spend(captain.xpRaw, raw);
}

float DayXp(Captain& captain, Skill skill, float raw, const GameClock& clock) {
    // Must come first even when its result goes unused: it clears yesterday's counters, those for
    // each skill included, and keeps the shared total. A human who earns 1200 raw in each of two
    // skills gets 1200 for both, where one shared budget would pay 600 for the second.
    const float fromSharedBudget = DayXp(captain, raw, clock);
    if (!XpPerSkill || captain.isBot) return fromSharedBudget;
    return Spend(captain.xpDayBySkill[skill], raw);
}

float CaravanTradeW(Skill skill) {
    using enum Skill;
    if (IsOneOf(skill, {Cunning, Haggling, Diplomacy})) return Practised;
    const bool ofTheVoyage =
        IsOneOf(skill, {Seamanship, Provisioning, Navigation, Stealth, Lookout});
    return ofTheVoyage ? 0.4f : Unpractised;
}

float CaravanRoleW(CaravanRole role, Skill skill) {
    using enum Skill;
    switch (role) {
        case CaravanRole::Privateer:
        case CaravanRole::Naval:
            if (skill == Seamanship) return 1;
            return IsOneOf(skill, {Leadership, Gunnery}) ? Practised : Unpractised;
        case CaravanRole::Explorer:
            return IsOneOf(skill, {Seamanship, Provisioning, Navigation, Lookout}) ? Practised
                                                                                   : Unpractised;
        default: return CaravanTradeW(skill);
    }
}

float CaravanXp(const Captain& caravan, Skill skill, float xp) {
    // In a naval caravan 100 points of Gunnery become 0.5 * 100 * 0.15 * 2 = 15, and an
    // unpractised skill gets 2.25.
    return XpBase * xp * CaravanXpMul * CaravanRoleW(caravan.carRole, skill);
}

}  // namespace Korvane
