// Refitting a ship at a yard: its berths, its provision days, and the number and weight of its
// guns. These give the limits and the price, and do the work; taking the gold is the caller's job.
#pragma once

#include "model/fwd.h"
#include "model/loadout.h"
#include "model/refusal.h"

#include <optional>
#include <string>
#include <string_view>

namespace Korvane {

constexpr float ProvDaysMin = 15;
constexpr float ProvDaysMax = 200;

// What the owner asks for.
struct RefitOrder {
    int crewCap = 0;      // below 1 keeps the berths
    float provDays = 0;   // 0 or less keeps the days
    int gunsPct = 0;      // see guns.h; the ship's own `GunsPctOf` keeps the guns
    std::string caliber;  // empty keeps the calibre
};

// The guns after a refit.
struct GunRefit {
    BySector<int> counts{};
    std::string caliber;  // empty when it does not change

    int Total() const { return counts[0] + counts[1] + counts[2] + counts[3]; }
};

// What the yard will really build for an order.
struct RefitPlan {
    int crewCap = 0;
    float provDays = 0;
    GunRefit guns;
};

// Why the hull cannot take a calibre.
[[nodiscard]] Refusal RefitCheck(const Ship& ship, std::string_view caliber);
BySector<int> RefitCounts(const Ship& ship, int gunsPct);
bool SectorsDiffer(const BySector<int>& counts, const Loadout& old);
// A calibre that is already mounted, or that `RefitCheck` refuses, is dropped.
GunRefit RefitGunsEx(const Ship& ship, int gunsPct, std::string_view caliber);
// The new loadout; none when the guns do not change.
std::optional<Loadout> RefitArm(const Ship& ship, const GunRefit& guns);

// Enough men to sail and half-man the new guns, and enough to fill every station.
int MinCrewForTarget(const Ship& ship, const Captain& captain, const GunRefit& guns);
int FullCrewForTarget(const Ship& ship, const Captain& captain, const GunRefit& guns);
// The fewest and the most berths that go with an armament; at most the hull's limit, or what
// fills every station.
int MinCrewForRefit(const Ship& ship, const Captain& captain, int gunsPct,
                    std::string_view caliber);
int MaxCrewForRefit(const Ship& ship, const Captain& captain, int gunsPct,
                    std::string_view caliber);

RefitPlan RefitTarget(const Ship& ship, const RefitOrder& order, const Captain& captain);
// 0 when nothing would change.
int RefitCostOf(const Ship& ship, const RefitOrder& order, const Captain& captain);
// New guns replace the loadout without altering the old one, so a copy of a ship can try a refit.
void ApplyRefit(Ship& ship, const RefitOrder& order, const Captain& captain);

}  // namespace Korvane
