#include "quests/lookout.h"

#include "navigation/seat.h"
#include "quests/discoveries.h"
#include "quests/jobs.h"
#include "quests/quest_state.h"
#include "simulation/core/distance.h"
#include "simulation/core/world_sim.h"

#include <algorithm>

namespace Korvane::Discovery {
namespace {

constexpr double SecondsBetweenScans = 0.5;

struct InRange {
    Point point;
    bool forced = false;   // one of his jobs leads to it
    bool awaited = false;  // by a step in hand, which his having the card does not pass
};

float LookoutPoints(const Captain& captain) {
    return captain.Sk(Skill::Lookout) * Skills::MasterLevel;
}

bool ForcedBy(const Captain& captain, const Point& point) {
    return std::ranges::count(captain.jobs, point.id, &QJob::discId) > 0;
}

// The places of his steps come first, so that no chance sighting hides them.
std::vector<InRange> PointsInRange(const Captain& captain) {
    const auto isNear = [&captain, reach = LookoutPoints(captain) / 240 + 1](const Point& point) {
        return Dist(captain.pos, point.At()) <= reach * point.radius;
    };
    std::vector<InRange> found;
    for (const QJobPtr& job : captain.jobs) {
        if (!job->Cur() || job->Cur()->kind != Quests::StepKind::Look) continue;
        Point place = PointOfLookStep(*job);
        if (isNear(place)) found.push_back({std::move(place), true, true});
    }
    for (const Point& point : Points()) {
        if (!isNear(point)) continue;
        const bool forced = ForcedBy(captain, point);
        if (forced || point.mode == Mode::FromSea) found.push_back({point, forced});
    }
    return found;
}

bool Spots(WorldSim& sim, const Captain& captain, const InRange& near) {
    if (near.awaited) return true;
    if (CardOf(captain, near.point.id)) return false;
    if (near.forced) return true;
    return sim.rnd.Chance(LookoutPoints(captain) / 125 + 0.2f);
}

void Missed(const WorldSim& sim, Seat& seat, QuestState& state) {
    const Point point = *std::exchange(state.sight, std::nullopt);
    // A fleet enters port under the autopilot too.
    if (!seat.fleet.Auto() && !seat.Current) return;
    if (const DiscCard* card = Discover(sim, *seat.captain, point, true)) state.Note(*card);
}

void Scan(WorldSim& sim, Seat& seat, QuestState& state) {
    const Captain& captain = *seat.captain;
    const std::vector<InRange> inRange =
        seat.Current ? std::vector<InRange>() : PointsInRange(captain);
    const auto hasLeft = [&inRange](const std::string& id) {
        return std::ranges::none_of(inRange,
                                    [&id](const InRange& near) { return near.point.id == id; });
    };
    const auto awaitedInSight = [&] {
        return state.sight && std::ranges::any_of(inRange, [&](const InRange& near) {
                   return near.awaited && near.point.id == state.sight->id;
               });
    };
    std::erase_if(state.inZone, hasLeft);
    if (state.sight && hasLeft(state.sight->id)) Missed(sim, seat, state);

    for (const InRange& near : inRange) {
        if (!state.inZone.insert(near.point.id).second || !Spots(sim, captain, near)) continue;
        // No chance sighting takes the place of one that a step awaits, which would not be sighted
        // again until the ship has left and come back.
        if (!near.awaited && awaitedInSight()) continue;
        state.sight = near.point;
        state.sightForced = near.forced;
        state.lastSighted = near.point.id;
    }
}

}  // namespace

void KeepWatch(WorldSim& sim, Seat& seat) {
    QuestState& state = QuestsOf(seat);
    if (!On || sim.seconds - state.lastScan <= SecondsBetweenScans) return;
    state.lastScan = sim.seconds;
    Scan(sim, seat, state);
}

}  // namespace Korvane::Discovery
