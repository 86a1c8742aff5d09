// The director's shot plan: which moments of the battle are worth a shot, and flag shots between.
#include "battle/film/cam_director.h"

#include "core/maths.h"

#include <algorithm>
#include <cmath>

namespace Korvane::Battle::Director {
namespace {

// Turns the recorded ships and balls into a timeline of shots without holes. Build gathers
// candidates from losses, hails of hits and volleys, hands out the time by priority, and closes
// what is left by stretching a neighbour or adding flag shots. The same pass refills devts, from
// which the drone picks its moments. The constructor fills squad, byId, idxOf and lost before the
// first Build, which reads them; Rebuild refreshes lost, freezes the shots under way and has Build
// plan the rest. Random sides and yaws come from one seeded stream, so the order of the draws
// shapes the plan.
constexpr double Never = 1e9;
constexpr double LeadIn = 20;      // seconds shown before the first watched shot
constexpr double TailAfter = 12;   // and after the last thing worth seeing
constexpr double BallTail = 4.5;   // a ball is worth watching this long after it lands
constexpr double LossTail = 9;     // and a loss this long after it
constexpr double ClusterGapS = 4;  // hits on one victim closer than this form one hail
constexpr int ClusterMin = 3;
constexpr double VolleyGapS = 3;     // balls of one shooter at one target this close: a volley
constexpr double StretchGapS = 2.5;  // a shorter gap is closed by stretching, a longer filled
constexpr double FlagLen = 6;

double Impact(const DBall& b) {
    return b.t0 + b.tf;
}

}  // namespace

double V3::Len() const {
    return std::sqrt(x * x + y * y + z * z);
}

// fmod keeps the sign of its first argument, so m is added and the remainder taken again. For m
// above 0 the result runs from 0 up to, but not including, m: Md(-30, 360) gives 330.
double BattleCamDirector::Md(double x, double m) {
    return std::fmod(std::fmod(x, m) + m, m);
}

// Wraps degrees into -180 up to, but not including, 180: 190 becomes 730, then 10, then -170. The
// added 540 keeps the sum from going negative for inputs down to -540.
double BattleCamDirector::D180(double a) {
    return std::fmod(a + 540, 360.0) - 180;
}

// Slope and curvature are zero at both ends, so a motion eased by it starts and stops without a
// jerk. 0.25 gives about 0.10, and 0.5 gives 0.5.
double BattleCamDirector::Sm5(double x) {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    return x * x * x * (x * (6 * x - 15) + 10);
}

// Headings turn clockwise from the plane's +y: at 90 degrees ly adds to x, and lx takes from y.
Vec2d BattleCamDirector::LW(const RecPose& pose, double lx, double ly) {
    const double h = Radians(pose.hdg);
    return {pose.x + std::cos(h) * lx + std::sin(h) * ly,
            pose.y - std::sin(h) * lx + std::cos(h) * ly};
}

// Keeps addresses of the recording, its ships and the ball list, so these must outlive the
// director, and the ships must not move in memory.
BattleCamDirector::BattleCamDirector(const BattleRecording& recording,
                                     const std::vector<DBall>& ballList, bool isLive)
    : live(isLive), rec(&recording), balls(&ballList) {
    for (size_t i = 0; i < rec->ships.size(); ++i) {
        const RecShip& ship = rec->ships[i];
        byId[ship.id] = &ship;
        idxOf[ship.id] = static_cast<int>(i);
        lost[ship.id] = rec->LostTime(ship.id);
    }
    for (const RecShip& ship : rec->ships) {
        if (ship.team == FocusTeam) squad.push_back(ship.id);
    }
    // Sorting before the cut gives the squad the lowest ids, whatever the recording's order. It is
    // picked once, so a later change of FocusTeam or FocusSize leaves it as it is.
    std::ranges::stable_sort(squad);
    if (static_cast<int>(squad.size()) > FocusSize) squad.resize(FocusSize);
    Build(0, nullptr);
}

bool BattleCamDirector::InSquad(int id) const {
    return std::ranges::find(squad, id) != squad.end();
}

// A hull exactly at LostHull already counts as lost.
bool BattleCamDirector::Alive(int id, double t) const {
    return Pose(id, t).hull > BattleRecording::LostHull;
}

double BattleCamDirector::HullMax(int id) const {
    const auto found = byId.find(id);
    return found == byId.end() ? 0 : found->second->hullMax;
}

int BattleCamDirector::TeamOf(int id) const {
    const auto found = byId.find(id);
    return found == byId.end() ? -1 : found->second->team;
}

// A magazine that goes up within 20 s before the loss, or 2 s after, dates the event.
std::pair<double, bool> BattleCamDirector::EventTime(int id, double loss) const {
    // Half-second samples, the first exploded one winning. With a loss at 100 the scan runs from
    // 80 to 102; a blast seen at 90.5 dates the event there, one seen at 101 is put back to 100.
    // The 1e-9 keeps rounding from dropping the last sample.
    for (double s = std::max(0.0, loss - 20); s <= loss + 2 + 1e-9; s += 0.5) {
        if (Pose(id, s).exploded) return {std::min(s, loss), true};
    }
    return {loss, false};
}

void BattleCamDirector::AddSinks(std::vector<DShot>& cand, const std::vector<int>& watchedShips) {
    for (const int id : watchedShips) {
        const double loss = lost[id];
        // A negative time means that she was never lost.
        if (loss < 0) continue;
        const auto [time, blast] = EventTime(id, loss);
        const double hold = blast ? BLAST_HOLD : SINK_HOLD;
        // The side comes from the ship's index and not from Dir(), because events are made anew in
        // each Build and the drone's circling sense must not flip between rebuilds.
        devts.push_back({.type = blast ? "blast" : "sink",
                         .t0 = std::max(0.0, time - 6),
                         .t1 = time + hold,
                         .tE = time,
                         .pr = blast ? 6.0 : 5.0,
                         .a = id,
                         .dir = idxOf[id] % 2 == 1 ? -1 : 1});
        DShot shot;
        shot.type = "sink";
        shot.a = id;
        // Held, the shot follows the dated event, and its priority of 5.5 or 5 puts a blast before
        // a sinking. A sinking at 100 runs from 95 to 105. Without the hold it would run to 109,
        // and tEvt would stay -1, so Rebuild could cut it short.
        if (HoldPolish) {
            shot.pr = hold;
            shot.t0 = std::max(0.0, time - 5);
            shot.t1 = time + hold;
            shot.kind = blast ? "blast" : "";
            shot.tEvt = time;
        } else {
            shot.pr = 5;
            shot.t0 = std::max(0.0, loss - 5);
            shot.t1 = loss + 9;
        }
        cand.push_back(std::move(shot));
    }
}

void BattleCamDirector::AddVictims(std::vector<DShot>& cand, const std::vector<int>& watchedShips,
                                   const std::vector<const DBall*>& watched) {
    for (const int victim : watchedShips) {
        std::vector<const DBall*> hits;
        for (const DBall* b : watched) {
            if (b->hit && b->tgt == victim) hits.push_back(b);
        }
        std::ranges::stable_sort(hits, {}, [](const DBall* b) { return Impact(*b); });
        size_t begin = 0;
        while (begin < hits.size()) {
            size_t end = begin + 1;
            // The gap is measured from hit to hit, so a hail may last far longer than the limit:
            // impacts at 0, 3, 6 and 9 are one cluster.
            while (end < hits.size() && Impact(*hits[end]) - Impact(*hits[end - 1]) < ClusterGapS)
                ++end;
            const int n = static_cast<int>(end - begin);
            if (n >= ClusterMin) {
                // The main shooter has the most balls; on equal counts the first to reach it.
                std::map<int, int> count;
                int shooter = -1;
                int best = 0;
                for (size_t i = begin; i < end; ++i) {
                    const int c = ++count[hits[i]->shooter];
                    if (c > best) best = c, shooter = hits[i]->shooter;
                }
                const double first = Impact(*hits[begin]);
                const double last = Impact(*hits[end - 1]);
                DShot shot;
                shot.type = "victim";
                // Ten hits give 3.5, twenty or more give 4, which keeps a hail below a sinking and
                // above a volley.
                shot.pr = 3 + std::min(1.0, n / 20.0);
                shot.t0 = std::max(0.0, first - 5);
                shot.t1 = last + 2.5;
                shot.a = shooter;
                shot.b = victim;
                shot.dir = Dir();
                // The drone's window is its own: hits from 10 to 11 give it 6 to 15, while the
                // shot runs from 5 to 13.5.
                devts.push_back({.type = "victim",
                                 .t0 = std::max(0.0, first - 4),
                                 .t1 = std::max(last + 3, first + 5),
                                 .tE = first,
                                 .pr = shot.pr,
                                 .a = shooter,
                                 .b = victim,
                                 .dir = (victim + n) % 2 != 0 ? -1 : 1});
                cand.push_back(std::move(shot));
            }
            begin = end;
        }
    }
}

void BattleCamDirector::AddVolleys(std::vector<DShot>& cand,
                                   const std::vector<const DBall*>& watched) {
    std::vector<std::vector<const DBall*>> groups;
    std::map<long long, size_t> open;  // key -> its current group
    for (const DBall* b : watched) {
        // Shooter 3 at target 12 gives 3012. Pairs stay distinct while target ids lie between 0
        // and 999.
        const long long key = static_cast<long long>(b->shooter) * 1000 + b->tgt;
        const auto found = open.find(key);
        if (found != open.end() && b->t0 - groups[found->second].back()->t0 <= VolleyGapS) {
            groups[found->second].push_back(b);
        } else {
            // An index is stored, not an address, since adding a group may move the others in
            // memory.
            open[key] = groups.size();
            groups.push_back({b});
        }
    }
    for (const auto& group : groups) {
        const DBall* lead = nullptr;
        double firstFire = Never;
        for (const DBall* b : group) {
            firstFire = std::min(firstFire, b->t0);
            // The lead is the hitting ball fired last. A volley without a hit has no lead and
            // yields neither a shot nor an event.
            if (b->hit && (!lead || b->t0 > lead->t0)) lead = b;
        }
        if (!lead) continue;
        DShot shot;
        shot.type = "volley";
        for (const DBall* b : group) {
            // The balls are copied, so a shot kept across rebuilds does not depend on the film's
            // list staying in place.
            if (b->mkind == lead->mkind) shot.grp.push_back(*b);
        }
        shot.kind = lead->mkind;
        shot.pr = InSquad(group.front()->shooter) ? 2.5 : 1.5;
        shot.t0 = std::max(0.0, firstFire - 5);
        shot.t1 = Impact(*lead) + 4.5;
        shot.a = lead->shooter;
        shot.b = lead->tgt;
        shot.ball = *lead;
        shot.tFire = lead->t0;
        shot.tHit = Impact(*lead);
        shot.dir = Dir();
        devts.push_back({.type = "volley",
                         .t0 = std::max(0.0, firstFire - 2),
                         .t1 = shot.tHit + 2.5,
                         .tE = shot.tHit,
                         .pr = shot.pr,
                         .a = shot.a,
                         .b = shot.b,
                         .dir = (shot.a + shot.b) % 2 != 0 ? -1 : 1});
        cand.push_back(std::move(shot));
    }
}

// Six-second flag shots, the last of a gap taking a remainder shorter than the stretch limit.
void BattleCamDirector::FillFlags(std::vector<DShot>& out, double a, double b) {
    while (b - a > 0.01) {
        const double e = std::min(b, a + FlagLen);
        DShot shot;
        shot.type = "flag";
        shot.t0 = a;
        // A gap of 14 s becomes shots of 6 and 8 s, since the 2 s left over are too short to stand
        // alone; 15 s become 6, 6 and 3.
        shot.t1 = b - e < StretchGapS ? b : e;
        shot.team = FocusTeam;
        shot.yaw0 = Rnd() * 6.28;
        shot.dir = Dir();
        shot.serial = nextSerial++;
        a = shot.t1;
        out.push_back(std::move(shot));
    }
}

// Plans from lockT on behind the frozen shots, or from T0Show when there are none. devts is always
// rebuilt for the whole battle, whatever is frozen.
void BattleCamDirector::Build(double lockT, const std::vector<DShot>* frozen) {
    devts.clear();
    std::vector<DShot> cand;

    std::vector<int> targets;
    for (const DBall& b : *balls) {
        if (InSquad(b.shooter) && std::ranges::find(targets, b.tgt) == targets.end())
            targets.push_back(b.tgt);
    }
    const auto watchedShip = [&](int id) {
        return InSquad(id) || std::ranges::find(targets, id) != targets.end();
    };
    std::vector<const DBall*> watched;
    for (const DBall& b : *balls) {
        if (InSquad(b.shooter) || InSquad(b.tgt)) watched.push_back(&b);
    }
    std::vector<int> watchedShips;
    for (const RecShip& ship : rec->ships) {
        if (watchedShip(ship.id)) watchedShips.push_back(ship.id);
    }

    double firstFire = Never;
    double lastEnd = 0;
    for (const DBall* b : watched) {
        firstFire = std::min(firstFire, b->t0);
        lastEnd = std::max(lastEnd, b->t0 + b->tf + BallTail);
    }
    for (const int id : watchedShips) {
        if (lost[id] >= 0) lastEnd = std::max(lastEnd, lost[id] + LossTail);
    }
    Dur = rec->Duration();
    T0Show = 0;
    // A finished battle is trimmed to the watched action: a first shot at 100 starts the show at
    // 80. A live one, or one without watched balls, keeps its full length.
    if (!live && firstFire < 1e8) {
        T0Show = std::max(0.0, firstFire - LeadIn);
        Dur = std::min(Dur, lastEnd + TailAfter);
    }

    AddSinks(cand, watchedShips);
    AddVictims(cand, watchedShips, watched);
    AddVolleys(cand, watched);

    double lockStart = T0Show;
    if (frozen) {
        // New shots start where the last frozen one ends, which may be later than lockT. A
        // candidate that began earlier is dropped whole, not trimmed.
        if (!frozen->empty()) lockStart = std::max(lockT, frozen->back().t1);
        std::erase_if(cand, [&](const DShot& s) { return s.t0 < lockStart; });
    }

    // The most important first; each taken unless it overlaps one already taken.
    std::ranges::stable_sort(cand, [](const DShot& x, const DShot& y) {
        return x.pr != y.pr ? x.pr > y.pr : x.t0 < y.t0;
    });
    std::vector<DShot> accepted;
    for (DShot& s : cand) {
        // Shots that merely touch do not overlap. Against a sinking from 95 to 105, a hail from 90
        // to 97.5 is dropped and a volley starting at 105 stays.
        const bool overlaps = std::ranges::any_of(
            accepted, [&](const DShot& o) { return s.t0 < o.t1 && o.t0 < s.t1; });
        if (!overlaps) accepted.push_back(std::move(s));
    }
    std::ranges::stable_sort(accepted, {}, &DShot::t0);

    std::vector<DShot> placed;
    double cursor = lockStart;
    for (DShot& s : accepted) {
        if (s.t0 - cursor > StretchGapS) {
            FillFlags(placed, cursor, s.t0);
        } else if (s.t0 > cursor) {
            // With no new shot before it to lengthen, this one starts early instead; the frozen
            // ones are left alone.
            if (placed.empty()) {
                s.t0 = cursor;
            } else {
                placed.back().t1 = s.t0;
            }
        }
        s.serial = nextSerial++;
        cursor = s.t1;
        placed.push_back(std::move(s));
    }
    if (Dur - cursor > 0.5) {
        FillFlags(placed, cursor, Dur);
    } else if (!placed.empty()) {
        // A last shot that runs past Dur keeps its own end.
        placed.back().t1 = std::max(placed.back().t1, Dur);
    }

    // `frozen` must be a separate list: if it pointed at shots, this would empty it before the
    // copy.
    shots.clear();
    if (frozen) shots = *frozen;
    for (DShot& s : placed)
        shots.push_back(std::move(s));
}

// Only the loss times are read again; byId, idxOf and squad stay as the constructor made them, so
// the recording must keep the same ships.
void BattleCamDirector::Rebuild(double lockT) {
    for (const RecShip& ship : rec->ships)
        lost[ship.id] = rec->LostTime(ship.id);
    std::vector<DShot> frozen;
    for (const DShot& s : shots) {
        if (s.t0 < lockT) frozen.push_back(s);
    }
    if (!frozen.empty()) {
        DShot& last = frozen.back();
        // A held sink shot is spared the cut as long as it has not been stretched beyond the hold.
        // One for a blast at 100, ending at 105.5, passes; the 0.05 allows for rounding.
        const bool held = HoldPolish && last.tEvt >= 0 && last.t1 <= last.tEvt + BLAST_HOLD + 0.05;
        // The shot on screen ends at the lock, but lasts at least half a second: begun at 9.8 with
        // a lock at 10, it ends at 10.3, where the new plan begins.
        if (lockT < last.t1 && !held) last.t1 = std::max(lockT, last.t0 + 0.5);
    }
    shots.clear();
    Build(lockT, &frozen);
}

// The reference points into shots and does not survive a Rebuild. An empty plan gives a default
// flag shot with serial -1.
const DShot& BattleCamDirector::ShotAt(double t) const {
    static const DShot none;
    for (const DShot& s : shots) {
        if (t < s.t1) return s;
    }
    return shots.empty() ? none : shots.back();
}

}  // namespace Korvane::Battle::Director
