// A voyage out of port, planned on the route workers while the fleet waits at the pier, so that
// the captain can weigh it before he casts off and nobody waits for the search meanwhile.
#pragma once

#include "core/tasks.h"
#include "navigation/sea_routes.h"

#include <optional>
#include <string>
#include <vector>

namespace Korvane {

struct PortData;
struct Seat;

// What a plan was made from: the terms that the planner was given, and the ships that it was given
// them for. A plan holds while they hold, so a "Yes" is compared with this and not with everything
// that the fleet holds.
struct PlanBasis {
    // The fleet as the planner weighs it. Only the captain changes it, at the pier, where nothing
    // is eaten or worn: a hold filled, a ship refitted or repaired, stores that reach further. At
    // sea time alone changes it while he reads (the crew eat, the sea works the hull, the hands
    // learn their trade), and a plan there holds for the ships that he has; so it is none at sea.
    struct Fitting {
        ShipProfile profile;
        float provisionDays = 0;  // the longest time between calls
        bool operator==(const Fitting&) const = default;
    };

    int month = 0;
    // Each ship by class and name, and whether she is wrecked; sorted, for a new flagship is not a
    // new fleet.
    std::vector<std::string> ships;
    std::vector<bool> calls;  // the ports that let him in, in registry order
    std::optional<Fitting> fitting;
    bool operator==(const PlanBasis&) const = default;
};

PlanBasis PlanBasisOf(const Seat& seat);

struct PierPlan {
    const PortData* port = nullptr;
    const PortData* dock = nullptr;  // where the fleet lay
    PlanBasis basis;
    std::optional<PlanOut> plan;  // none when no course was found, or the search failed
};

// One plan runs at a time, on the seat's route workers. Asking again drops the one under way,
// whose result is thrown away, and the newest asked for starts once it has ended; so a captain
// who asks again and again keeps one worker busy, not the pool.
class PierPlanner {
public:
    // Needs PlansForTheSeason(seat). All that the search needs of the seat is copied here.
    void Plan(const Seat& seat, const PortData& port);
    void Drop();
    // A plan has been asked for, and not yet taken.
    bool Busy() const { return running || waiting; }
    // The plan asked for last, once it is made; none until then, and after a Drop.
    std::optional<PierPlan> Take();

private:
    struct Asked {
        PierPlan about;
        TaskPool* pool = nullptr;
        std::function<std::optional<PlanOut>()> search;
    };
    void Start(Asked asked);

    Task<std::optional<PlanOut>> task;
    std::optional<PierPlan> running;  // what the search under way is for; none once dropped
    std::optional<Asked> waiting;
};

}  // namespace Korvane
