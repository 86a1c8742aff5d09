/*
 * Derives a captain's ranks, titles, next requirements and privileges from the fame, noble rank
 * and title in his record. Nothing here changes the captain; granting a rank or charging a fee is
 * left to the caller. Fame is looked up in ascending threshold tables. The palace ladder joins two
 * tables under one step number, with 1 to 9 for noble ranks and 10 to 12 for titles, and the step
 * functions choose the table by that number.
 */
#include "model/career.h"

#include "core/format.h"
#include "core/maths.h"
#include "model/access.h"

#include <algorithm>
#include <bit>

namespace Korvane::Career {
namespace {

// Serves both the nine fame ranks and the nine noble ranks, each split into three groups of three.
constexpr int RanksToAStage = 3;
constexpr int FirstKnightStep = 4;

// Indexed by the value of `Title`, so it must keep that enum's order.
constexpr Names<6> TitleNames{"", "Baron", "Duke", "Viceroy", "Ex-Baron", "Ex-Duke"};

// In the order of their steps.
constexpr std::array<TitleReq, 3> TitleReqs{{
    {Title::Baron, BaronFame, 500, 5000, 40},
    {Title::Duke, DukeFame, 1200, 15000, 60},
    {Title::Viceroy, ViceroyFame, 2000, 40000, 80},
}};

// By noble tier, then by kind of commission.
constexpr std::array<Names<3>, 3> Givers{{
    {"palace treasury clerk", "court cartographer", "palace guard sergeant"},
    {"royal treasurer", "royal cosmographer", "marshal of the court"},
    {"lord chancellor", "first minister of the Crown", "constable"},
}};

template <std::size_t Size>
int HighestReached(const std::array<int, Size>& thresholds, int points) {
    // `upper_bound` finds the first threshold above the points, and the one before it is the
    // highest reached. With 700 fame it lands on index 4, which gives rank 3. The thresholds must
    // ascend; points below the first still give 0.
    const auto reached = std::ranges::upper_bound(thresholds, points) - thresholds.begin();
    return std::max(0, static_cast<int>(reached) - 1);
}

const TitleReq& TitleOfStep(int step) {
    // Steps 10 to 12 map to entries 0 to 2, and higher steps stay at Viceroy. A step below
    // `BaronStep` would index before the table.
    return TitleReqs[std::min(step, LastStep) - BaronStep];
}

}  // namespace

int RankIndex(int fame) {
    return HighestReached(RankFame, fame);
}

int Stage(int fame) {
    return RankIndex(fame) / RanksToAStage;
}

int NextRankFame(int fame) {
    const int next = RankIndex(fame) + 1;
    // After the last rank the goal becomes the fame for a barony.
    return next < std::ssize(RankFame) ? RankFame[next] : BaronFame;
}

int ToNext(const Captain& captain) {
    return std::max(0, NextRankFame(captain.Fame()) - captain.Fame());
}

int TotalFame(const Captain& captain) {
    return captain.Fame();
}

int ProfileFame(const Captain& captain, int branch) {
    switch (FameKind{branch}) {
        case FameKind::Trade: return captain.fameTrade;
        case FameKind::Combat: return captain.fameCombat;
        default: return captain.fameExplore;
    }
}

std::string Name(const Captain& captain) {
    if (captain.title == Title::None) {
        const int rank = RankIndex(captain.Fame());
        // Both numbers are shown from 1: rank index 4 reads "Royal Captain (2 rank, step 2)".
        return Format("{0} ({1} rank, step {2})", RankNames[rank], rank % RanksToAStage + 1,
                      rank / RanksToAStage + 1);
    }
    if (captain.titleCrown.empty()) return TitleName(captain.title);
    return TitleName(captain.title) + " (" + Access::NationName(captain.titleCrown) + ")";
}

std::string TitleName(Title title) {
    const auto index = static_cast<std::size_t>(title);
    return std::string(index < TitleNames.size() ? TitleNames[index] : "");
}

int TitleTier(Title title) {
    // Relies on Baron, Duke and Viceroy having the enum values 1 to 3; forfeited titles come after
    // them and give 0.
    return title >= Title::Baron && title <= Title::Viceroy ? static_cast<int>(title) : 0;
}

bool Active(const Captain& captain) {
    return TitleTier(captain.title) > 0;
}

std::optional<TitleReq> NextTitle(const Captain& captain) {
    switch (captain.title) {
        case Title::None:
        case Title::ExBaron: return TitleOfStep(BaronStep);
        case Title::Baron:
        // A former duke may go straight for the duchy again, without first regaining a barony.
        case Title::ExDuke: return TitleOfStep(DukeStep);
        case Title::Duke: return TitleOfStep(LastStep);
        default: return std::nullopt;
    }
}

std::string RoyalShipClass(int tier) {
    if (tier > 2) return "galleon";
    return tier == 2 ? "carrack" : "fluyt";
}

int NobleTier(int rank) {
    // Ranks 1 to 3 give tier 1, 4 to 6 tier 2 and 7 to 9 tier 3.
    return rank < 1 ? 0 : (rank - 1) / RanksToAStage + 1;
}

std::string NobleName(int rank) {
    if (rank < 1) return "no title";
    // The cap keeps both name lookups in range; rank 10 would otherwise make a fourth tier.
    const int held = std::min(rank, NobleMax);
    const int tier = NobleTier(held);
    return Format("{0} ({1}, tier {2})", NobleNames[held], NobleTierNames[tier - 1], tier);
}

std::optional<NobleReq> NextNoble(const Captain& captain) {
    const int rank = std::max(0, captain.noble);
    if (rank >= NobleMax) return std::nullopt;
    // The tables go by the rank being left: from 3 to 4 takes 700 fame, a fee of 400 and a
    // standing of 15.
    return NobleReq{rank + 1, RankFame[rank], NobleFee[rank], NobleRep[rank], StepName(rank + 1)};
}

std::string QuestGiver(int level, int kind) {
    if (level >= NobleMax) return "the ruler in person";
    // Raising the level to 1 avoids tier 0, which would index before the first row.
    const Names<3>& officials = Givers[NobleTier(std::max(1, level)) - 1];
    return std::string(officials[std::clamp(kind, 0, static_cast<int>(officials.size()) - 1)]);
}

int ManorLevel(const Captain& captain) {
    return TitleTier(captain.title);
}

int ReserveCap(const Captain& captain) {
    constexpr int FreeSlots = 5;
    return FreeSlots + std::min(captain.donatSlots, MaxDonatSlots);
}

int CaravanSlots(const Captain& captain) {
    constexpr int RearAdmiral = 6;
    // Without an active title or an enabling noble rank there are no slots, whatever his fame.
    // Past this check a page has one slot, and a duke with 4000 fame has three.
    if (!Active(captain) && !(CaravanFromFirstNoble && captain.noble > 0)) return 0;
    const int forRank = RankIndex(captain.Fame()) >= RearAdmiral ? 1 : 0;
    return std::max(1, TitleTier(captain.title)) + forRank;
}

int ManorNeed(const Captain& captain) {
    // A captain for every ship of every fleet, but for the one that he commands himself.
    return (CaravanSlots(captain) + 1) * Captain::FleetLimit - 1;
}

int ManorCap(const Captain& captain) {
    constexpr int SpareRooms = 2;
    // With one caravan slot the need is 9, so the cap runs from 11 to 16 with donated places.
    return ManorNeed(captain) + std::min(captain.donatManor, MaxDonatManor) + SpareRooms;
}

float DuesMul(const Captain& captain) {
    // The two discounts multiply: a viceroy of the highest noble tier pays 0.25 × 0.85, about 21%
    // of the dues.
    return (1 - 0.25f * TitleTier(captain.title)) * (1 - 0.05f * NobleTier(captain.noble));
}

int NextStep(const Captain& captain) {
    // Noble ranks come first, even for a captain who already holds a title.
    if (captain.noble < NobleMax) return captain.noble + 1;
    return captain.title == Title::Viceroy ? 0 : BaronStep + TitleTier(captain.title);
}

std::string StepName(int step) {
    if (step > NobleMax) return TitleName(TitleOfStep(step).t);
    return std::string(NobleNames[std::max(0, step)]);
}

StepReq ReqFor(int step) {
    constexpr float BranchShare = 0.4f;
    if (step < 1) return {.step = step};
    const bool noble = step <= NobleMax;
    const int total = noble ? RankFame[step - 1] : TitleOfStep(step).fame;
    const float standing = noble ? NobleRep[step - 1] : TitleOfStep(step).rep;
    // The branch figure is 40% of the total, rounded to tens, and not the `branch` of the title
    // table. Step 5 asks for 1400 in all and 560 in one branch.
    return {step, total, RoundToInt(total * BranchShare / 10) * 10, standing};
}

int BranchMask(const Captain& captain, const StepReq& requirement) {
    int mask = 0;
    for (int branch = 0; branch < std::ssize(BranchNames); ++branch) {
        // Bit 0 is trade, bit 1 combat and bit 2 exploration, so trade with exploration gives 5.
        if (ProfileFame(captain, branch) >= requirement.profile) mask |= 1 << branch;
    }
    return mask;
}

int BranchCount(int mask) {
    // `popcount` takes only unsigned types, and the mask drops bits that belong to no branch.
    return std::popcount(static_cast<unsigned>(mask) & 0b111u);
}

int PartsFor(int step) {
    if (step < FirstKnightStep) return 1;
    return step < BaronStep ? 2 : 3;
}

int CardRankFor(int step) {
    // Runs from 2 for the first step to 5 for the last, which is also the top index of the card
    // reward tables.
    return PartsFor(step) + (step < LastStep ? 1 : 2);
}

int GuildRankOf(int points) {
    return HighestReached(GuildRankPts, points);
}

bool CardWarns(int rank) {
    // The first step asks for the lowest card rank, 2, so lower cards serve no step at all.
    return rank >= CardRankFor(1);
}

}  // namespace Korvane::Career
