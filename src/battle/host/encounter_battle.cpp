/*
 * Turns an encounter into a battle set-up and the fought battle back into a result for the world.
 * The constructor has BattleBridge deploy the fleets into the shell, and Arrange translates them
 * into the set-up, with the player's fleet first. Finish then copies each ship's state back into
 * the shell, judges the outcome from it and lets BattleBridge work out the result. PaidOff takes
 * the same last step without a battle. The order of the deployed list ties the two halves
 * together, since ship ids follow from it.
 */
#include "battle/host/encounter_battle.h"

#include "battle/engine/battle_entry.h"
#include "battle/host/battle_host.h"
#include "model/captain.h"
#include "model/geo_math.h"

#include <algorithm>

namespace Korvane::Battle {
namespace {

using BattleBridge::Member;

constexpr double SeparationM = 1000;
constexpr double CaughtCloseM = 600;
constexpr double AlliesAbreastM = 450;
constexpr double CloseHauledDeg = 50;  // No fleet begins nearer the wind than this.

// Turns a heading that lies too near the wind away to the limit, on the tack that it already had.
// With the wind from 0, a heading of 20 becomes 50 and one of 350 becomes 310, while 120 stays as
// it is.
double OutOfIrons(double headingDeg, double windFromDeg) {
    const double offWind = Signed180(headingDeg - windFromDeg);
    return Norm360(windFromDeg + std::copysign(Max(std::abs(offWind), CloseHauledDeg), offWind));
}

// The attacker comes straight on and the defender holds his course, each with his allies abreast.
EntryState EntryOf(const BattleSim& sim, const Encounter& encounter) {
    const double bearing = GeoMath::Bearing(encounter.attacker->pos, encounter.defender->pos);
    const double separation = encounter.caughtClose ? CaughtCloseM : SeparationM;
    EntryState entry{sim.windDeg, sim.windStrength};
    ByTeam<int> placed{};
    for (const auto& fleet : sim.fleets) {
        const bool attacks = fleet->team == AttackingTeam;
        const int place = placed[fleet->team]++;
        // The first fleet of a team stands in the middle and the rest go to alternate sides,
        // further out with each pair: places 0 to 4 give 0, 450, -450, 900 and -900 metres.
        const double aside = AlliesAbreastM * ((place + 1) / 2) * (place % 2 == 0 ? -1 : 1);
        const Vec2d at = Ahead(bearing) * (attacks ? 0 : separation) + Abeam(bearing) * aside;
        const double heading = attacks ? bearing : encounter.defender->heading;
        entry.fleets.push_back({fleet->id, at.x, at.y, OutOfIrons(heading, sim.windDeg)});
    }
    return entry;
}

ShipSkills SkillsFrom(const Skills& commander) {
    return {.skGun = EngineSkill(commander[Skill::Gunnery]),
            .skSea = EngineSkill(commander[Skill::Seamanship]),
            .skLook = EngineSkill(commander[Skill::Lookout]),
            .skCun = EngineSkill(commander[Skill::Cunning]),
            .skMed = EngineSkill(commander[Skill::Medicine]),
            .skRep = EngineSkill(commander[Skill::Repair]),
            .skLead = EngineSkill(commander[Skill::Leadership]),
            .gunnery = commander[Skill::Gunnery]};
}

// The fleet's ships and the captain's are matched by index, so both lists must be in the same
// order. Condition, crew and loadout come from the fighting ship, class and decoration from the
// captain's own.
std::vector<ShipSetup> ShipsOf(const Member& member) {
    std::vector<ShipSetup> ships;
    for (int index = 0; index < Count(member.fleet->ships); ++index) {
        const BShip& fighting = member.fleet->ships[index];
        const Ship& ship = *member.captain->ships[index];
        const Skills& commander = BattleBridge::SkillsOf(*member.captain, index);
        ships.push_back(
            {.cls = ship.cls,
             .name = fighting.name,
             .arm = *fighting.arm,
             .hull = fighting.structure / fighting.structMax,
             .crew = fighting.crew,
             .skills = SkillsFrom(commander),
             .swordplay = EngineSkill(commander[Skill::Swordplay]),
             .hasShot = !BattleBridge::Tracks(*member.captain) || fighting.arm->AmmoTotal() > 0,
             .deco = {ship.hullPaint, ship.trimPaint, ship.sailPaint, ship.pennantId, ship.flagId,
                      ship.figureheadId, ship.skinId}});
    }
    return ships;
}

// Cargo or none, an attacker means to fight and the player means to command.
FleetRole RoleOf(const BFleet& fleet, bool isPlayer) {
    // The player is tested first, so that neither a merchant's nor a pirate's role takes the
    // command from him. A merchant gets the fleeing role only when he defends.
    if (isPlayer) return FleetRole::Line;
    if (fleet.role == Role::Pirate) return FleetRole::Raider;
    const bool flees = fleet.role == Role::Merchant && fleet.team == DefendingTeam;
    return flees ? FleetRole::Merchant : FleetRole::Line;
}

void CopyBack(const BMShip& fought, const ByAmmo<int>& shotSpent, BShip& ship) {
    ship.dealt = static_cast<float>(fought.dealt);
    // This must come before the new values are stored, since it needs the old ones to find the
    // loss. Structure below zero counts as zero here, so a blow that more than sinks her adds no
    // extra damage.
    ship.taken = Aftermath::DamageValue(ship.structure - Max(fought.structure, 0), 0,
                                        ship.rigging - fought.rigging, ship.crew - fought.crew);
    ship.structure = fought.structure;
    ship.rigging = fought.rigging;
    ship.crew = fought.crew;
    for (int kind = 0; kind < AmmoKindCount; ++kind)
        ship.ammo[kind] = Max(ship.ammo[kind] - shotSpent[kind], 0);
}

// The ships of a fleet are numbered on from `firstId`.
void CopyBack(const BattleHost& host, int firstId, BFleet& fleet) {
    // These four are gathered over the whole fleet, and the fate is settled only after the last
    // ship.
    bool fighting = false;
    bool escaped = false;
    bool boarded = false;
    bool afloat = false;
    // The id moves on inside the call to ShotSpent, after the ship has been looked up, so both
    // calls get the same one.
    for (int id = firstId; BShip & ship : fleet.ships) {
        const BMShip& fought = *host.Run().Ship(id);
        CopyBack(fought, host.ShotSpent(id++), ship);
        fleet.dealt += ship.dealt;
        fleet.taken += ship.taken;
        fighting |= fought.InBattle();
        escaped |= fought.Alive() && fought.gone;
        boarded |= fought.v2.struck;
        afloat |= fought.structure > 0;
    }
    // One ship that got away is enough for the fleet to have fled, even if the others sank, but
    // not while another still fights.
    fleet.left = fleet.fled = escaped && !fighting;
    if (fighting || escaped) return;
    // Nothing fights or has escaped by now, so a hull still afloat is a prize. Boarding decides
    // the fate ahead of the rest, even if the boarded ship sank afterwards.
    fleet.captured = afloat;
    fleet.fate = boarded ? Fate::Boarded : afloat ? Fate::Surrendered : Fate::Sunk;
}

// A side is beaten when it has left nothing on the water and its main fleet did not get away.
void Judge(BattleSim& sim) {
    ByTeam<bool> fighting{};
    for (const auto& fleet : sim.fleets)
        fighting[fleet->team] |= fleet->Active();
    // The first two fleets of the shell are the main fleets of the teams, so a team's number is
    // also its main fleet's index.
    const auto beaten = [&](int team) { return !fighting[team] && !sim.fleets[team]->fled; };
    if (beaten(AttackingTeam) != beaten(DefendingTeam)) {
        sim.outcome = Outcome::Victory;
        sim.winnerTeam = beaten(AttackingTeam) ? DefendingTeam : AttackingTeam;
    } else {
        // Here both sides are beaten or neither is. Both beaten, or both still fighting, make a
        // draw; otherwise a main fleet has fled, and it is an escape.
        const bool undecided = fighting[AttackingTeam] && fighting[DefendingTeam];
        sim.outcome = undecided || beaten(AttackingTeam) ? Outcome::Draw : Outcome::Escape;
    }
}

}  // namespace

// The shell must stay declared before the members, because members are initialised from a call
// that already uses it.
EncounterBattle::EncounterBattle(const GameClock& clock, const Encounter& encounter,
                                 const Captain& player, const Doctrine& doctrine)
    : shell(encounter.seed), members(BattleBridge::Deploy(shell, clock, encounter)) {
    setup.seed = encounter.seed;
    setup.doctrine = doctrine;
    Arrange(encounter, player);
}

void EncounterBattle::Arrange(const Encounter& encounter, const Captain& player) {
    const auto isPlayer = [&player](const Member& member) { return &*member.captain == &player; };
    // Only this copy is reordered. The members keep the leading captain of each team at the team's
    // index, which the lookups below and PaidOff rely on. The player may be an ally and not the
    // leader of his side.
    deployed = members;
    std::ranges::stable_partition(deployed, isPlayer);
    const int playerSide = deployed.front().fleet->team;
    const Member& own = members[playerSide];
    const Member& enemy = members[1 - playerSide];

    const EntryState entry = EntryOf(shell, encounter);
    std::map<int, int> placeOf;
    const auto poses =
        BattleEntry::ToBattleFrame(entry, own.fleet->id, enemy.fleet->id, placeOf, 0);
    // The wind is turned into the frame of the same two fleets as the poses, so that the two
    // agree.
    setup.windFromDeg = BattleEntry::WindInFrame(entry, own.fleet->id, enemy.fleet->id);
    setup.windStrength = entry.windStrength;
    setup.admSkill = enemy.captain->Sk(Skill::Leadership);
    for (const Member& member : deployed) {
        setup.fleets.push_back({.team = member.fleet->team == playerSide ? PlayerTeam : EnemyTeam,
                                .role = RoleOf(*member.fleet, isPlayer(member)),
                                .pirate = member.captain->isPirate,
                                .pose = poses[placeOf.at(member.fleet->id)],
                                .ships = ShipsOf(member)});
    }
}

BattleBridge::Result EncounterBattle::Finish(const BattleHost& host) {
    // Ids must be counted in the order of the set-up's fleets. If the player's fleet has 3 ships,
    // they are 0 to 2 and the next fleet starts at 3. CopyBack adds to the fleet's totals, so a
    // second pass would count the damage twice.
    for (int firstId = 0; const Member& member : deployed) {
        CopyBack(host, firstId, *member.fleet);
        firstId += Count(member.fleet->ships);
    }
    shell.turn = host.Run().turn;
    // Judge reads what CopyBack has written to the fleets, so every fleet must have been copied by
    // now.
    Judge(shell);
    return BattleBridge::Finish(shell, members);
}

BattleBridge::Result EncounterBattle::PaidOff(float share) {
    BFleet& payer = *members.at(DefendingTeam).fleet;
    payer.fate = Fate::Ransomed;
    payer.offered = true;
    payer.offer = share;
    shell.outcome = Outcome::Ransom;
    shell.winnerTeam = AttackingTeam;
    return BattleBridge::Finish(shell, members);
}

}  // namespace Korvane::Battle
