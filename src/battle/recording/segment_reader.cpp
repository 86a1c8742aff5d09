// Merges a segment into a recording. docs/battles.md gives the format.
#include "battle/recording/battle_recording.h"
#include "core/format.h"
#include "core/maths.h"
#include "core/parse.h"
#include "core/text.h"

#include <algorithm>

namespace Korvane::Battle::Director {
namespace {

constexpr int DecoParts = 6;  // A skin may follow.
constexpr int ShipsToFleet = 5;
constexpr int LongestFlightS = 30;
constexpr int ExplodedBit = 16;

std::string AsText(const JsonValue& value) {
    if (value.IsNumber()) return ToText(value.Num());
    return value.IsBool() ? ToText(value.Bool()) : std::string(value.Str());
}

bool StartsWithThreeNumbers(const JsonValue& list) {
    return list[0].IsNumber() && list[1].IsNumber() && list[2].IsNumber();
}

void ReadMeta(BattleRecording& recording, const JsonValue& meta) {
    // Each field falls back to its present value, so a segment may leave out what has not changed.
    recording.windFrom = meta["windFrom"].Num(recording.windFrom);
    recording.wind = meta["wind"].Num(recording.wind);
    recording.turnSeconds = meta["turnSeconds"].Num(recording.turnSeconds);
    recording.step = meta["step"].Num(recording.step);
    recording.arcMul = meta["arcMul"].Num(recording.arcMul);
    recording.seed = meta["seed"].Int(recording.seed);
    recording.ballSlow = meta["ballSlow"].Num(recording.ballSlow);
}

RecShip ReadShip(const JsonValue& entry) {
    RecShip ship{.id = entry["id"].Int(),
                 .team = entry["team"].Int(),
                 .name = std::string(entry["name"].Str()),
                 .type = std::string(entry["type"].Str()),
                 .gun = std::string(entry["gun"].Str()),
                 .hullMax = entry["hullMax"].Num(1),
                 .crewMax = entry["crewMax"].Num(1),
                 .rigMax = entry["rigMax"].Num(1),
                 .lateen = entry["lateen"].Bool(),
                 .oared = entry["oared"].Bool(),
                 .fleet = entry["fleet"].Int(),
                 .pirate = entry["pirate"].Bool()};
    for (const JsonValue& mount : entry["mounts"].Items()) {
        if (mount.Size() < 5) continue;
        ship.mounts.push_back({mount[0].Num(), mount[1].Num(), mount[2].Num(), mount[3].Num(),
                               mount[4].Num(), AsText(mount[5])});
    }
    // A shorter list is dropped whole, leaving `deco` empty, which lets `ReadHeader` fill it. At
    // most seven parts are kept.
    if (const JsonValue& deco = entry["deco"]; deco.Size() >= DecoParts) {
        for (int part = 0; part < Min(deco.Size(), DecoParts + 1); ++part)
            ship.deco.emplace_back(deco[part].Str());
    }
    for (int side = 0; side < SideCount; ++side)
        ship.armMax[side] = entry["armMax"][side].Num();
    return ship;
}

void ReadShips(BattleRecording& recording, const JsonValue& ships) {
    std::map<int, int> listedOfTeam;
    for (const JsonValue& entry : ships.Items()) {
        if (!entry.IsObject()) continue;
        RecShip ship = ReadShip(entry);
        // Counts the ships of her team listed before her, including those that name their fleet.
        // Without `fleet`, places 0 to 4 go to fleet 0 and place 5 to fleet 1.
        const int place = listedOfTeam[ship.team]++;
        if (!entry.Find("fleet")) ship.fleet = place / ShipsToFleet;
        // Set before the push, while the count is still the place she is about to take. A repeated
        // id leads to the later ship.
        recording.index[ship.id] = Count(recording.ships);
        recording.ships.push_back(std::move(ship));
    }
}

// One flag for each of a side's first `shipCount` ships, or fewer.
std::vector<bool> PirateFlags(std::string_view marks, std::string_view composition, int shipCount) {
    std::vector<bool> flags;
    if (!marks.empty()) {
        for (const std::string_view mark : Split(marks, ','))
            flags.push_back(mark == "1");
        return flags;
    }
    for (const std::string_view row : Split(composition, ';')) {
        const auto fields = Split(row, ',');
        if (fields.size() < 4) continue;
        // The cap keeps the flags within `shipCount`, however large the number given: with 10
        // ships, rows of 4 and 9 yield 4 and then 6 flags.
        const int count = Clamp(TryParseInt(fields[3]).value_or(0), 0, shipCount - Count(flags));
        flags.insert(flags.end(), count, fields[1] == "pirate");
    }
    return flags;
}

// Adds decoration and pirate marks to ships already read. The header lists them by side, so
// `place` counts only the ships of one team, in the order of `ships`. The keys end in `a` for team
// 0 and `b` for team 1.
void ReadHeader(BattleRecording& recording, const JsonValue& header) {
    const auto sides = Split(header["sides"].Str(), '|');
    for (const int team : {0, 1}) {
        const auto extra = [&](std::string key) {
            return header["extraKeys"][key + "ab"[team]].Str();
        };
        const auto decos = Split(extra("deco_"), ',');
        const auto pirates = PirateFlags(extra("pirate_"), HasIndex(sides, team) ? sides[team] : "",
                                         Count(recording.ships));
        int place = 0;
        for (RecShip& ship : recording.ships) {
            if (ship.team != team) continue;
            const auto parts = Split(HasIndex(decos, place) ? decos[place] : "", ':');
            // Decoration from the ship's own entry has precedence.
            if (ship.deco.empty() && Count(parts) >= DecoParts)
                ship.deco.assign(parts.begin(), parts.end());
            // The header can add the mark but not take it away.
            ship.pirate |= HasIndex(pirates, place) && pirates[place];
            ++place;
        }
    }
}

// An entry has 8 numbers, or 12 with the armour of the four sides, and the mast code may follow as
// the 13th. One with 8 to 11 is read without sides, and a shorter one gives the default pose.
RecPose ReadPose(const JsonValue& entry) {
    constexpr std::array fields = {&RecPose::x,     &RecPose::y,    &RecPose::hdg,
                                   &RecPose::speed, &RecPose::sail, &RecPose::hull,
                                   &RecPose::crew,  &RecPose::rig,  &RecPose::sPort,
                                   &RecPose::sStb,  &RecPose::sBow, &RecPose::sStern};
    constexpr int withoutSides = Count(fields) - SideCount;
    RecPose pose;
    if (entry.Size() < withoutSides) return pose;
    pose.sides = entry.Size() >= Count(fields);
    for (int i = 0; i < (pose.sides ? Count(fields) : withoutSides); ++i)
        pose.*fields[i] = entry[i].Num();
    // A missing code reads as 0. Code 21 is 16 + 5: she has exploded, and masts 0 and 2 are down.
    const int mastCode = Clamp(entry[Count(fields)].Int(), 0, 2 * ExplodedBit - 1);
    pose.mastMask = mastCode % ExplodedBit;
    pose.exploded = mastCode >= ExplodedBit;
    return pose;
}

void RaiseArmour(RecShip& ship, const RecPose& pose) {
    // Keeps the highest armour seen on each side, which `SideFrac` takes as the whole.
    for (int side = 0; side < SideCount; ++side)
        ship.armMax[side] = Max(ship.armMax[side], pose.Side(side));
}

void ReadFrames(BattleRecording& recording, const JsonValue& frames) {
    constexpr int withMastCode = 13;
    for (const JsonValue& frame : frames.Items()) {
        const double t = frame[0].Num();
        // Skipping times that do not advance keeps `times` strictly increasing, so `PoseAt` can
        // search it and has no zero interval to divide by.
        if (!frame[1].IsList() || (!recording.times.empty() && t <= recording.times.back()))
            continue;
        recording.times.push_back(t);
        std::vector<RecPose>& poses = recording.frames.emplace_back();
        for (const JsonValue& entry : frame[1].Items()) {
            const RecPose pose = ReadPose(entry);
            // `poses` does not yet hold this pose, so its size is the place of the ship it belongs
            // to.
            if (pose.sides && HasIndex(recording.ships, Count(poses)))
                RaiseArmour(recording.ships[poses.size()], pose);
            recording.mastInfo |= entry.Size() >= withMastCode;
            // Pushed even when it is the default, so that the poses after it stay with their
            // ships.
            poses.push_back(pose);
        }
    }
}

RecBall ReadBall(const JsonValue& entry) {
    RecBall ball{.index = entry[0].Int(), .part = std::string(entry[1].Str())};
    // Elements that are no number become 0 instead of being left out, since `HasWorldVel` goes by
    // their places.
    for (const JsonValue& element : entry.Items())
        ball.raw.push_back(element.Num());
    return ball;
}

int PointsInFlight(const JsonValue& points) {
    int count = 0;
    // Stops at the end of the list too, where the missing point reads as 0. Flags 1, 1, 0, 1 give
    // 2.
    while (points[count][4].Int() == 1)
        ++count;
    return count;
}

RecVolley ReadVolley(const JsonValue& entry) {
    // `ReadVolleys` asks for 10 elements only; what is missing after them reads as ammo 0, flight
    // time 0 and empty lists.
    RecVolley volley{.ammo = Clamp(entry[14].Int(), 0, 2),
                     .flightS = Clamp(entry[15].Num(), 0, LongestFlightS),
                     .t = entry[0].Num(),
                     .shooter = entry[1].Int(),
                     .target = entry[2].Int(),
                     .balls = entry[3].Int(),
                     .hits = entry[4].Int(),
                     .pierced = entry[5].Int(),
                     .ricochets = entry[6].Int(),
                     .mx = entry[7].Num(),
                     .my = entry[8].Num(),
                     .mz = entry[9].Num()};
    for (const JsonValue& ball : entry[10].Items()) {
        if (ball.Size() > 0) volley.perBall.push_back(ReadBall(ball));
    }
    for (const JsonValue& gun : entry[11].Items())
        volley.guns.push_back(gun.Int());
    for (const JsonValue& path : entry[12].Items()) {
        if (path[1].IsList()) volley.pathLen[path[0].Int()] = PointsInFlight(path[1]);
    }
    return volley;
}

// Compares with the last volley kept. If that one was at 12, a volley at 11.9 is stale, and so is
// one at 12 from the same shooter at the same target, while another ship's at 12 is not. The time
// test keeps the list in order for `VolleysBetween`.
bool IsStale(const RecVolley& volley, const RecVolley& last) {
    return volley.t < last.t - 1e-9 ||
           (volley.t == last.t && volley.shooter == last.shooter && volley.target == last.target);
}

void ReadVolleys(std::vector<RecVolley>& volleys, const JsonValue& entries) {
    for (const JsonValue& entry : entries.Items()) {
        if (entry.Size() < 10) continue;
        RecVolley volley = ReadVolley(entry);
        if (volleys.empty() || !IsStale(volley, volleys.back()))
            volleys.push_back(std::move(volley));
    }
}

void ReadTurns(std::vector<RecTurn>& turns, const JsonValue& entries) {
    for (const JsonValue& entry : entries.Items()) {
        if (entry.Size() < 3 || std::ranges::count(turns, entry[0].Int(), &RecTurn::turn) > 0)
            continue;
        RecTurn& turn = turns.emplace_back(RecTurn{entry[0].Int(), entry[1].Num()});
        for (const JsonValue& order : entry[2].Items()) {
            if (order.Size() >= 4)
                turn.orders.push_back(
                    {order[0].Int(), AsText(order[1]), order[2].Int(), order[3].Int()});
        }
    }
}

int RoleOf(const JsonValue& role) {
    constexpr std::string_view initials = "werm";
    if (role.IsNumber()) return HasIndex(initials, role.Int()) ? role.Int() : -1;
    // Only the first letter counts, in either case: `Escort` gives 1. For a letter not in
    // `initials`, `find` returns `npos`, which the cast turns into -1.
    return role.Str().empty() ? -1 : static_cast<int>(initials.find(ToLower(Left(role.Str(), 1))));
}

RecFleetInfo ReadFleet(const JsonValue& entry) {
    RecFleetInfo fleet{.team = entry["t"].Int(),
                       .fleet = entry["f"].Int(),
                       .role = RoleOf(entry["role"]),
                       .flag = entry["flag"].Int(-1),
                       .rng = entry["rng"].Int(-1),
                       .tac = entry["tac"].Int(-1),
                       .man = entry["man"].Int(-1),
                       .ex = entry["ex"].Int(),
                       .ma = entry["ma"].Int(),
                       .mp = entry["mp"].Int(),
                       .rev = Max(entry["rev"].Num(), 0)};
    // All three or none, so the doctrine is never half known.
    if (const JsonValue& doctrine = entry["dv"]; StartsWithThreeNumbers(doctrine)) {
        fleet.dvForm = doctrine[0].Int();
        fleet.dvFire = doctrine[1].Int();
        fleet.dvStance = doctrine[2].Int();
    }
    if (const JsonValue& target = entry["go"]; StartsWithThreeNumbers(target)) {
        fleet.goOn = true;
        fleet.goX = target[0].Num();
        fleet.goY = target[1].Num();
        fleet.goHdg = target[2].Num();
        fleet.goArrived = target[3].Int();
    }
    return fleet;
}

// `segmentStart` is the recording's length before this segment's frames were merged. A set that
// comes with frames 31 to 60, after a recording that ended at 30, holds from 30; the set that
// opens the battle holds from the first frame.
void ReadFinfo(BattleRecording& recording, const JsonValue& fleets, double segmentStart) {
    const bool opensBattle =
        segmentStart <= 0 && recording.finfo.empty() && !recording.times.empty();
    RecFleetSet set{.t0 = opensBattle ? recording.times.front() : segmentStart};
    for (const JsonValue& entry : fleets.Items()) {
        if (entry.IsObject()) set.list.push_back(ReadFleet(entry));
    }
    // An empty set would hide the one in force before it.
    if (!set.list.empty()) recording.finfo.push_back(std::move(set));
}

}  // namespace

void BattleRecording::Append(std::string_view text) {
    Append(MiniJson::Parse(text));
}

void BattleRecording::Append(const JsonValue& segment) {
    if (!segment.IsObject()) throw ParseError("battle recording: object expected");

    // Must be taken before `ReadFrames` extends the recording, as `ReadFinfo` needs the time at
    // which this segment begins.
    const double start = Duration();
    ReadMeta(*this, segment["meta"]);
    // Ships are taken from the first segment that has them, and their places then stay fixed,
    // because frames refer to ships by place. The header and the frames come after, as both work
    // on ships already listed.
    if (ships.empty()) {
        ReadShips(*this, segment["ships"]);
        ReadHeader(*this, segment["header"]);
    }
    ReadFrames(*this, segment["frames"]);
    ReadVolleys(volleys, segment["volleys"]);
    ReadTurns(turns, segment["turns"]);
    if (segment["ctl"].IsObject()) ctl.push_back(segment["ctl"]);
    ReadFinfo(*this, segment["finfo"], start);
    ++Version;
}

BattleRecording BattleRecording::Parse(std::string_view text) {
    BattleRecording recording;
    recording.Append(text);
    return recording;
}

BattleRecording BattleRecording::ParseFile(std::string_view text) {
    BattleRecording recording;
    // Bad JSON anywhere in the file throws before the first merge, and a value that is no object
    // throws in `Append`.
    for (const JsonValue& segment : MiniJson::ParseAll(text))
        recording.Append(segment);
    return recording;
}

}  // namespace Korvane::Battle::Director
