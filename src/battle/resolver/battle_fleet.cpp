/*
 * Builds the ships and fleets of a battle and sums up their state for the turns. A fleet is made
 * ship by ship, each taking its figures from the type table and from the loadout usual for the
 * role. The maxima set at that moment are what the later ratios are measured against. A fleet
 * stays active only while it has a ship with enough structure and crew and has neither left nor
 * been captured.
 */
#include "battle/resolver/battle_fleet.h"

#include <algorithm>
#include <stdexcept>

namespace Korvane::Battle {

namespace {

float UsualLoad(Role role) {
    switch (role) {
        case Role::Merchant: return 0.7f;
        case Role::Pirate: return 0.1f;
        default: return 0.3f;
    }
}

}  // namespace

std::string_view NameOf(Fate fate) {
    // In the order of the enum, whose value is the index; a value without a name here makes at()
    // throw.
    constexpr std::array Names = {"None", "Sunk", "Surrendered", "Boarded", "Ransomed"};
    return Names.at(static_cast<std::size_t>(fate));
}

BShip BShip::Make(std::string_view shipId, std::string name, std::shared_ptr<Loadout> arm,
                  int sailors) {
    BShip ship;
    ship.spec = Tables::Ship(shipId);
    if (!ship.spec) {
        throw std::invalid_argument("Unknown ship type: " + std::string(shipId));
    }
    ship.name = std::move(name);
    ship.arm =
        arm ? std::move(arm) : std::make_shared<Loadout>(Loadout::Default(shipId, Role::Warship));
    // Must come before the lines below read the loadout, as fitting it to the hull may change what
    // it holds.
    ship.arm->Validate(*ship.spec);

    ship.baseCrew = sailors >= 0 ? static_cast<float>(sailors) : ship.spec->crew;
    ship.extraCrew = ship.arm->extraCrew;
    // The maximum is the crew that the ship enters with: 50 sailors and 10 extra men make 60, so
    // it strikes once no more than 6 are left.
    ship.crew = ship.crewMax = ship.baseCrew + static_cast<float>(ship.extraCrew);
    ship.structure = ship.structMax = ship.spec->structure;
    ship.rigging = ship.rigMax = ship.spec->rigging;
    for (const Sector sector : Sectors) {
        ship.armor[sector] = ship.armorMax[sector] =
            ship.spec->thick[sector] * Tables::ArmorHpPerCm;
        ship.guns[sector] = ship.arm->count[sector];
        ship.gun[sector] = ship.arm->GunIn(sector);
    }
    ship.ammo = ship.arm->ammo;
    return ship;
}

std::shared_ptr<BFleet> BFleet::Make(int id, int team, const std::string& name,
                                     const std::vector<std::string>& shipIds, float gunnery,
                                     float seamanship, bool oared, Role role, float load) {
    auto fleet = std::make_shared<BFleet>();
    fleet->id = id;
    fleet->team = team;
    fleet->name = name;
    fleet->gunnery = gunnery;
    fleet->seamanship = seamanship;
    fleet->oared = oared;
    fleet->role = role;
    for (const std::string& shipId : shipIds) {
        BShip ship = BShip::Make(shipId, name + "-" + std::to_string(fleet->ships.size() + 1),
                                 std::make_shared<Loadout>(Loadout::Default(shipId, role)), -1);
        ship.load = load >= 0 ? load : UsualLoad(role);
        fleet->ships.push_back(std::move(ship));
    }
    return fleet;
}

bool BFleet::Active() const {
    return !left && !captured && std::ranges::any_of(ships, &BShip::Alive);
}

float CrewNow(const BFleet& fleet) {
    float men = 0;
    for (const BShip& ship : fleet.AliveShips()) {
        men += ship.crew;
    }
    return men;
}

float CrewFrac(const BFleet& fleet) {
    float men = 0;
    float complement = 0;
    // Larger crews weigh more: 20 men of 100 and 50 of 50 give 70 / 150, about 0.47.
    for (const BShip& ship : fleet.ships) {
        men += ship.crew;
        complement += ship.crewMax;
    }
    return complement > 0 ? men / complement : 0;
}

float MeanRig(const BFleet& fleet) {
    float sum = 0;
    float count = 0;
    // Each fighting ship counts alike, whatever its size: ratios of 0.5 and 1 give 0.75.
    for (const BShip& ship : fleet.AliveShips()) {
        sum += ship.RigRatio();
        ++count;
    }
    return count > 0 ? sum / count : 0;
}

}  // namespace Korvane::Battle
