#include "map/fleets/fleet_picking.h"

#include "engine/platform/screen.h"
#include "map/fleets/fleet_coins.h"
#include "map/fleets/fleet_labels.h"
#include "map/fleets/fleet_sighting.h"
#include "map/map_plane.h"

#include <algorithm>

namespace Korvane::FleetLabels {
namespace {

constexpr float LabelMargin = 8;  // pixels

// Fleets by their distance from a tap.
class Picks {
public:
    void Add(const CaptainPtr& captain, float distance) {
        if (captain) picks.emplace_back(distance, captain);
    }

    void AddShips(Vec2 tap, float radius) {
        for (const Sighting& fleet : Sightings()) {
            const std::optional<Vec2> ship = OnScreen(*fleet.captain, SeaLevelZ);
            if (ship && Distance(*ship, tap) <= radius) Add(fleet.captain, Distance(*ship, tap));
        }
    }

    // Each fleet once.
    std::vector<CaptainPtr> Nearest(int most) {
        std::ranges::stable_sort(picks, {}, &Pick::first);
        std::vector<CaptainPtr> fleets;
        for (const auto& [distance, captain] : picks) {
            if (Count(fleets) < most && std::ranges::count(fleets, captain) == 0)
                fleets.push_back(captain);
        }
        return fleets;
    }

    CaptainPtr Best() { return picks.empty() ? nullptr : Nearest(1).front(); }

private:
    using Pick = std::pair<float, CaptainPtr>;
    std::vector<Pick> picks;
};

}  // namespace

std::vector<CaptainPtr> PickAll(Vec2 tapDown, float unit) {
    const float side = TapDp * unit;
    Picks picks;
    // A fleet's coins stand over it as its label does.
    for (const std::span<const Hit> drawn : {Hits(), FleetCoins::Rows()}) {
        for (const auto& [captain, area] : drawn) {
            const Rect box =
                Rect::Centered(area.Center(), Max(area.width, side), Max(area.height, side));
            if (box.Contains(tapDown)) picks.Add(captain.lock(), Distance(tapDown, area.Center()));
        }
    }
    picks.AddShips(tapDown, side / 2);
    return picks.Nearest(PickMax);
}

CaptainPtr HitTest(Vec2 tapDown) {
    Picks picks;
    for (const auto& [captain, area] : Hits()) {
        if (area.Inset(-LabelMargin).Contains(tapDown))
            picks.Add(captain.lock(), Distance(tapDown, area.Center()));
    }
    return picks.Best();
}

CaptainPtr HitShip(Vec2 tapUp, float radius) {
    Picks picks;
    picks.AddShips({tapUp.x, Screen::Height() - tapUp.y}, radius);
    return picks.Best();
}

}  // namespace Korvane::FleetLabels
