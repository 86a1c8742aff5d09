/*
 * Moves exploration jobs along their steps and hands out discovery cards. Two paths lead to a
 * card: Inspect takes a sighted point through Discover, which also passes the job steps that lead
 * there, while Trek and Step pass one job's step and give the card after its last. Both end in
 * AddCard, which refuses a second card of the same id. Reach is judged by AfloatNear, so a captain
 * in port is near nothing at sea.
 */
#include "quests/discoveries.h"

#include "core/format.h"
#include "model/experience.h"
#include "model/quest_text.h"
#include "navigation/seat.h"
#include "quests/jobs.h"
#include "quests/quest_state.h"
#include "simulation/core/distance.h"
#include "simulation/core/world_sim.h"

namespace Korvane::Discovery {
namespace {

namespace StepKind = Quests::StepKind;

constexpr float InspectionXp = 2;
// The ship sails on while the player reads of the landing, so it may be this many radii off by
// then.
constexpr float LandingLeeway = 3;

// False once the job has no step in hand, which is why callers may use Cur() after it holds.
bool StepIs(const QJob& job, std::string_view kind) {
    return job.Cur() && job.Cur()->kind == kind;
}

// `radii` stretches the step's own radius: a radius of 20 reaches 60 with the landing leeway of 3.
bool AfloatNear(const Captain& captain, const QStep& step, float radii) {
    return captain.dockedPort.empty() && Dist(captain.pos, step.at) <= step.radius * radii;
}

void PassStep(QJob& job) {
    // Marked before the index moves on, while Cur() is still the step being passed.
    job.Cur()->done = true;
    ++job.step;
}

// One sighting serves every job that leads to the point, but moves each by a single step. A look
// step is matched by the id that PointOfLookStep gives it, a landing by the job's discovery.
void StepAt(Captain& captain, const Point& point) {
    for (const QJobPtr& job : captain.jobs) {
        const bool leadsThere = StepIs(*job, StepKind::Look)
                                    ? PointOfLookStep(*job).id == point.id
                                    : StepIs(*job, StepKind::Land) && job->discId == point.id;
        if (leadsThere) PassStep(*job);
    }
}

void TellOfCard(const Seat& seat, const DiscCard& card) {
    seat.Say(Format("Discovery card: {0} ({1})", card.name, QText::Rank(card.rank)));
}

template <class Test>
QJobPtr FirstJob(const Captain& captain, Test passes) {
    const auto found =
        std::ranges::find_if(captain.jobs, [&](const QJobPtr& job) { return passes(*job); });
    return found == captain.jobs.end() ? nullptr : *found;
}

}  // namespace

const DiscCard* CardOf(const Captain& captain, std::string_view id) {
    const auto found = std::ranges::find(captain.cards, id, &DiscCard::id);
    return found == captain.cards.end() ? nullptr : &*found;
}

DiscCard* CardOf(Captain& captain, std::string_view id) {
    // The captain came in non-const, so the cast gives back only what the caller had. It lets both
    // forms share one search.
    return const_cast<DiscCard*>(CardOf(std::as_const(captain), id));
}

const DiscCard* AddCard(const WorldSim& sim, Captain& captain, const Point& point, bool fromLog) {
    if (CardOf(captain, point.id)) return nullptr;
    captain.cards.push_back({.id = point.id,
                             .name = point.name,
                             .text = point.text,
                             .where = point.region,
                             .cat = point.cat,
                             .rank = point.rank,
                             .fromLog = fromLog,
                             .day = Now(sim)});
    // Points into the captain's own list, so use it before the cards change again.
    return &captain.cards.back();
}

// The steps are passed even when he has the card already, so an old discovery can still complete a
// new job.
const DiscCard* Discover(const WorldSim& sim, Captain& captain, const Point& point, bool fromLog) {
    StepAt(captain, point);
    // The place of a survey is no discovery.
    return Find(point.id) ? AddCard(sim, captain, point, fromLog) : nullptr;
}

// Needs a step in hand unless the job names a known discovery. A survey gets an id made from the
// job and the step index, such as "crown2_4_2_look0". Sighting and StepAt must arrive at the same
// id, or the step would never pass.
Point PointOfLookStep(const QJob& job) {
    if (const Point* point = Find(job.discId)) return *point;
    Point place{.id = Format("{0}_look{1}", job.id, job.step),
                .name = job.title,
                .text = job.Cur()->text,
                .region = job.region,
                .radius = job.Cur()->radius};
    place.MoveTo(job.Cur()->at);
    return place;
}

QJobPtr LandStep(const Captain& captain) {
    return FirstJob(captain, [&captain](const QJob& job) {
        return StepIs(job, StepKind::Land) && AfloatNear(captain, *job.Cur(), 1);
    });
}

QJobPtr PortStep(const Captain& captain) {
    return FirstJob(captain, [&captain](const QJob& job) {
        return Quests::IsExploration(job) && StepIs(job, StepKind::Port) &&
               job.Cur()->port == captain.dockedPort;
    });
}

std::string Next(const WorldSim& sim, const QJob& job) {
    if (!HasIndex(job.steps, job.step + 1)) return "";
    const QStep& next = job.steps[job.step + 1];
    return next.kind == StepKind::Port ? Quests::PortName(sim, next.port) : next.text;
}

Refusal Inspect(WorldSim& sim, Seat& seat, std::string_view pointId) {
    QuestState& state = QuestsOf(seat);
    const bool inSight = state.sight && state.sight->id == pointId;
    const Point* point = inSight ? &*state.sight : nullptr;
    // A point that has slipped out of sight can still be taken if it was the last one sighted. It
    // is looked up by id among the discoveries, so this does not work for the place of a survey.
    if (!point && state.lastSighted == pointId) point = Find(pointId);
    if (!point) return "It is no longer in sight.";

    // Experience comes only with a new card, so looking again earns nothing.
    if (const DiscCard* card = Discover(sim, *seat.captain, *point, false)) {
        TellOfCard(seat, *card);
        AddXp(*seat.captain, Skill::Lookout, InspectionXp, sim.clock);
    }
    // Done last, because `point` may refer to what `sight` holds.
    if (inSight) state.sight.reset();
    return std::nullopt;
}

// Only picks the job; Step checks the distance and does the rest.
Refusal Trek(WorldSim& sim, Seat& seat, std::string_view pointId) {
    const QJobPtr job = FirstJob(*seat.captain, [pointId](const QJob& held) {
        return held.discId == pointId && StepIs(held, StepKind::Land);
    });
    if (!job) return "Nothing left to do.";
    return Step(sim, seat, job->id);
}

Refusal Step(WorldSim& sim, Seat& seat, std::string_view jobId) {
    Captain& captain = *seat.captain;
    const QJobPtr job = Quests::JobOf(captain, jobId);
    if (!job || !job->Cur()) return "Nothing left to do.";
    const QStep& step = *job->Cur();
    // Must be settled before PassStep, after which the step in hand is another one. Only landings
    // get the leeway.
    const bool isThere =
        step.kind == StepKind::Port
            ? step.port == captain.dockedPort
            : AfloatNear(captain, step, step.kind == StepKind::Land ? LandingLeeway : 1);
    if (!isThere) return "You are not there yet.";

    PassStep(*job);
    const Point* point = Find(job->discId);
    // The card waits for the last step, and jobs without a known discovery end without one.
    // AddCard is used instead of Discover because this job's step is already passed and other jobs
    // should not move.
    if (!point || job->Cur()) return std::nullopt;
    if (const DiscCard* card = AddCard(sim, captain, *point, false)) TellOfCard(seat, *card);
    return std::nullopt;
}

}  // namespace Korvane::Discovery
