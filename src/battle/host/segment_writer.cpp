/*
 * Turns the state of a running battle into the JSON text of one turn, mostly as arrays whose
 * values are known by place alone, so an order changed here changes the format. The constructor
 * records the orders, AddFrame and AddVolley append what happens as the turn runs, and Finish adds
 * the fleets and the control panel and gives the text. The battle is held by reference and read
 * afresh at each call, so it must outlive the writer, and the calls must keep pace with the turn.
 */
#include "battle/host/segment_writer.h"

#include "battle/engine/maneuver/maneuver.h"
#include "battle/host/doctrine_edge.h"
#include "core/json.h"

namespace Korvane::Battle {
namespace {

// Seconds into a turn before the player sees what the enemy's fleets have been ordered.
constexpr double EnemyRevealS = 10;

constexpr int Unset = -1;
// Added to the mast mask in a pose, so the mask has to stay below 16 for a reader to tell the two
// apart.
constexpr int ExplodedBit = 16;
// The keys are meta, ships, frames, turns, volleys, ctl and finfo; meta and ships are written only
// for turn 0.
constexpr int SegmentKeys = 7;

// The reader takes two volleys between the same ships at the same time for one, and its windows of
// time leave out their start.
constexpr double VolleyStaggerS = 0.001;

// ShipEntry's "armMax" and the poses both follow this order, so a side's armour is matched to its
// maximum by place.
constexpr std::array RecordedSides{Sector::Port, Sector::Starboard, Sector::Bow, Sector::Stern};
constexpr ByGunKind<const char*> KindNames{"starboard", "port", "bow", "stern"};

// The number of decimals is an index into Scales and must be from 0 to 7. With 2, 12.346 becomes
// 1235 / 100 and is written as 12.35.
Json Rounded(double value, int decimals = 2) {
    constexpr std::array<double, 8> Scales{1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
    const double rounded = std::round(value * Scales[decimals]) / Scales[decimals];
    // A whole result is written as an integer: 12.001 gives 12 and not 12.0, and -0.001 gives 0
    // and not -0.0.
    return rounded == TruncToInt(rounded) ? Json(TruncToInt(rounded)) : Json(rounded);
}

// Adds three separate numbers, not a nested array. A null value becomes an array at the first
// push_back, and ShipEntry relies on that: its new mount entry is null, and insert would throw if
// it came first.
void Append(Json& array, const Vec3d& vector) {
    for (const double value : {vector.x, vector.y, vector.z})
        array.push_back(Rounded(value));
}

// The number of an order, with -1 for the value that means none.
template <class Code>
int CodeOf(Code code, Code none) {
    return code == none ? Unset : static_cast<int>(code);
}

// The seed is cut down to fit an int, so 2147483650 is written as 3. SetupText keeps the whole
// seed.
Json Meta(const BattleRun& run, const BattleSetup& setup) {
    return {{"windFrom", Rounded(run.geo.windFromDeg)},
            {"wind", Rounded(run.geo.windStrength)},
            {"turnSeconds", Rounded(run.tuning.TurnSeconds)},
            {"step", Rounded(run.tuning.Step)},
            {"ballSlow", Rounded(run.tuning.BallSlow)},
            {"seed", setup.seed % std::numeric_limits<int>::max()}};
}

Json ShipEntry(const BMShip& ship, const ShipSetup& setup, bool pirate) {
    Json mounts = Json::array();
    for (const GunMount& mount : ship.mounts) {
        Json& entry = mounts.emplace_back();
        Append(entry, mount.position);
        entry.insert(entry.end(), {Rounded(mount.centerDeg, 1), Rounded(mount.halfArcDeg, 1),
                                   KindNames[mount.kind]});
    }
    Json armour;
    for (const Sector side : RecordedSides)
        armour.push_back(Rounded((*ship.sections)[side].sectMax, 0));
    return {{"id", ship.id},
            {"team", ship.team},
            {"fleet", ship.v2.fleet},
            {"name", ship.name},
            {"type", setup.cls},
            {"gun", ship.gun->id},
            {"hullMax", Rounded(ship.structMax, 1)},
            {"crewMax", Rounded(ship.crewMax, 0)},
            {"rigMax", Rounded(ship.rigMax, 1)},
            {"lateen", ship.spec->lateen},
            {"oared", ship.spec->oared},
            {"pirate", pirate},
            {"deco", setup.deco},
            {"mounts", std::move(mounts)},
            {"armMax", std::move(armour)}};
}

// Takes the engine's ship by the number of entries written so far, so run.ships must follow the
// set-up's order, fleet by fleet. With fleets of 2 and 3, the second fleet's first ship is
// run.ships[2].
Json Ships(const BattleRun& run, const BattleSetup& setup) {
    Json ships = Json::array();
    for (const FleetSetup& fleet : setup.fleets) {
        for (const ShipSetup& ship : fleet.ships)
            ships.push_back(ShipEntry(run.ships[ships.size()], ship, fleet.pirate));
    }
    return ships;
}

// Hull and crew are rounded so that a reader agrees with the engine on whether she still fights.
Json PoseEntry(const BMShip& ship) {
    // A hull of 0.04 would round to 0 and look lost, so anything above 0 is written as at least 1.
    const float hull = ship.structure > 0 ? Max(ship.structure, 1) : 0;
    // With a striking limit of 20, a crew of 20.4 is written as 21 and one of 19.6 as 19; rounding
    // to the nearest would give 20 for both.
    const bool manned = ship.crew > BMShip::StrikingCrew * ship.crewMax;
    Json pose = Json::array({Rounded(ship.st.x), Rounded(ship.st.y), Rounded(ship.st.headingDeg, 1),
                             Rounded(ship.st.speed), Rounded(ship.sail), Rounded(hull, 1),
                             manned ? CeilToInt(ship.crew) : FloorToInt(ship.crew),
                             Rounded(ship.rigging, 1)});
    for (const Sector side : RecordedSides)
        pose.push_back(Rounded((*ship.sections)[side].sectHp, 0));
    // A mask of 3 on a ship that has exploded gives 19.
    pose.push_back(ship.geo.MastMask() + (ship.exploded ? ExplodedBit : 0));
    return pose;
}

// Turns are numbered from 1 here, while run.turn starts at 0. Ships out of the battle are left
// out, so an entry is found by its ship's id and not by its place. A sail setting of 0.75 is
// written as 75.
Json TurnEntry(const BattleRun& run) {
    Json orders = Json::array();
    for (const BMShip& ship : run.ships) {
        if (!ship.InBattle()) continue;
        orders.push_back(Json::array(
            {ship.id, ManeuverV2::OrderName(ship), ship.v2.tgtId, RoundToInt(100 * ship.sailSet)}));
    }
    return Json::array({run.turn + 1, Rounded(run.time), std::move(orders)});
}

Json BallEntry(const HitRecord& hit) {
    const Strike& strike = hit.strike;
    Json entry = Json::array({hit.shot, strike.part});
    Append(entry, strike.point);
    Append(entry, strike.normal);
    entry.insert(entry.end(),
                 {Rounded(strike.cosInc), Rounded(strike.impact.angleDeg, 0),
                  Rounded(strike.thickCm, 0), Rounded(strike.impact.penCm, 0),
                  Rounded(strike.impact.leak), static_cast<int>(strike.impact.Result())});
    return entry;
}

// The word "miss" stands where a hit has its part, so the second value tells the two kinds apart.
Json BallEntry(const MissRecord& miss) {
    Json entry =
        Json::array({miss.shot, "miss", Rounded(miss.splash.x, 1), Rounded(miss.splash.y, 1)});
    // Without a flight time the entry ends after 4 values; with one it has 9.
    if (!miss.flightT) return entry;
    Append(entry, miss.worldVelocity);
    entry.insert(entry.end(), {Rounded(miss.dragC, 7), Rounded(*miss.flightT, 3)});
    return entry;
}

// Begins with the shot's number, so that the path can be matched to its entry among the balls.
Json PathEntry(const HitRecord& hit) {
    Json steps = Json::array();
    for (const Strike& strike : hit.path) {
        Json& step = steps.emplace_back(Json::array({strike.part}));
        Append(step, strike.point);
        step.insert(step.end(), {static_cast<int>(strike.impact.Result()),
                                 Rounded(strike.impact.leak), Rounded(strike.thickCm, 0)});
    }
    return Json::array({hit.shot, std::move(steps)});
}

// The flag passes down the column as ships leave the battle, and is NoShip when none is left in
// it.
int Flagship(const BattleRun& run, const MV2Fleet& fleet) {
    for (const int id : fleet.column) {
        if (run.Ship(id)->InBattle()) return id;
    }
    return NoShip;
}

// Each side sees itself as team 0.
int TeamSeenBy(int team, int view) {
    // From view 1, team 1 becomes 0 and team 0 becomes 1; from view 0 nothing changes.
    return view == PlayerTeam ? team : team == view ? PlayerTeam : EnemyTeam;
}

// The role's enum value is a character, written as a text of one letter. Progress is a whole
// percentage: 0.42 gives 42, and a negative value gives -1. The reveal delay compares the engine's
// own team number with the view, not the swapped one.
Json FleetEntry(const BattleRun& run, const MV2Fleet& fleet, int view, const Humans& humans) {
    const Doctrine doctrine = DoctrineOf(fleet, humans);
    Json entry = {{"t", TeamSeenBy(fleet.team, view)},
                  {"f", fleet.fi},
                  {"role", std::string(1, static_cast<char>(fleet.role))},
                  {"flag", Flagship(run, fleet)},
                  {"rng", fleet.rng},
                  {"tac", fleet.tac},
                  {"man", CodeOf(fleet.man, FleetManeuver::None)},
                  {"ma", fleet.manActive ? 1 : 0},
                  {"mp", fleet.manProg < 0 ? Unset : RoundToInt(100 * fleet.manProg)},
                  {"ex", fleet.exe},
                  {"dv", Json::array({doctrine.form, doctrine.fire, doctrine.stance})},
                  {"rev", fleet.team == view ? 0.0 : EnemyRevealS}};
    if (fleet.gotoLive) {
        entry["go"] =
            Json::array({Rounded(fleet.gotoX, 1), Rounded(fleet.gotoY, 1),
                         Rounded(fleet.gotoHdg.value_or(Unset), 0), fleet.gotoArr ? 1 : 0});
    }
    return entry;
}

// The viewer's leading fleet comes first. The loop skips it by its address, so it has to be a
// reference into run.v2->fleets; a copy would be listed twice.
Json Fleets(const BattleRun& run, int view, const Humans& humans) {
    const MV2Fleet& commanded = LeadingFleet(run, view, humans);
    Json fleets = Json::array({FleetEntry(run, commanded, view, humans)});
    for (const MV2Fleet& fleet : run.v2->fleets) {
        if (&fleet != &commanded) fleets.push_back(FleetEntry(run, fleet, view, humans));
    }
    return fleets;
}

// Each one-off manoeuvre, whether it may be ordered, and why not.
Json Options(const MV2Fleet& own) {
    Json options = Json::array();
    // Counts through the enum's numbers, so the one-off manoeuvres must stay together between
    // these two.
    for (int code = static_cast<int>(FleetManeuver::WeatherGage);
         code <= static_cast<int>(FleetManeuver::HeaveTo); ++code) {
        const bool free = !own.manActive && !own.ships.empty();
        options.push_back({code, free ? 1 : 0,
                           free                ? ""
                           : own.ships.empty() ? "No ships"
                                               : "A manoeuvre is under way"});
    }
    return options;
}

// The orders are given as they were sent, since the player's panel sends them back.
Json Control(const BattleRun& run, double time, const PlayerOrders& orders,
             SegmentWriter::Status status, int view, const Humans& humans) {
    const MV2Fleet& own = LeadingFleet(run, view, humans);
    const Doctrine enemy = DoctrineOf(LeadingFleet(run, 1 - view, humans), humans);
    const auto [stance, form, fire] = EdgeOf(run, view, humans);
    // Doctrines go here as stance, form, fire, while FleetEntry's "dv" goes form, fire, stance.
    return {{"t", Rounded(time)},
            {"tactic", CodeOf(orders.tactic, Tactic::None)},
            {"man4", CodeOf(orders.maneuver, FleetManeuver::None)},
            {"exec", CodeOf(orders.execution, Execution::Together)},
            {"range", CodeOf(orders.range, FleetRange::None)},
            {"focus", orders.focus},
            {"aiRange", own.rng},
            {"aiTactic", own.tac},
            {"eflag", Json::array({enemy.stance, enemy.form, enemy.fire})},
            {"canStop", status.canStop ? 1 : 0},
            {"fled", status.fled ? 1 : 0},
            {"knb", Json::array({stance, form, fire})},
            {"opts", Options(own)}};
}

}  // namespace

SegmentWriter::SegmentWriter(const BattleRun& battle, const BattleSetup& setup)
    : run(battle),
      humans{true, setup.humanFoe},
      segment(std::make_unique<Json>(JsonObjectFor(SegmentKeys))) {
    // A later segment has no frame until AddFrame is called.
    if (run.turn == 0) {
        (*segment)["meta"] = Meta(run, setup);
        (*segment)["ships"] = Ships(run, setup);
        AddFrame(run.time);
    }
    (*segment)["turns"].push_back(TurnEntry(run));
}

// Defined here, where the JSON type is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
SegmentWriter::~SegmentWriter() = default;

// Ships out of the battle are posed too, so a ship keeps the same place in each frame.
void SegmentWriter::AddFrame(double time) {
    Json poses = Json::array();
    for (const BMShip& ship : run.ships)
        poses.push_back(PoseEntry(ship));
    (*segment)["frames"].push_back(Json::array({Rounded(time), std::move(poses)}));
}

void SegmentWriter::AddVolley(const VolleyEv& volley) {
    const HitReport& report = volley.report;
    Json balls = Json::array();
    Json paths = Json::array();
    for (const BallRecord& ball : report.hitLog) {
        balls.push_back(std::visit([](const auto& record) { return BallEntry(record); }, ball));
        const auto* hit = std::get_if<HitRecord>(&ball);
        if (hit && !hit->path.empty()) paths.push_back(PathEntry(*hit));
    }
    int pierced = 0;
    for (const auto& [part, tally] : report.byPart)
        pierced += tally.pierced;

    // Two volleys at 12 are written at 12.001 and 12.002. Max keeps the times rising even if a
    // volley comes with an earlier time, and the three decimals below keep the stagger from being
    // rounded away.
    lastVolleyTime = Max(volley.t, lastVolleyTime) + VolleyStaggerS;
    (*segment)["volleys"].push_back(
        Json::array({Rounded(lastVolleyTime, 3), volley.shooter, volley.target, report.shots,
                     report.hits, pierced, report.ricochets, Rounded(volley.muzzle.x),
                     Rounded(volley.muzzle.y), Rounded(volley.muzzle.z), std::move(balls),
                     volley.guns, std::move(paths), volley.rng ? 1 : 0,
                     volley.chain ? AmmoKind::Chain : AmmoKind::Round, Rounded(volley.flightS)}));
}

// Can be called once for each human: "ctl" and "finfo" are replaced at each call, and the rest of
// the segment stays as it was.
std::string SegmentWriter::Finish(const PlayerOrders& orders, Status status, int view) {
    (*segment)["ctl"] = Control(run, startTime, orders, status, view, humans);
    (*segment)["finfo"] = Fleets(run, view, humans);
    if (view == PlayerTeam || !segment->contains("ships")) return JsonText(*segment);
    // The swap is made in a copy; made in place, a second call for the same view would swap the
    // teams back.
    Json seen = *segment;
    for (Json& ship : seen["ships"]) {
        ship["team"] = TeamSeenBy(ship["team"].get<int>(), view);
    }
    return JsonText(seen);
}

}  // namespace Korvane::Battle
