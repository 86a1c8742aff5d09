// A battle under the manoeuvre model with the guns silent, for watching how ships sail.
#pragma once

#include "battle/engine/battle_run.h"
#include "battle/engine/maneuver/fleet_queries.h"

namespace Korvane::Battle {

// Nobody has a computer admiral. Ships are numbered from 0 as they are added.
struct SeaTrial {
    explicit SeaTrial(double windFromDeg, std::uint64_t seed = 1)
        : run(windFromDeg, 0.6, seed), v2(seed) {
        run.ceaseFire = true;
        run.v2 = &v2;
        v2.Begin(run);
        v2.maneuver = v2.board = v2.DirectOrderV3 = true;
        v2.aiAdmiral = {false, false};
    }

    struct Squadron {
        int team = 0;
        int fleet = 0;
        int ships = 1;
        Vec2d head{};
        double heading = 0;
        const char* type = "frigate_early";
        const char* gun = "saker";  // Effective to 500 m.
    };

    // In line ahead, 90 m apart.
    MV2Fleet& Add(const Squadron& squadron) {
        for (int place = 0; place < squadron.ships; ++place) {
            const Vec2d at = squadron.head - Ahead(squadron.heading) * (90.0 * place);
            BMShip& ship =
                run.Add(BMShip::Make(run.tuning, {.id = Count(run.ships),
                                                  .team = squadron.team,
                                                  .spec = Tables::Ship(squadron.type),
                                                  .gun = Tables::Gun(squadron.gun),
                                                  .pose = {at.x, at.y, 0, squadron.heading}}));
            ManeuverV2::Assign(ship, squadron.fleet);
        }
        MV2Fleet& fleet = v2.Fleet(squadron.team, squadron.fleet);
        fleet.rawRole = FleetRole::Line;
        return fleet;
    }

    // Enemies that lie hove to.
    MV2Fleet& AddMark(Vec2d head, int ships = 1, double heading = 90) {
        MV2Fleet& fleet = Add({.team = 1, .ships = ships, .head = head, .heading = heading});
        fleet.ordMan = FleetManeuver::HeaveTo;
        return fleet;
    }

    void Sail(int turns) {
        for (int turn = 0; turn < turns; ++turn)
            run.RunTurn();
    }

    // Returns whether it came true at some second within so many turns.
    bool SailUntil(int turns, const std::function<bool()>& cameTrue) {
        bool seen = false;
        run.OnStep.Connect([&](const BattleRun&) { seen |= cameTrue(); });
        for (int turn = 0; turn < turns && !seen; ++turn)
            run.RunTurn();
        run.OnStep.Disconnect();
        return seen;
    }

    BMShip& Ship(int id) { return run.ships[id]; }

    // The least distance between the two sides.
    double Separation() const {
        double least = Infinity;
        for (const BMShip& ship : run.ships)
            least = Min(least, Dist(ship, *run.Nearest(ship)));
        return least;
    }

    BattleRun run;
    ManeuverV2 v2;
};

inline void OrderTo(MV2Fleet& fleet, Vec2d point, DirectForm form = DirectForm::LineAhead) {
    fleet.gotoOn = true;
    fleet.gotoX = point.x;
    fleet.gotoY = point.y;
    fleet.ordForm = form;
}

inline void SetDoctrine(MV2Fleet& fleet, DoctrineStance stance, DoctrineForm form) {
    fleet.docOn = true;
    fleet.docStance = stance;
    fleet.docForm = form;
}

}  // namespace Korvane::Battle
