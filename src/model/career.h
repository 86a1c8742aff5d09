// A captain's advancement: ranks by fame, the nine noble ranks, the crown's titles, the guilds,
// and what each of them allows.
#pragma once

#include "model/captain.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Korvane::Career {

template <std::size_t Size>
using Names = std::array<std::string_view, Size>;

constexpr int BaronFame = 14000;
constexpr int DukeFame = 25000;
constexpr int ViceroyFame = 45000;
constexpr float CaravanFameMul = 0.3f;
constexpr int MaxDonatSlots = 4;
constexpr int MaxDonatManor = 5;
constexpr int CrownFailStanding = -5;

// The palace ladder: steps 1 to `NobleMax` are the noble ranks, and the titles follow.
constexpr int NobleMax = 9;
constexpr int BaronStep = 10;
constexpr int DukeStep = 11;
constexpr int LastStep = 12;

// Whether the first noble rank opens caravans, or only a title does.
inline bool CaravanFromFirstNoble = true;

constexpr Names<3> FameNames{"trade", "combat", "exploration"};
constexpr Names<3> BranchNames{"Trade", "Military", "Exploration"};
constexpr Names<3> StageNames{"Merchant service", "Royal service", "Crown Fleet"};
constexpr Names<9> RankNames{"Skipper",       "Master Captain", "Merchant Captain",
                             "Royal Skipper", "Royal Captain",  "Commodore",
                             "Rear Admiral",  "Vice Admiral",   "Admiral"};
constexpr std::array<int, 9> RankFame{0, 100, 300, 700, 1400, 2500, 4000, 6000, 9000};
constexpr Names<7> Crowns{"portuguese", "spanish", "english", "french",
                          "italian",    "ottoman", "swedish"};
constexpr Names<3> ManorStyles{"European", "Mediterranean", "Eastern"};
constexpr Names<4> ManorLevels{"Cottage", "House", "Manor", "Castle"};

// `NobleNames` goes by the rank held; the next two by the rank that is being left.
constexpr Names<NobleMax + 1> NobleNames{"",
                                         "Page",
                                         "Squire",
                                         "Esquire",
                                         "Knight Bachelor",
                                         "Knight",
                                         "Knight Banneret",
                                         "Gentleman",
                                         "Seigneur",
                                         "Knight of the Order"};
constexpr std::array<float, NobleMax> NobleRep{0, 5, 10, 15, 20, 25, 30, 35, 40};
constexpr std::array<int, NobleMax> NobleFee{50, 100, 200, 400, 800, 1500, 3000, 6000, 10000};
constexpr Names<3> NobleTierNames{"Court", "Knighthood", "Nobility"};

constexpr Names<3> GuildNames{"Trade Guild", "Military Guild", "Explorers' Guild"};
constexpr Names<5> GuildRankNames{"Novice", "Associate", "Journeyman", "Master", "Grand Master"};
constexpr std::array<int, 5> GuildRankPts{0, 50, 150, 400, 1000};

// The rewards for a discovery card, by its rank.
constexpr std::array<int, 6> CardGold{50, 120, 300, 800, 2000, 6000};
constexpr std::array<int, 6> CardResearch{1, 2, 5, 12, 30, 80};
constexpr std::array<int, 6> CardFame{5, 10, 25, 60, 150, 400};

struct TitleReq {
    Title t = Title::None;  // the title reached
    int fame = 0;
    int branch = 0;  // fame in one branch
    int fee = 0;
    float rep = 0;
    float hours = 0;  // no title waits on time
};

struct NobleReq {
    int n = 0;  // the rank reached
    int fame = 0;
    int fee = 0;
    float rep = 0;
    std::string name;
};

struct StepReq {
    int step = 0;
    int total = 0;    // fame
    int profile = 0;  // fame in one branch
    float rep = 0;
};

// Ranks by fame.
int RankIndex(int fame);
int Stage(int fame);
int NextRankFame(int fame);
int ToNext(const Captain& captain);
int TotalFame(const Captain& captain);
int ProfileFame(const Captain& captain, int branch);
// The captain's title, or his rank while he has none.
std::string Name(const Captain& captain);

// Titles. One that has been forfeited has a name but no tier, and is not active.
std::string TitleName(Title title);
int TitleTier(Title title);
bool Active(const Captain& captain);
std::optional<TitleReq> NextTitle(const Captain& captain);
std::string RoyalShipClass(int tier);

// Noble ranks.
int NobleTier(int rank);
std::string NobleName(int rank);
std::optional<NobleReq> NextNoble(const Captain& captain);
std::string QuestGiver(int level, int kind);

// Privileges.
int ManorLevel(const Captain& captain);
int ReserveCap(const Captain& captain);
int CaravanSlots(const Captain& captain);
int ManorNeed(const Captain& captain);
int ManorCap(const Captain& captain);
float DuesMul(const Captain& captain);

// The palace ladder. `NextStep` is 0 at the top.
int NextStep(const Captain& captain);
std::string StepName(int step);
StepReq ReqFor(int step);
// A bit for each branch of fame in which the captain meets the requirement.
int BranchMask(const Captain& captain, const StepReq& requirement);
int BranchCount(int mask);
int PartsFor(int step);
int CardRankFor(int step);

int GuildRankOf(int points);
// Whether a card could serve a title quest, so that presenting it deserves a warning.
bool CardWarns(int rank);

}  // namespace Korvane::Career
