/*
 * Works out what a refit order would make of a ship, what it costs, and carries it out.
 * RefitTarget turns the order into a plan of guns, berths and days, and both RefitCostOf and
 * ApplyRefit start from that plan, so price and result agree. Each measures against the ship as it
 * stands, so the price has to be asked before the refit is applied. An empty calibre in a GunRefit
 * means that mounted guns stay.
 */
#include "model/refit.h"

#include "core/maths.h"
#include "model/crew.h"
#include "model/guns.h"
#include "model/provisions.h"
#include "model/ship_classes.h"
#include "model/ship_grade.h"

#include <algorithm>
#include <cmath>

namespace Korvane {
namespace {

constexpr float YardFeeShare = 0.02f;  // of the class's price, for any work at all
// A smaller change of days adds nothing to the price.
constexpr float LeastDaysChange = 0.5f;

bool ChangesGuns(const Ship& ship, const GunRefit& guns) {
    return !guns.caliber.empty() || SectorsDiffer(guns.counts, ship.Arm());
}

// The calibre of guns put where there were none.
std::string CaliberToAdd(const Ship& ship, const GunRefit& guns) {
    // The order's calibre comes first, then the ship's main one, then the default of its class.
    if (!guns.caliber.empty()) return guns.caliber;
    const std::string mounted = MainCaliber(ship);
    return mounted.empty() ? DefaultCaliber(ship.cls) : mounted;
}

// The crew allocated aboard the ship as it would be armed after the refit.
ShipCrewAlloc CrewAfter(const Ship& ship, const Captain& captain, const GunRefit& guns) {
    // Works on a copy with a new Loadout of its own, because the copied pointer would otherwise
    // still lead to the real ship's guns.
    Ship refitted = ship;
    refitted.arm = std::make_shared<Loadout>(RefitArm(ship, guns).value_or(ship.Arm()));
    return AllocCrew(refitted, captain);
}

int TargetBerths(const Ship& ship, const Captain& captain, const GunRefit& guns, int asked) {
    // An order that touches neither berths nor guns keeps the present berths, even if they lie
    // outside the limits below.
    if (asked < 1 && !ChangesGuns(ship, guns)) return CrewCapOf(ship);
    const int fewest = MinCrewForTarget(ship, captain, guns);
    const int most = std::max(MaxCrewCap(ship.cls), FullCrewForTarget(ship, captain, guns));
    // With limits of 40 and 120, asking for 200 gives 120 and asking for 20 gives 40. When only
    // the guns change, the present berths are raised to the minimum if need be but not cut.
    return std::max(fewest, asked < 1 ? CrewCapOf(ship) : std::min(asked, most));
}

// An unknown or empty id costs nothing, so a ship without guns has an old price of 0.
int GunPrice(std::string_view id) {
    const GunSpec* gun = Tables::Gun(id);
    return gun ? gun->price : 0;
}

// For buying, landing, moving and exchanging guns.
float GunCost(const Ship& ship, const GunRefit& guns) {
    const float newPrice = GunPrice(CaliberToAdd(ship, guns));
    const float oldPrice = GunPrice(MainCaliber(ship));
    int added = 0;
    int removed = 0;
    for (const Sector sector : Sectors) {
        const int change = guns.counts[sector] - ship.Arm().count[sector];
        (change > 0 ? added : removed) += std::abs(change);
    }
    // A gun taken from one sector and added to another is moved, not bought. With guns at 100,
    // taking 2 from the bow and adding 2 to each side is 4 added and 2 removed: 2 bought for 200
    // and 2 moved for 24.
    const int moved = std::min(added, removed);
    float cost = (added - moved) * newPrice + (removed - moved) * 0.15f * oldPrice;
    cost += moved * 0.12f * newPrice;
    if (!guns.caliber.empty()) {
        const int exchanged = std::min(ship.Arm().GunCount(), guns.Total());
        // The old gun is credited at half its price, but an exchange costs at least a fifth of the
        // new one: 100 for an old 60 costs 70, and for an old 180 it costs 20, not 10.
        cost += exchanged * std::max(0.2f * newPrice, newPrice - 0.5f * oldPrice);
    }
    return cost;
}

}  // namespace

// An empty result means that the calibre is allowed; otherwise it holds the reason. An empty
// calibre asks for no change and passes.
Refusal RefitCheck(const Ship& ship, std::string_view caliber) {
    if (caliber.empty()) return std::nullopt;
    const ShipSpec* hull = Tables::Ship(ship.cls);
    if (!hull || !Tables::Gun(caliber)) return "There is no such gun.";
    if (Tables::GunTier(caliber) > Tables::GunTier(hull->maxGun)) {
        return "This calibre is too heavy for the hull.";
    }
    return std::nullopt;
}

BySector<int> RefitCounts(const Ship& ship, int gunsPct) {
    // An unchanged percentage keeps the actual counts and does not decode them afresh. The same
    // counts stand when the percentage gives no layout.
    if (gunsPct != GunsPctOf(ship)) {
        if (const auto layout = DecodeSectorGuns(ship.cls, gunsPct)) {
            return {layout->bow, layout->side, layout->side, layout->stern};
        }
    }
    return ship.Arm().count;
}

bool SectorsDiffer(const BySector<int>& counts, const Loadout& old) {
    return counts != old.count;
}

// A refused calibre is dropped without a word, leaving the rest of the order in force. Callers
// that want the reason must ask RefitCheck.
GunRefit RefitGunsEx(const Ship& ship, int gunsPct, std::string_view caliber) {
    const bool dropped = caliber == MainCaliber(ship) || RefitCheck(ship, caliber);
    return {RefitCounts(ship, gunsPct), std::string(dropped ? "" : caliber)};
}

std::optional<Loadout> RefitArm(const Ship& ship, const GunRefit& guns) {
    if (!ChangesGuns(ship, guns) || !Tables::Ship(ship.cls)) return std::nullopt;
    const Loadout& old = ship.Arm();
    Loadout arm{.count = guns.counts, .ammo = old.ammo};
    for (const Sector sector : Sectors) {
        if (arm.count[sector] < 1) continue;
        // Without a new calibre, an armed sector keeps its own guns even if they differ from the
        // main ones; only a sector that was empty needs a calibre chosen. A new calibre replaces
        // the guns in all sectors.
        const bool keepsItsGuns = guns.caliber.empty() && old.GunIn(sector);
        arm.gunId[sector] = keepsItsGuns ? old.gunId[sector] : CaliberToAdd(ship, guns);
    }
    // Extra gunners follow the men that the guns need: 10 extra become 15 when the need goes from
    // 40 to 60. Where the old guns needed none there is no ratio, and the extra crew stays 0.
    if (const int oldGunners = GunCrewRaw(old); oldGunners > 0) {
        arm.extraCrew =
            RoundToInt(static_cast<float>(GunCrewRaw(arm)) * old.extraCrew / oldGunners);
    }
    // Last, because the locker's size depends on the new guns.
    arm.ClampAmmo(ShipGrade::ProfOf(ship.cls));
    return arm;
}

int MinCrewForTarget(const Ship& ship, const Captain& captain, const GunRefit& guns) {
    const int fewest = MinCrewBase(ship.cls);
    if (!Eco::Ship(ship.cls)) return fewest;
    const ShipCrewAlloc crew = CrewAfter(ship, captain, guns);
    // Half of the gunnery posts, rounded up, come on top of the least crew: 30 and 25 posts give
    // 43.
    return std::max(fewest, crew.minCrew + CeilToInt(0.5f * crew.req[CrewStation::Gunnery]));
}

int FullCrewForTarget(const Ship& ship, const Captain& captain, const GunRefit& guns) {
    const int fewest = MinCrewBase(ship.cls);
    if (!Eco::Ship(ship.cls)) return fewest;
    return std::max(fewest, CrewAfter(ship, captain, guns).totalReq);
}

int MinCrewForRefit(const Ship& ship, const Captain& captain, int gunsPct,
                    std::string_view caliber) {
    return MinCrewForTarget(ship, captain, RefitGunsEx(ship, gunsPct, caliber));
}

int MaxCrewForRefit(const Ship& ship, const Captain& captain, int gunsPct,
                    std::string_view caliber) {
    return std::max(MaxCrewCap(ship.cls),
                    FullCrewForTarget(ship, captain, RefitGunsEx(ship, gunsPct, caliber)));
}

RefitPlan RefitTarget(const Ship& ship, const RefitOrder& order, const Captain& captain) {
    RefitPlan plan;
    plan.guns = RefitGunsEx(ship, order.gunsPct, order.caliber);
    // Needs plan.guns already set, since the limits on berths depend on the new armament.
    plan.crewCap = TargetBerths(ship, captain, plan.guns, order.crewCap);
    plan.provDays = order.provDays > 0 ? std::clamp(order.provDays, ProvDaysMin, ProvDaysMax)
                                       : ProvDaysOf(ship);
    return plan;
}

int RefitCostOf(const Ship& ship, const RefitOrder& order, const Captain& captain) {
    const ShipClass* shipClass = Eco::Ship(ship.cls);
    if (!shipClass) return 0;
    const RefitPlan plan = RefitTarget(ship, order, captain);
    const int berths = std::abs(plan.crewCap - CrewCapOf(ship));
    const float days = std::abs(plan.provDays - ProvDaysOf(ship));

    // Removing berths costs as much as adding them. For a class priced at 10000, 10 berths cost
    // 350; 10 more days for 100 berths add 200, and the yard fee of 200 makes 750.
    float work = berths * (0.002f * shipClass->price + 15);
    if (days >= LeastDaysChange) work += days * 0.2f * plan.crewCap;
    work += GunCost(ship, plan.guns);
    // The fee is charged only when there is other work to pay for, so an order that changes
    // nothing is free.
    return work > 0 ? CeilToInt(work + YardFeeShare * shipClass->price) : 0;
}

void ApplyRefit(Ship& ship, const RefitOrder& order, const Captain& captain) {
    const ShipClass* shipClass = Eco::Ship(ship.cls);
    if (!shipClass) return;
    const RefitPlan plan = RefitTarget(ship, order, captain);
    // Zero stands for the class's own figure here and in provDaysCap, so a ship refitted back to
    // standard follows its class again. Days are floats, hence the small tolerance.
    ship.crewCap = plan.crewCap == shipClass->crew ? 0 : plan.crewCap;
    ship.provDaysCap = std::abs(plan.provDays - Endurance(ship.cls)) < 0.01f ? 0 : plan.provDays;
    // Men beyond the new berths are lost to the ship.
    ship.crew = std::min(ship.crew, plan.crewCap);
    // Puts in a new Loadout and leaves the old one unwritten, so a copy of the ship that shares
    // the old pointer keeps its guns.
    if (auto arm = RefitArm(ship, plan.guns)) ship.arm = std::make_shared<Loadout>(std::move(*arm));
}

}  // namespace Korvane
