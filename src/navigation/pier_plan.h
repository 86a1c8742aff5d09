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

// What a plan was made for: the month, and the fleet as it was then, its ships and stores and the
// ports that let it call. A plan holds for that fleet only; one that has since bought, sold,
// refitted or repaired a ship, or bought or sold stores, must be planned for again.
struct PlanBasis {
    struct Ship {
        std::string cls;
        float hull = 0;
        int crew = 0;
        int crewCap = 0;
        float provDaysCap = 0;
        bool wrecked = false;
        bool operator==(const Ship&) const = default;
    };

    int month = 0;
    std::vector<Ship> ships;
    float storesDays = 0;     // aboard
    float reachDays = 0;      // that the fleet can sail between calls
    std::vector<bool> calls;  // the ports that let him in, in registry order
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
