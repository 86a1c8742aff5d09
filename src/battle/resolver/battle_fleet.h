// The ships and fleets of a resolved battle: working copies that the turns wear down, and that
// the bridge afterwards writes back to the world.
#pragma once

#include "battle/resolver/order.h"
#include "model/loadout.h"

#include <memory>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane::Battle {

enum class Fate { None, Sunk, Surrendered, Boarded, Ransomed };
std::string_view NameOf(Fate fate);

constexpr int AttackingTeam = 0;
constexpr int DefendingTeam = 1;
constexpr int NoTeam = -1;

constexpr bool IsEndOn(Sector sector) {
    return sector == Sector::Bow || sector == Sector::Stern;
}

struct BShip {
    // Without `arm` the ship is armed as a warship; negative `sailors` means its full crew.
    // The loadout is fitted to the hull in place. Throws for an unknown ship type.
    static BShip Make(std::string_view shipId, std::string name, std::shared_ptr<Loadout> arm,
                      int sailors);

    // A ship that is not alive has sunk or struck, and stays out of the fight.
    bool Alive() const { return structure > 0 && crew > StrikingCrew * crewMax; }
    // Counts the crew as the turn began: men killed this turn still fire their guns.
    bool AliveSnap() const { return structure > 0 && crewSnap > StrikingCrew * crewMax; }
    float RigRatio() const { return rigMax > 0 ? rigging / rigMax : 1.0f; }

    static constexpr float StrikingCrew = 0.1f;

    const ShipSpec* spec = nullptr;
    std::string name;
    float structure = 0;  // may fall below zero
    float structMax = 0;
    float rigging = 0;
    float rigMax = 0;
    float crew = 0;
    float crewMax = 0;
    BySector<float> armor{};
    BySector<float> armorMax{};
    BySector<float> armorSnap{};  // as the turn began
    BySector<const GunSpec*> gun{};
    BySector<int> guns{};
    BySector<float> carry{};  // the part of a shot that is loaded for the next turn
    float gunnery = -1;       // of the ship's own commander; negative: the fleet's
    float dealt = 0;
    float taken = 0;
    float load = 0;      // how full the hold is, 0 to 1
    float crewSnap = 0;  // as the turn began
    float baseCrew = 0;
    int extraCrew = 0;
    ByAmmo<int> ammo{};            // shots left
    std::shared_ptr<Loadout> arm;  // shared with the world's ship
};

// One captain's ships.
struct BFleet {
    // A fleet with default loadouts. A negative `load` means what is usual for the role.
    static std::shared_ptr<BFleet> Make(int id, int team, const std::string& name,
                                        const std::vector<std::string>& shipIds, float gunnery,
                                        float seamanship, bool oared, Role role, float load = -1);

    bool Active() const;
    auto AliveShips() const { return ships | std::views::filter(&BShip::Alive); }
    auto AliveShips() { return ships | std::views::filter(&BShip::Alive); }

    static constexpr float UsualSkill = 0.3f;
    static constexpr float WindAngleNotSet = 90;

    int id = 0;  // 1 the attacker, 2 the defender, then their allies
    int team = AttackingTeam;
    std::string name;
    std::vector<BShip> ships;  // in the order of the captain's ships
    Role role = Role::Warship;

    float gunnery = UsualSkill;
    float seamanship = UsualSkill;
    float repair = UsualSkill;
    float rowing = UsualSkill;
    float swordplay = UsualSkill;
    float discipline = UsualSkill;
    float cunning = UsualSkill;
    float diplomacy = UsualSkill;
    float plunder = UsualSkill;

    bool oared = false;                 // rows, whatever its ships are
    float windAngle = WindAngleNotSet;  // degrees off the wind, 0 to 180
    float fatigue = 0;                  // of the rowers, 0 to 1
    Order order;

    bool left = false;
    bool fled = false;
    bool captured = false;
    bool offered = false;  // a fleet offers ransom once in a battle
    float offer = 0;
    Fate fate = Fate::None;
    float dealt = 0;
    float taken = 0;
};

// The men aboard the ships that still fight.
float CrewNow(const BFleet& fleet);
// The share of the whole fleet's complement that is left.
float CrewFrac(const BFleet& fleet);
// The mean state of the rigging of the ships that still fight; 0 without any.
float MeanRig(const BFleet& fleet);

}  // namespace Korvane::Battle
