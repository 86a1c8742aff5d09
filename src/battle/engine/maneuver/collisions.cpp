#include "battle/engine/maneuver/collisions.h"

#include "battle/engine/battle_run.h"
#include "battle/engine/hull_collisions.h"
#include "battle/engine/maneuver/maneuver.h"
#include "battle/engine/maneuver/ship_queries.h"

namespace Korvane::Battle {
namespace {

// Returns whether they touched. The lighter ship yields, and suffers, the more.
bool Separate(BMShip& a, BMShip& b, bool firstPass) {
    if (!Afloat(a) || !Afloat(b)) return false;
    const auto contact = Touching(a, b);
    if (!contact) return false;
    PushApart(a, b, *contact, MassShare(b, a));
    if (firstPass && !Lashed(a, b)) Ram(a, b, contact->normal, MassShare(b, a), Hulls::Hold);
    return true;
}

}  // namespace

bool Lashed(const BMShip& a, const BMShip& b) {
    return a.v2.grapId == b.id && b.v2.grapId == a.id;
}

// Pushing one pair apart can press another together, so it takes several passes.
void Collide(ManeuverV2& v2) {
    auto& ships = v2.Run().ships;
    bool touched = true;
    for (int pass = 0; touched && pass < v2.CollPasses; ++pass) {
        touched = false;
        for (auto a = ships.begin(); a != ships.end(); ++a) {
            for (auto b = std::next(a); b != ships.end(); ++b)
                touched |= Separate(*a, *b, pass == 0);
        }
    }
}

}  // namespace Korvane::Battle
