/*
 * Places a fleet between the ships that it guards and the enemy nearest to them. ScreenGeo chooses
 * the wards and works out the line, its heading and the order of the escorts. ScreenCourse then
 * steers one ship by the line held in fleet.screen, and a ship without a place there fights
 * freely.
 */
#include "battle/engine/maneuver/screen.h"

#include "battle/engine/maneuver/enemies.h"
#include "battle/engine/maneuver/fleet_queries.h"
#include "battle/engine/maneuver/free_fight.h"
#include "battle/engine/maneuver/helm.h"
#include "battle/engine/maneuver/motion.h"
#include "core/lists.h"

#include <algorithm>

namespace Korvane::Battle {
namespace {

constexpr double OnStationM = 60;
constexpr double UnderWayV = 0.5;

struct Wards {
    ShipList ships;
    double screenOutM = 0;
};

// Convoys and damaged allies; failing those, all allies; failing those, the fleet's own worst hurt.
Wards WardsOf(const ManeuverV2& v2, const MV2Fleet& fleet) {
    ShipList allies;
    ShipList needy;
    for (const MV2Fleet& other : v2.fleets) {
        if (other.team != fleet.team || &other == &fleet) continue;
        for (BMShip* ship : other.ships) {
            allies.push_back(ship);
            // A merchant needs cover however sound her hull is; another ally only when hers is
            // below WdHull.
            if (IsMerchant(other) || HpOf(*ship) < v2.WdHull) needy.push_back(ship);
        }
    }
    if (!allies.empty()) return {needy.empty() ? allies : needy, v2.ScreenOutM};

    // The fleet must have at least one ship, for the least of an empty list is undefined.
    BMShip* worst =
        std::ranges::min(fleet.ships, {}, [](const BMShip* ship) { return HpOf(*ship); });
    return HpOf(*worst) < v2.ScreenHurtHp ? Wards{{worst}, v2.ScreenHurtM} : Wards{};
}

std::vector<int> OrderAlong(const MV2Fleet& fleet, const Wards& wards, const Vec2d& along) {
    ShipList escorts = Stationed(fleet);
    std::ranges::stable_sort(escorts, {}, [&](const BMShip* ship) {
        // Places are given in the order in which the ships already lie along the line, so that
        // they need not cross each other to reach them.
        return std::pair(Dot(ship->st.Position(), along), ship->id);
    });
    std::vector<int> order;
    for (const BMShip* escort : escorts) {
        // When the ward is the fleet's own worst hurt ship she gets no place, and ScreenCourse
        // leaves her to the free fight.
        if (std::ranges::count(wards.ships, escort) == 0) order.push_back(escort->id);
    }
    return order;
}

// Of the two courses across the threat, the one further from the wind.
double HoldingCourse(const ManeuverV2& v2, double threat) {
    // With the wind from 0 and the threat at 90, the choice is between 180 and 0, and 180 wins. If
    // both lie equally far off the wind, the clockwise one is taken.
    const bool clockwise =
        Diff180(threat + 90, v2.WindFrom()) >= Diff180(threat - 90, v2.WindFrom());
    return Norm360(clockwise ? threat + 90 : threat - 90);
}

}  // namespace

std::optional<ScreenLine> ScreenGeo(const ManeuverV2& v2, MV2Fleet& fleet) {
    const Wards wards = WardsOf(v2, fleet);
    if (wards.ships.empty()) return std::nullopt;
    const Vec2d centre = CentreOf(wards.ships);
    const BMShip* enemy = NearestEnemy(centre, Enemies(v2, fleet, false));
    if (!enemy) return std::nullopt;
    const Vec2d toEnemy = enemy->st.Position() - centre;
    // So close to the centre, the bearing of the enemy says nothing useful.
    if (Length(toEnemy) < 1) return std::nullopt;

    const double threat = BearingOf(toEnemy);
    const Vec2d along = -Abeam(threat);
    // The line never goes more than halfway to the enemy: with ScreenOutM at 200 and the enemy 300
    // m away, it lies 150 m out.
    return ScreenLine{.centre = centre + Ahead(threat) * Min(wards.screenOutM, Length(toEnemy) / 2),
                      .along = along,
                      .holdHeading = HoldingCourse(v2, threat),
                      .groupVelocity = MeanVelocity(wards.ships),
                      .order = OrderAlong(fleet, wards, along)};
}

void ScreenCourse(const ManeuverV2& v2, BMShip& ship, MV2Fleet& fleet) {
    const int place =
        fleet.screen ? IndexWhere(fleet.screen->order, [&](int id) { return id == ship.id; }) : -1;
    if (place < 0) {
        FreeCourse(v2, ship, fleet);
        return;
    }
    const ScreenLine& screen = *fleet.screen;
    const Vec2d station =
        screen.centre + screen.along * (FromMiddle(place, Count(screen.order)) * v2.ScreenGapM);
    const Vec2d toStation = station - ship.st.Position();
    if (Length(toStation) > OnStationM) {
        MakeFor(ship, station);
    } else if (Length(screen.groupVelocity) > UnderWayV) {
        const double course = BearingOf(screen.groupVelocity);
        // She keeps pace with the wards and makes up what she has lost: 50 m astern of her station
        // adds 1.5 to the speed, and 50 m ahead takes it off.
        const double speed = Length(screen.groupVelocity) + 0.03 * Dot(toStation, Ahead(course));
        SetCourse(ship, course, SailFor(v2, ship, course, speed, 0.1));
    } else {
        SetCourse(ship, screen.holdHeading, EasySail);
    }
}

}  // namespace Korvane::Battle
