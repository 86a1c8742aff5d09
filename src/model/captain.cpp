/*
 * Computes small totals and limits from a captain's record and maps his states to words and back.
 * Sums are taken in 64 bits, so large balances cannot overflow on the way.
 */
#include "model/captain.h"

#include <algorithm>

namespace Korvane {
namespace {

// Must follow the order of `CaptainState`, because parsing casts a word's position straight back
// to the enum.
constexpr EnumArray<CaptainState, std::string_view, 5> StateNames{"docked", "sailing", "waitroute",
                                                                  "waitback", "escort"};

}  // namespace

std::string_view StateName(CaptainState state) {
    return StateNames[state];
}

std::optional<CaptainState> ParseCaptainState(std::string_view name) {
    const auto found = std::ranges::find(StateNames, name);
    if (found == StateNames.end()) return std::nullopt;
    return static_cast<CaptainState>(found - StateNames.begin());
}

bool Captain::Debtor() const {
    return std::int64_t{debt} + debtInterest > 0;
}

int Captain::Fame() const {
    return SaturateToInt(std::int64_t{fameTrade} + fameCombat + fameExplore);
}

int Captain::Cargo(std::string_view good) const {
    return ValueOr(cargo, good);
}

void Captain::Unload(const std::string& good, int units) {
    // Taking out more than is aboard also removes the entry, so no negative count stays behind.
    if ((cargo[good] -= units) < 1) cargo.erase(good);
}

int Captain::CargoUsed() const {
    std::int64_t units = 0;
    for (const auto& [good, carried] : cargo) {
        units += carried;
    }
    return SaturateToInt(units);
}

float Captain::Rep(std::string_view nation) const {
    return ValueOr(rep, nation);
}

int Captain::MaxShips() const {
    // Two hired captains allow three ships; four or more allow five.
    return std::min(Count(captains) + 1, FleetLimit);
}

}  // namespace Korvane
