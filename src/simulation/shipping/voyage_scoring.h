// Scores every voyage open to a trader: the profit of a cargo for each day that it takes, blurred
// by how poorly he bargains.
#pragma once

#include <vector>

namespace Korvane {

class WorldSim;
struct AdviceTerms;
struct Captain;
struct GoodDef;
struct PortData;

// Game days in port that a score adds to a voyage, so that the shortest hop is not always the best.
inline float ScoreDwell = 0.15f;
inline float NoiseMul = 1;

// Legs longer than FarStart count as slower, the more so the greater FarK; 0 turns that off.
inline float FarK = 2;
inline float FarStart = 2000;
inline float LegCap = 0;             // above 0, the longest leg
inline bool SkipSellerDest = false;  // never carry a good to a port that sells it
inline bool QuickBound = false;      // under the tax model, skip estimates that cannot come near
inline bool SkillGrades = false;     // skill decides the order of trying, in place of the blur

// Shun goods that are growing dearer here or cheaper there, and those made far away.
inline bool TrendOn = false;
inline constexpr float TrendK = 4;
inline constexpr float TrendProj = 1;
inline constexpr float RemoteK = 1;

struct VoyageChoice {
    float score = 0;
    const PortData* port = nullptr;
    const GoodDef* good = nullptr;  // null to sail empty
    int qty = 0;
};

// How far a score may stray from the truth, as a share of it.
float HaggleNoise(const Captain& captain);

// The best first. Legs that the advisor has refused on these terms are left out.
std::vector<VoyageChoice> ScoreVoyages(WorldSim& sim, const Captain& trader, const PortData& here,
                                       const AdviceTerms& advice);

}  // namespace Korvane
