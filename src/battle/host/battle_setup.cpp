/*
 * Turns a BattleSetup into ships and fleets ready to fight. Deploy sets the engine's switches,
 * begins the model on the run, and then places each fleet through DeployFleet, which has
 * Commission build and arm its ships one at a time. Ship shapes are the one thing kept between
 * battles, in a cache behind a lock.
 */
#include "battle/host/battle_setup.h"

#include "battle/engine/battle_run.h"
#include "battle/engine/formulas.h"
#include "battle/engine/maneuver/maneuver.h"
#include "battle/engine/ship_condition.h"
#include "core/files.h"
#include "model/ship_classes.h"

#include <mutex>

namespace Korvane::Battle {
namespace {

constexpr double ColumnGapM = 90;
constexpr ByGunKind<Sector> SectorOf{Sector::Starboard, Sector::Port, Sector::Bow, Sector::Stern};

// Read once, and shared by every battle.
std::shared_ptr<const ShipShape> ShapeOf(const std::string& model) {
    static std::mutex mutex;
    static TextMap<std::shared_ptr<const ShipShape>> shapes;
    // The lock is held through the file read, so two battles cannot load the same shape at once.
    // If the read throws, the entry stays empty and the next call tries again.
    const std::scoped_lock lock(mutex);
    auto& shape = shapes[model];
    if (!shape) {
        const Path file = AssetsFolder() / "Ships" / ("ShipGeo_" + model + ".json");
        shape = std::make_shared<ShipShape>(ReadShipGeoData(ReadFile(file)));
    }
    return shape;
}

void SetSwitches(BattleTime& tuning, ManeuverV2& model) {
    tuning.TgtV2 = true;
    tuning.InFlight = true;
    tuning.SectOn = true;
    tuning.ballistics.LogHits = true;
    tuning.ballistics.damage.CriticalOn = true;
    model.maneuver = true;
    model.board = true;
    model.DirectOrderV3 = true;
}

// The engine gives a ship one kind of gun: that of the battery that throws the most.
const GunSpec& MainGun(const Loadout& arm) {
    // A ship with no guns gets the first gun of the table, so there is always one to refer to.
    const GunSpec* main = &Tables::Guns().front();
    float heaviest = 0;
    for (const Sector sector : Sectors) {
        const GunSpec* gun = arm.GunIn(sector);
        const float weight = gun ? gun->shotLb * static_cast<float>(arm.count[sector]) : 0;
        // An empty sector weighs 0 and is skipped here, so `main` never becomes null. Twenty
        // 12-pounders weigh 240 and beat four 24-pounders at 96; on a tie the earlier sector
        // stays.
        if (weight <= heaviest) continue;
        heaviest = weight;
        main = gun;
    }
    return *main;
}

void Arm(BMShip& ship, const Loadout& arm) {
    BySector<int> unplaced = arm.count;
    std::vector<GunMount> carried;
    std::vector<SideGun> inPorts;
    for (const GunMount& mount : ship.mounts) {
        // Keeps the first mounts of each sector up to its count. With a count of 2 the tests see
        // 2, 1, then 0, so the third mount and those after it are dropped.
        if (unplaced[SectorOf[mount.kind]]-- <= 0) continue;
        carried.push_back(mount);
        if (IsBroadside(mount.kind))
            inPorts.push_back({mount.position, mount.kind == GunKind::Starboard});
    }
    ship.mounts = std::move(carried);
    // The ports must match the mounts just kept, and only broadside guns have them.
    ship.geo.SyncOpenPorts(inPorts);
}

BMShip Commission(BattleRun& run, const ShipSetup& setup, int team, const Pose& pose) {
    const ShipSpec* spec = Tables::Ship(setup.cls);
    if (!spec) throw std::invalid_argument("Unknown ship type: " + setup.cls);
    // The ship's id is the number already in the run, so each ship must be added before the next
    // is commissioned.
    BMShip ship =
        BMShip::Make(run.tuning, {Count(run.ships), team, setup.name, spec,
                                  ShapeOf(Eco::Model(setup.cls)), &MainGun(setup.arm), pose});
    Arm(ship, setup.arm);
    // Assigns only the skills part of the ship and leaves the rest as Make built it.
    static_cast<ShipSkills&>(ship) = setup.skills;
    ship.v2.skSword = setup.swordplay;
    ship.structure *= setup.hull;
    ship.crew = ship.crewMax = setup.crew;
    ship.ammoPolicy = AmmoPolicy::ChainByRule;
    ship.fireMode = setup.hasShot ? FireMode::Salvo : FireMode::Hold;
    UpdateKinematics(ship);
    // The entry speed is a share of maxSpeed, so it is set after the kinematics are updated.
    ship.st.speed = ShipState::EntrySpeedShare * ship.st.maxSpeed;
    return ship;
}

void DeployFleet(const FleetSetup& setup, BattleRun& run, MV2Fleet& fleet) {
    fleet.rawRole = setup.role;
    if (setup.boundFor) {
        fleet.gotoOn = true;
        fleet.gotoX = setup.boundFor->x;
        fleet.gotoY = setup.boundFor->y;
    }
    // Centres the column on the fleet's pose: three ships stand at 90, 0 and -90 along the
    // heading, the first listed in the lead.
    double ahead = ColumnGapM * (Count(setup.ships) - 1) / 2;
    for (const ShipSetup& shipSetup : setup.ships) {
        const Vec3d place = setup.pose.ToWorld({0, ahead, 0});
        BMShip& ship = run.Add(
            Commission(run, shipSetup, setup.team, {place.x, place.y, 0, setup.pose.headingDeg}));
        ship.tgtSquad = fleet.fi;
        ship.tgtMerch = setup.role == FleetRole::Merchant;
        ManeuverV2::Assign(ship, fleet.fi);
        ahead -= ColumnGapM;
    }
}

}  // namespace

double EngineSkill(double fraction) {
    // Fractions outside 0 to 1 are clamped, so the skill stays between novice and master.
    return std::lerp(NoviceSkill, MasterSkill, Clamp01(fraction));
}

void Deploy(const BattleSetup& setup, BattleRun& run, ManeuverV2& model) {
    SetSwitches(run.tuning, model);
    run.v2 = &model;
    model.Begin(run);
    model.admSkill[EnemyTeam] = setup.admSkill;
    ByTeam<int> fleetCount{};
    // Fleets are numbered from 0 within each team, in the order listed, so the two sides may be
    // interleaved in the setup.
    for (const FleetSetup& fleet : setup.fleets)
        DeployFleet(fleet, run, model.Fleet(fleet.team, fleetCount.at(fleet.team)++));
}

}  // namespace Korvane::Battle
