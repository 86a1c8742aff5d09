/*
 * Keeps the set of keys that are switched off, so an empty set shows every fleet and an unknown
 * key counts as on. Toggle, SetAll and SetState change the set, and Hides tests a captain against
 * it.
 */
#include "map/fleets/fleet_filter.h"

#include "core/text.h"
#include "model/captain.h"

namespace Korvane::FleetFilter {
namespace {

std::set<std::string, std::less<>> off;

}  // namespace

bool Any() {
    return !off.empty();
}

bool IsOn(std::string_view key) {
    return !off.contains(key);
}

void Toggle(std::string_view key) {
    // If the key was already there, `place` points to it and it is taken out again.
    const auto [place, added] = off.emplace(key);
    if (!added) off.erase(place);
}

void SetAll(bool on) {
    off.clear();
    if (on) return;
    for (const std::string_view nation : Nations)
        off.emplace(nation);
    for (const std::string_view kind : {Pirates, Traders, Navies, Explorers})
        off.emplace(kind);
}

void OnlyPirates() {
    // With everything off, the toggle can only switch pirates on.
    SetAll(false);
    Toggle(Pirates);
}

std::string State() {
    return Join(off, ",");
}

void SetState(std::string_view text) {
    off.clear();
    for (const std::string_view key : SplitNonEmpty(text, ','))
        off.emplace(key);
}

std::string_view KindKey(const Captain& captain) {
    if (captain.isPirate) return Pirates;
    return captain.isNavy ? Navies : Traders;
}

bool Hides(const Captain& captain, const Captain& me) {
    if (!Any() || &captain == &me || captain.owner.lock().get() == &me) return false;
    // Either key is enough to hide a fleet: a Spanish navy goes with "spanish" or with "k:navy".
    // Pirates answer to their own key alone, whatever their culture.
    return !IsOn(KindKey(captain)) || (!captain.isPirate && !IsOn(captain.culture));
}

}  // namespace Korvane::FleetFilter
