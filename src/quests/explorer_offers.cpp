// The offers of the Explorers' Guild.
#include "core/format.h"
#include "model/career.h"
#include "model/quest_text.h"
#include "quests/board_maker.h"
#include "quests/discoveries.h"
#include "quests/jobs.h"
#include "simulation/core/distance.h"

namespace Korvane::Quests {
namespace {

using Discovery::Mode;
using Discovery::Point;

constexpr int OffersPerBoard = 3;
// By guild rank. No guild knows of a discovery of the very highest rank.
constexpr std::array<int, 5> HighestRankOffered{1, 2, 3, 3, 4};
// From this rank on the way must first be asked for.
constexpr int RankWithInquiries = 2;

QStep PortStep(std::string portId, std::string text) {
    return {
        .kind = std::string(StepKind::Port), .port = std::move(portId), .text = std::move(text)};
}

// Gives at most two steps, the farthest open port of the region and then the nearest, so the
// search closes in on the point. With one port only the nearest is asked, and with none the list
// is empty and the job has just its last step.
std::vector<QStep> Inquiries(const BoardMaker& maker, const Point& point) {
    // A copy, as the filter and the sort must not disturb the maker's own list.
    PortList ports = maker.openPorts;
    std::erase_if(ports, [&point](const PortData* port) {
        return port->region != point.region || port->id == point.port;
    });
    std::ranges::stable_sort(
        ports, {}, [at = point.At()](const PortData* port) { return Dist(port->Dock(), at); });
    std::vector<QStep> steps;
    // With a single port, front and back are the same one, and the captain would be sent there
    // twice.
    if (ports.size() > 1) {
        const PortData& farthest = *ports.back();
        steps.push_back(PortStep(farthest.id, Format("Ask the old sailors of {0} about {1}.",
                                                     farthest.name, point.name)));
    }
    if (!ports.empty()) {
        const PortData& nearest = *ports.front();
        steps.push_back(
            PortStep(nearest.id, Format("In {0} find the one who knows the way.", nearest.name)));
    }
    return steps;
}

QStep LastStep(const WorldSim& sim, const Point& point) {
    // An InPort point without a port cannot be visited in one, so it falls through to a Look step
    // at its position.
    if (point.mode == Mode::InPort && !point.port.empty()) {
        return PortStep(point.port,
                        Format("See {0} in {1}.", point.name, PortName(sim, point.port)));
    }
    const bool onFoot = point.mode == Mode::OnFoot;
    return {.kind = std::string(onFoot ? StepKind::Land : StepKind::Look),
            .text = Format(
                onFoot ? "Land on the coast and walk to {0}." : "Sail past and look for {0}.",
                point.name),
            .at = point.At(),
            .radius = point.radius};
}

QJob ExploreJob(const BoardMaker& maker, const Point& point) {
    QJob job = maker.NewOffer("ge" + point.id, Kind::Search);
    job.discId = point.id;
    job.to = point.port;
    job.region = point.region;
    job.cardRank = point.rank;
    job.cardCat = point.cat;
    job.fame = Career::CardFame.at(point.rank);
    job.title = point.name + " · " + QText::Rank(point.rank);
    job.text = point.hint.empty() ? "The guild has heard of " + point.name + "." : point.hint;
    if (point.rank >= RankWithInquiries) job.steps = Inquiries(maker, point);
    // Comes after the inquiries, whose assignment would otherwise wipe it out.
    job.steps.push_back(LastStep(maker.sim, point));
    return job;
}

}  // namespace

std::vector<QJob> ExploreJobs(const BoardMaker& maker, int guildRank) {
    const Captain& captain = maker.captain;
    std::vector<const Point*> candidates;
    for (const Point& point : Discovery::Points()) {
        // Guild rank 0 is offered points up to rank 1, and guild rank 4 up to rank 4, so rank 5 is
        // never offered. A guild rank past the table throws.
        if (point.rank > HighestRankOffered.at(guildRank)) continue;
        // Looks at jobs from every board, so a discovery already sought on another errand is not
        // offered again.
        const bool sought = std::ranges::count(captain.jobs, point.id, &QJob::discId) > 0;
        if (!sought && !Discovery::CardOf(captain, point.id)) candidates.push_back(&point);
    }
    // Nearest to this port first; points equally far keep the registry's order.
    std::ranges::stable_sort(candidates, {}, [dock = maker.here.Dock()](const Point* point) {
        return Dist(dock, point->At());
    });
    std::vector<QJob> offers;
    for (int index = 0; index < Min(Count(candidates), OffersPerBoard); ++index) {
        offers.push_back(ExploreJob(maker, *candidates[index]));
    }
    return offers;
}

}  // namespace Korvane::Quests
