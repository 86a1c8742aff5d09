// Everything that a battle starts from. It is plain data that points to nothing in the world, so it
// can be handed to another thread.
#pragma once

#include "battle/engine/bm_ship.h"
#include "battle/engine/maneuver/fleet_record.h"
#include "model/loadout.h"

namespace Korvane::Battle {

// Whoever attacks, the player's side is the first.
constexpr int PlayerTeam = 0;
constexpr int EnemyTeam = 1;

struct Doctrine {
    DoctrineStance stance = DoctrineStance::Defensive;
    DoctrineForm form = DoctrineForm::LineAhead;
    FireStyle fire = FireStyle::Free;
};

struct ShipSetup {
    std::string cls;
    std::string name;
    Loadout arm;
    float hull = 1;  // Her condition.
    float crew = 0;  // With her extra gunners.
    ShipSkills skills;
    double swordplay = -1;  // When negative, leadership stands in for it.
    bool hasShot = true;
    std::vector<std::string> deco{};  // As recordings carry it.
};

struct FleetSetup {
    int team = PlayerTeam;
    FleetRole role = FleetRole::Line;
    bool pirate = false;
    Pose pose;                        // The middle of its column.
    std::optional<Vec2d> boundFor{};  // A convoy holds on for this point; without one it flees.
    std::vector<ShipSetup> ships{};   // The van first.
};

struct BattleSetup {
    std::uint64_t seed = 1;
    double windFromDeg = 0;
    double windStrength = 0.6;
    int turnLimit = 40;
    Doctrine doctrine;      // The player's.
    double admSkill = 0.5;  // The enemy admiral's, 0 to 1.
    // Another human commands the enemy's side, with this doctrine, in place of the admiral.
    bool humanFoe = false;
    Doctrine foeDoctrine;

    // Within a team the fleets are numbered in this order, and the first is its main fleet. Ships
    // are numbered from 0 through all of them.
    std::vector<FleetSetup> fleets;
};

// The engine's skill for a fraction of mastery.
double EngineSkill(double fraction);

class BattleRun;
class ManeuverV2;

// Sets the switches that live battles are fought with, and puts the fleets on the water. Throws
// std::invalid_argument for an unknown class, and FileError when a model has not been baked.
void Deploy(const BattleSetup& setup, BattleRun& run, ManeuverV2& model);

}  // namespace Korvane::Battle
