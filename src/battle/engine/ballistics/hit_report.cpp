/*
 * Derives shares and means from the raw tallies of a volley. Shares of the volley divide by its
 * shots, while the means of a part divide by that part's hits.
 */
#include "battle/engine/ballistics/hit_report.h"

#include <algorithm>

namespace Korvane::Battle {
namespace {

template <class Number>
double PerHit(const HitReport& report, std::string_view part, Number PartTally::*sum) {
    const PartTally tally = ValueOr(report.byPart, part);
    // `sum` picks the field to average, a count or a total; with no hits the result is 0, not a
    // division by zero.
    return tally.hits > 0 ? static_cast<double>(tally.*sum) / tally.hits : 0;
}

}  // namespace

float HitReport::missShare() const {
    // A volley without shots counts as all missed; 8 hits in 10 shots give 0.2.
    return shots < 1 ? 1 : 1 - static_cast<float>(hits) / shots;
}

float HitReport::Share(std::string_view part) const {
    return shots < 1 ? 0 : static_cast<float>(ValueOr(byPart, part).hits) / shots;
}

std::vector<std::pair<std::string, float>> HitReport::Ranked() const {
    std::vector<std::pair<std::string, float>> ranked;
    for (const auto& [part, tally] : byPart)
        ranked.emplace_back(part, Share(part));
    // The stable sort leaves equally hit parts in the order in which they were first hit.
    std::ranges::stable_sort(ranked, std::greater(), &std::pair<std::string, float>::second);
    return ranked;
}

double HitReport::PierceShare(std::string_view part) const {
    return PerHit(*this, part, &PartTally::pierced);
}
double HitReport::RicochetShare(std::string_view part) const {
    return PerHit(*this, part, &PartTally::ricochets);
}
double HitReport::MeanAngle(std::string_view part) const {
    return PerHit(*this, part, &PartTally::angleSum);
}
double HitReport::MeanLeak(std::string_view part) const {
    return PerHit(*this, part, &PartTally::leakSum);
}

}  // namespace Korvane::Battle
