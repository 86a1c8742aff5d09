// One entry of the discoveries catalogue, and the catalogue's text form.
//
// A line is a record whose fields are separated by tabs, or by "|" when it has no tab. Empty lines
// and those that begin with "#" are skipped. A step follows the discovery that it belongs to.
//
//   D id cat rank mode spot region port x y radius months nameEn nameRu cardRu [cardEn]
//   S id n kind port x y textRu
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

enum class DiscCat { Geography, Animals, Architecture, Art };
enum class DiscRank { C, B, A, S, SS, SSS };
enum class DiscMode { SeaDirect, QuestChain };
enum class DiscSpot { Sea, Coast, Port, Inland };
enum class DiscStepKind { Rumor, Detail, Landing, Port, Point };

struct DiscStep {
    int n = 0;  // from 1
    DiscStepKind kind = DiscStepKind::Rumor;
    std::string port;
    float x = 0;
    float y = 0;
    std::string textRu;

    bool IsFinal() const { return kind >= DiscStepKind::Landing; }
    bool HasPoint() const { return IsFinal() && kind != DiscStepKind::Port; }
};

struct DiscoveryDef {
    std::string id;
    DiscCat cat = DiscCat::Geography;
    DiscRank rank = DiscRank::C;
    DiscMode mode = DiscMode::SeaDirect;
    DiscSpot spot = DiscSpot::Sea;
    std::string region;
    std::string port;
    float x = 0;  // map units; for a place inland, where one lands
    float y = 0;
    float radius = 0;
    int monthFrom = 0;  // 0 for any month
    int monthTo = 0;
    std::string nameEn;
    std::string nameRu;
    std::string cardRu;
    std::string cardEn;
    std::vector<DiscStep> steps;

    bool IsSea() const { return mode == DiscMode::SeaDirect; }
    bool IsQuest() const { return mode == DiscMode::QuestChain; }
    const DiscStep* Final() const { return steps.empty() ? nullptr : &steps.back(); }
    bool TitleEligible() const { return rank > DiscRank::B; }
    bool NeedsPalaceWarning() const { return TitleEligible(); }
    int Value() const;
    float Dist2(float px, float py) const;
    bool InMonth(int month) const;
    std::string ToString() const;
};

namespace DiscoveriesCatalog {

// A bad line adds a message to `errors` and nothing to the result.
std::vector<DiscoveryDef> Parse(std::string_view text, std::vector<std::string>& errors);
// A message for each rule that an entry breaks.
std::vector<std::string> Validate(const std::vector<DiscoveryDef>& entries);

// A window may run over the new year. A month below 1, on either side, fits everything.
bool MonthIn(int month, int from, int to);
int ChainLength(DiscRank rank);
int RankValue(DiscRank rank);
// The card that the step `title` of the palace ladder asks for.
DiscRank TitleCardRank(int title, bool lastTitle);

}  // namespace DiscoveriesCatalog
}  // namespace Korvane
