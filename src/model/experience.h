// How captains learn. Experience is worth most at the start of each real (UTC) day and less as
// the day's budget is spent; a caravan's people learn slowly, and mostly what its role practises.
#pragma once

#include "model/captain.h"

namespace Korvane {

constexpr float HumanLeadCap = 120;
constexpr float XpBase = 0.5f;
constexpr float XpFirstRaw = 1200;  // a day's raw points up to here count `XpFirstMul` times
constexpr float XpFirstMul = 2;
constexpr float XpSoftRaw = 4800;  // and from here on `XpSoftMul` times
constexpr float XpSoftMul = 0.5f;
constexpr float CaravanXpMul = 0.15f;
// Whether a human has a daily budget for each skill, or one for all as a bot does.
inline bool XpPerSkill = true;

// A caravan's experience goes to each of its captains, or to its skipper when it has none.
void AddXp(Captain& captain, Skill skill, float xp, const GameClock& clock);
// Gives a member of the captain's company experience, weighted as the captain's own would be.
void AddXpTo(Captain& captain, Skills& learner, Skill skill, float xp, const GameClock& clock);
// Raises a skill directly, by a fraction of mastery.
void Gain(Captain& captain, Skill skill, float amount);
// Lets a human's Leadership pass the usual cap.
void LeadCapFix(Captain& captain);

// Both count `raw` against today's budget and return what it is worth.
float DayXp(Captain& captain, float raw, const GameClock& clock);
float DayXp(Captain& captain, Skill skill, float raw, const GameClock& clock);

float CaravanTradeW(Skill skill);
float CaravanRoleW(CaravanRole role, Skill skill);
float CaravanXp(const Captain& caravan, Skill skill, float xp);

}  // namespace Korvane
