/*
 * Turns a JSON scene into a database that a server can start from. PrepareScene checks the keys,
 * then takes one of three ways: fleets alone for a newcomer to a world that has run, a new world
 * with fleets for a newcomer to a fresh folder, or an account with a captain placed as the scene
 * says. Place and storm are set on live objects and saved by a step of the realm; the other
 * changes are merged into the saved JSON afterwards.
 */
#include "support/scene.h"

#include "core/json.h"
#include "core/tasks.h"
#include "model/captain.h"
#include "navigation/course.h"
#include "navigation/fleet.h"
#include "navigation/ports.h"
#include "navigation/seat.h"
#include "server/accounts.h"
#include "server/placed_fleets.h"
#include "server/realm.h"
#include "server/world_record.h"
#include "simulation/shipping/bot_parts.h"
#include "simulation/shipping/spawn_traders.h"
#include "simulation/shipping/spawn_warships.h"
#include "support/baked_chart.h"

namespace Korvane {
namespace {

using namespace Server;

// A default Scene, written as JSON, is also the list of keys that a scene may have. A new field
// must therefore be named in JSON_RECORD below, or Patch refuses it.
struct Scene {
    std::string name = "Ana Reis";
    std::string nation = "portuguese";
    std::string port;
    // Latitude, then longitude, in degrees.
    std::optional<std::array<float, 2>> atSea;
    float heading = 270;
    bool knowsAllPorts = false;
    float stormWaves = 0;
    // This and the profile, world and ports below hold only changes, which are merged into the
    // saved records.
    Json captain = Json::object();
    Json profile = Json::object();
    Json caravans = Json::array();  // whole records: {"captain": {...}, "inArmada": false}
    Json world = Json::object();
    Json ports = Json::object();
    // Each entry is read as a PlacedFleet.
    Json fleets = Json::array();
    bool newcomer = false;  // no captain: the player makes his own, and the fleets wait at atSea
};
JSON_RECORD(Scene, name, nation, port, atSea, heading, knowsAllPorts, stormWaves, captain, profile,
            caravans, world, ports, fleets, newcomer)

// A computer fleet under sail near the captain.
struct PlacedFleet {
    std::string kind = "pirate";     // or "navy", "trader"
    float bearing = 90;              // from the captain, clockwise from north
    float distance = 15;             // map units, about a kilometre each
    std::optional<float> heading;    // the way she sails; she circles him when not given
    std::vector<std::string> ships;  // ship classes, in place of those she was given
    std::optional<int> crew;         // on each ship, in place of a full crew
    std::optional<float> hull;       // each ship's condition, 0..1, as after an earlier fight
};
JSON_RECORD(PlacedFleet, kind, bearing, distance, heading, ships, crew, hull)

// A misspelt key would otherwise be passed over in silence.
void Patch(Json& record, const Json& changes) {
    // All the outermost keys are checked before anything is merged, so a refused patch leaves the
    // record as it was. Further down, merge_patch takes objects key by key, replaces arrays whole
    // and removes a key whose new value is null.
    for (const auto& [key, value] : changes.items()) {
        if (!record.contains(key)) throw ParseError("The scene has an unknown key: " + key);
    }
    record.merge_patch(changes);
}

void PatchWorldRecord(Store& store, const std::string& key, const Json& changes) {
    // The record must exist already: value() throws when there is none.
    Json record = ParseJson(store.WorldRecord(key).value());
    Patch(record, changes);
    store.PutWorldRecord(key, JsonText(record));
}

const PortData& PortNamed(const WorldSim& sim, const std::string& id) {
    const PortData* port = Port(sim, id);
    if (!port) throw ParseError("The scene has an unknown port: " + id);
    return *port;
}

void Place(const WorldSim& sim, Seat& seat, const Scene& scene) {
    // With both a port and atSea, he enters the port first and then leaves it for the sea. With
    // neither, he stays where his creation put him.
    if (!scene.port.empty()) Ports::Enter(seat, PortNamed(sim, scene.port));
    if (scene.knowsAllPorts) Ports::RevealAll(seat);
    if (!scene.atSea) return;
    Ports::Leave(seat);
    seat.fleet.SetThrottleFrac(0);
    seat.fleet.SetHeading(scene.heading);
    seat.fleet.ResetTrail(AtLatLon(scene.atSea->at(0), scene.atSea->at(1)));
}

// It stands still, and blows at full force for hours: from the east, in northern waters.
void RaiseStorm(Weather& weather, Vec2 over, float waves) {
    // South of the fleet, as y grows northward. Winds turn anticlockwise about a northern storm,
    // so on its north side they come from the east.
    const Vec2 eye = over - Vec2(0, 60);
    // With the test below, waves of 5 make a gale, 7 a storm, and 9 or more a hurricane.
    const StormType type = waves < 9 ? StormType::Storm : StormType::Hurricane;
    weather.storms.push_back({.id = ++weather.stormSeq,
                              .type = waves < 6 ? StormType::Gale : type,
                              .eye = eye,
                              .radiusKm = 400,
                              .peakWaves = waves,
                              .age = 1000,
                              .lifeDays = 4000});
}

void PatchWorld(Realm& realm, const Scene& scene) {
    PatchWorldRecord(realm.store, std::string(WorldKey), scene.world);
    for (const auto& [id, changes] : scene.ports.items()) {
        const PortData& port = PortNamed(realm.sim, id);
        // Writes the port's present state first, so that there is a record to patch.
        SavePort(realm.store, State(realm.sim, port));
        PatchWorldRecord(realm.store, PortKey(port), changes);
    }
}

void PatchRecords(Realm& realm, AccountId account, const Scene& scene) {
    // The account was made a moment ago for this one captain, so the first row is his.
    CaptainRow row = realm.store.CaptainsOf(account).front();
    Json record = ParseJson(row.record);
    Patch(record["captain"], scene.captain);
    Patch(record["profile"], scene.profile);
    // Caravans replace the saved list instead of being merged into it; an empty list leaves it
    // alone.
    if (!scene.caravans.empty()) record["caravans"] = scene.caravans;
    row.record = JsonText(record);
    // The row keeps the gold beside the record, and the two must agree after a patch.
    row.gold = record["captain"]["gold"];
    realm.store.UpdateCaptain(row);
    PatchWorld(realm, scene);
}

// A unit vector for a compass bearing, with x to the east and y to the north: 0 gives (0, 1) and
// 90 gives (1, 0).
Vec2 Toward(float degrees) {
    const float radians = glm::radians(degrees);
    return {std::sin(radians), std::cos(radians)};
}

// Gives null when the spawning finds no room, which the caller must check.
CaptainPtr MakeFleet(WorldSim& sim, const std::string& kind) {
    if (kind == "pirate") return SpawnPirate(sim);
    if (kind == "navy") return SpawnNavy(sim, nullptr);
    if (kind == "trader") return SpawnTrader(sim);
    throw ParseError("The scene has an unknown kind of fleet: " + kind);
}

// A long straight leg, or many rounds of him at her distance.
Course CourseOf(const PlacedFleet& how, Vec2 captain, Vec2 at) {
    constexpr float LegLength = 400;
    constexpr int Rounds = 40, Sides = 16;
    if (how.heading) return {at, at + LegLength * Toward(*how.heading)};
    Course course;
    // Corners lie 22.5 degrees apart, clockwise. The first is the fleet's own place, and the 641st
    // closes the fortieth round there.
    for (int corner = 0; corner <= Rounds * Sides; ++corner)
        course.push_back(captain + how.distance * Toward(how.bearing + corner * 360.0f / Sides));
    return course;
}

// Each sails her course, and then to the port nearest to where she began.
std::vector<CaptainPtr> FleetsNear(WorldSim& sim, Vec2 captain, const Json& placed) {
    std::vector<CaptainPtr> fleets;
    for (const Json& entry : placed) {
        // Patched for the check of its keys alone; the values are read from the entry itself.
        Json known = PlacedFleet();
        Patch(known, entry);
        const auto how = entry.get<PlacedFleet>();
        CaptainPtr fleet = MakeFleet(sim, how.kind);
        if (!fleet) throw ParseError("The world has no room for a fleet of kind " + how.kind);
        // New ships come before crew and hull, so that those two apply to them as well.
        if (!how.ships.empty()) {
            fleet->ships.clear();
            for (const std::string& shipClass : how.ships)
                fleet->ships.push_back(NewShip(shipClass, fleet->name + "'s " + shipClass));
        }
        if (how.crew) {
            for (const ShipPtr& ship : fleet->ships)
                ship->crew = *how.crew;
        }
        if (how.hull) {
            if (!(*how.hull > 0 && *how.hull <= 1))
                throw ParseError("A placed fleet's hull is a condition above 0 and at most 1");
            for (const ShipPtr& ship : fleet->ships)
                ship->hull = *how.hull;
        }
        const Vec2 at = captain + how.distance * Toward(how.bearing);
        fleet->state = CaptainState::Sailing;
        fleet->dockedPort.clear();
        fleet->destPort = sim.zones.NearestPort(at)->id;
        fleet->pos = at;
        fleet->route = CourseOf(how, captain, at);
        // Point 0 is where she already lies, so she makes for point 1. Both kinds of course have
        // at least two points.
        fleet->routeIdx = 1;
        // Along the first leg: a fleet that circles from bearing 90 has its next corner at 112.5,
        // so she starts on 191.25.
        fleet->heading = Fleet::AngleOf(fleet->route[1] - at);
        fleet->cooldown = 0;
        fleets.push_back(fleet);
    }
    return fleets;
}

// The world's record is the sign of a world that has run. The file is looked for first, and the
// store is not opened when it is missing.
bool HasRun(const Path& dataFolder) {
    return exists(dataFolder / Store::FileName) &&
           Store(dataFolder / Store::FileName).WorldRecord(WorldKey).has_value();
}

// A world that has run keeps its records, and its captains where they are: only the fleets join it,
// at its server's next start.
void AddFleets(const Path& dataFolder, const Scene& scene) {
    if (!scene.world.empty() || !scene.ports.empty()) {
        throw ParseError("A world that has run takes only fleets from a scene");
    }
    // This world exists only to make the fleets and is not saved; they alone go into the store.
    WorldSim sim(BakedChart(), SimSeed);
    Store store(dataFolder / Store::FileName);
    // PrepareScene has made sure by now that atSea is given.
    const Vec2 at = AtLatLon(scene.atSea->at(0), scene.atSea->at(1));
    PlaceFleets(store, FleetsNear(sim, at, scene.fleets));
}

}  // namespace

// Gives the sign-in of the scene's captain, or an empty one for a newcomer, who has no account
// yet. A scene that cannot be met throws ParseError.
Wire::Auth PrepareScene(const Path& dataFolder, std::string_view sceneJson) {
    // Serves the check of the keys alone; the scene is read afresh from the text below.
    Json known = Scene();
    Patch(known, ParseJson(sceneJson));
    const auto scene = FromJson<Scene>(sceneJson);

    create_directories(dataFolder);
    if (scene.newcomer && !scene.atSea) {
        throw ParseError("A scene for a newcomer places its fleets at atSea");
    }
    // Asked before the realm below opens the same database.
    if (scene.newcomer && HasRun(dataFolder)) {
        AddFleets(dataFolder, scene);
        return {};
    }
    Realm realm({.chart = BakedChart(),
                 .databaseFile = dataFolder / Store::FileName,
                 .routeSearches = &TaskPool::Inline()});
    if (scene.newcomer) {
        // No step is run on this path, so the world's record is written by hand. PatchWorld needs
        // it, and it makes HasRun true for the next scene in this folder.
        realm.store.PutWorldRecord(WorldKey, WorldRecordText(realm.sim, realm.weather));
        PatchWorld(realm, scene);
        const Vec2 at = AtLatLon(scene.atSea->at(0), scene.atSea->at(1));
        PlaceFleets(realm.store, FleetsNear(realm.sim, at, scene.fleets));
        return {};
    }
    const Credentials account = *Accounts(realm.store, Clock::System()).Register("127.0.0.1");
    const auto made = realm.roster.Create(account.id, {.nation = scene.nation, .name = scene.name});
    // The result is either the new player or a code that says why the captain was refused.
    if (const auto* code = std::get_if<std::string>(&made)) {
        throw ParseError("The scene's captain is refused: " + *code);
    }
    Player& player = *std::get<Player*>(made);
    // Saved with his player there, he waits where he is until his slot is picked.
    realm.roster.Welcome(player, [](const std::string&) {});
    Place(realm.sim, *player.seat, scene);
    // Comes after Place, which may have made more ports known.
    player.fog.ChartKnownPorts(*player.seat);
    if (scene.stormWaves > 0) {
        // The storm is set about the fleet's position, so the fleet must have been placed.
        RaiseStorm(realm.weather, player.seat->fleet.Position(), scene.stormWaves);
    }
    // PatchRecords works on what is stored, so the changes made in memory above have to be saved
    // first.
    realm.Step();
    PatchRecords(realm, account.id, scene);
    // Made after the step, the fleets start exactly at the places given, around where the captain
    // now lies.
    PlaceFleets(realm.store, FleetsNear(realm.sim, player.seat->fleet.Position(), scene.fleets));
    return {.id = std::to_string(account.id), .secret = account.secret};
}

}  // namespace Korvane
