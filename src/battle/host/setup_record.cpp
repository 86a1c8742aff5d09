/*
 * Writes a battle's set-up as JSON text and reads it back, with a writer and a reader for each
 * level: the set-up, its fleets and their ships. The two must agree on the keys and on the order
 * inside arrays, where values have no names. Enums are stored as bare numbers or, for a fleet's
 * role, as one character, so renumbering them changes what a saved battle means.
 */
#include "battle/host/setup_record.h"

#include "core/json.h"

namespace Korvane::Battle {
namespace {

// The twelve skills go into one array without names. A new skill has to be added here, to the list
// in ShipFrom and to the size check there.
Json ShipJson(const ShipSetup& ship) {
    const ShipSkills& s = ship.skills;
    return {{"cls", ship.cls},
            {"name", ship.name},
            {"arm", ship.arm.Serialize()},
            {"hull", ship.hull},
            {"crew", ship.crew},
            {"skills",
             {s.skill, s.skGun, s.skSea, s.skLook, s.skCun, s.skMed, s.skRep, s.skLead, s.gunnery,
              s.knbSpd, s.knbRel, s.knbAcc}},
            {"swordplay", ship.swordplay},
            {"hasShot", ship.hasShot},
            {"deco", ship.deco}};
}

ShipSetup ShipFrom(const Json& json) {
    ShipSetup ship{.cls = json.at("cls").get<std::string>(),
                   .name = json.at("name").get<std::string>(),
                   .hull = json.at("hull").get<float>(),
                   .crew = json.at("crew").get<float>(),
                   .swordplay = json.at("swordplay").get<double>(),
                   .hasShot = json.at("hasShot").get<bool>(),
                   .deco = json.at("deco").get<std::vector<std::string>>()};
    const auto arm = Loadout::Parse(json.at("arm").get<std::string>());
    if (!arm) throw ParseError("Bad loadout in a battle's set-up");
    ship.arm = *arm;
    const auto skills = json.at("skills").get<std::vector<double>>();
    // The loop below indexes without a check, so the count has to be right first.
    if (skills.size() != 12) throw ParseError("Bad skills in a battle's set-up");
    ShipSkills& s = ship.skills;
    // Fills the fields through pointers in ShipJson's order: skills[8] goes to gunnery and
    // skills[11] to knbAcc.
    for (size_t i = 0;
         double* field : {&s.skill, &s.skGun, &s.skSea, &s.skLook, &s.skCun, &s.skMed, &s.skRep,
                          &s.skLead, &s.gunnery, &s.knbSpd, &s.knbRel, &s.knbAcc}) {
        *field = skills[i++];
    }
    return ship;
}

Json FleetJson(const FleetSetup& fleet) {
    Json ships = Json::array();
    for (const ShipSetup& ship : fleet.ships) {
        ships.push_back(ShipJson(ship));
    }
    Json json = {{"team", fleet.team},
                 {"role", std::string(1, static_cast<char>(fleet.role))},
                 {"pirate", fleet.pirate},
                 {"pose", {fleet.pose.x, fleet.pose.y, fleet.pose.z, fleet.pose.headingDeg}},
                 {"ships", std::move(ships)}};
    // Written only when it is set, so a missing key means that the fleet has no such point.
    if (fleet.boundFor) json["boundFor"] = {fleet.boundFor->x, fleet.boundFor->y};
    return json;
}

FleetSetup FleetFrom(const Json& json) {
    const auto role = json.at("role").get<std::string>();
    const auto pose = json.at("pose").get<std::array<double, 4>>();
    // Only role[0] is used below, so an empty or longer text is refused here.
    if (role.size() != 1) throw ParseError("Bad fleet role in a battle's set-up");
    FleetSetup fleet{.team = json.at("team").get<int>(),
                     .role = static_cast<FleetRole>(role[0]),
                     .pirate = json.at("pirate").get<bool>(),
                     .pose = {pose[0], pose[1], pose[2], pose[3]}};
    // On a const value, operator[] must not be given a missing key, hence the test first.
    if (json.contains("boundFor")) {
        const auto point = json["boundFor"].get<std::array<double, 2>>();
        fleet.boundFor = Vec2d(point[0], point[1]);
    }
    for (const Json& ship : json.at("ships")) {
        fleet.ships.push_back(ShipFrom(ship));
    }
    return fleet;
}

}  // namespace

// The seed is written whole, unlike the one in a segment's meta. The foe's doctrine is written in
// either case, but SetupFromText reads it only when there is a human foe.
std::string SetupText(const BattleSetup& setup) {
    Json fleets = Json::array();
    for (const FleetSetup& fleet : setup.fleets) {
        fleets.push_back(FleetJson(fleet));
    }
    const Doctrine& doctrine = setup.doctrine;
    return JsonText(
        {{"seed", setup.seed},
         {"windFrom", setup.windFromDeg},
         {"wind", setup.windStrength},
         {"turnLimit", setup.turnLimit},
         {"doctrine",
          {static_cast<int>(doctrine.stance), static_cast<int>(doctrine.form),
           static_cast<int>(doctrine.fire)}},
         {"admSkill", setup.admSkill},
         {"humanFoe", setup.humanFoe},
         {"foeDoctrine",
          {static_cast<int>(setup.foeDoctrine.stance), static_cast<int>(setup.foeDoctrine.form),
           static_cast<int>(setup.foeDoctrine.fire)}},
         {"fleets", std::move(fleets)}});
}

// The try covers the whole body, so JSON errors raised inside FleetFrom and ShipFrom are caught
// here too.
BattleSetup SetupFromText(std::string_view text) try {
    const Json json = ParseJson(text);
    const auto doctrine = json.at("doctrine").get<std::array<int, 3>>();
    BattleSetup setup{
        .seed = json.at("seed").get<std::uint64_t>(),
        .windFromDeg = json.at("windFrom").get<double>(),
        .windStrength = json.at("wind").get<double>(),
        .turnLimit = json.at("turnLimit").get<int>(),
        .doctrine = {static_cast<DoctrineStance>(doctrine[0]),
                     static_cast<DoctrineForm>(doctrine[1]), static_cast<FireStyle>(doctrine[2])},
        .admSkill = json.at("admSkill").get<double>()};
    // A record without this key still reads, as a battle with no human foe and with foeDoctrine at
    // its default.
    if (json.value("humanFoe", false)) {
        const auto foe = json.at("foeDoctrine").get<std::array<int, 3>>();
        setup.humanFoe = true;
        setup.foeDoctrine = {static_cast<DoctrineStance>(foe[0]), static_cast<DoctrineForm>(foe[1]),
                             static_cast<FireStyle>(foe[2])};
    }
    for (const Json& fleet : json.at("fleets")) {
        setup.fleets.push_back(FleetFrom(fleet));
    }
    return setup;
} catch (const Json::exception& error) {
    // Only the JSON library's errors are reworded; a ParseError from the checks in ShipFrom and
    // FleetFrom goes through with its own text.
    throw ParseError(std::string("Bad battle set-up: ") + error.what());
}

}  // namespace Korvane::Battle
