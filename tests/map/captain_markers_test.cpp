#include "engine/scene/scene_object.h"
#include "map/fleet/ship_marker.h"
#include "model/access.h"
#include "online/fleet_report.h"
#include "online/game_link.h"
#include "support/map_scene.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

struct MarkerLook {
    std::string name;
    Color tint;
    int sortingOrder;

    bool operator==(const MarkerLook&) const = default;
};

std::ostream& operator<<(std::ostream& out, const MarkerLook& look) {
    const Color& c = look.tint;
    return out << look.name << " (" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ") at "
               << look.sortingOrder;
}

MarkerLook LookOf(const Captain& captain) {
    const ShipMarker* marker = ShipMarker::Of(captain);
    if (!marker) return {"no marker", {}, 0};
    return {marker->Object().name, marker->Sprite().GetColor(), marker->Sprite().sortingOrder};
}

// The world's own pirates and navies keep the looks of their kind; a fleet that the server reports
// is a contact, named by its key, whatever flag it flies.
TEST(CaptainMarkers, TheServersFleetsLookLikeContactsAndTheWorldsOwnLikeTheirKind) {
    constexpr Color PirateRed{0.85f, 0.08f, 0.08f};
    const Color english = Access::CultureColor("english");
    const Color french = Access::CultureColor("french");
    MapScene scene(320, 180);
    GameLink link({});

    const CaptainPtr pirate = scene.AddFleet({0, 20});
    pirate->name = "Black Jack";
    pirate->isPirate = true;
    const CaptainPtr navy = scene.AddFleet({20, 20});
    navy->name = "Admiral";
    navy->isNavy = true;

    std::vector<Wire::ContactRow> rows;
    for (const auto& [number, flag, culture] :
         {std::tuple(17, Wire::ContactFlag::Pirate, "english"),
          std::tuple(18, Wire::ContactFlag::Navy, "english"),
          std::tuple(19, Wire::ContactFlag::Ordinary, "french")}) {
        const Vec2 pos = scene.seat.fleet.Position() + Vec2(number, -20);
        rows.push_back({.number = number, .pos = pos, .flag = flag, .culture = culture});
    }
    link.world.contacts.TakeList(scene.world.sim, rows, FleetReport{}, 1);
    scene.Frame();

    const auto contact = [&](int number) {
        return *std::ranges::find(scene.world.sim.Captains, "bot" + std::to_string(number),
                                  &Captain::id);
    };
    const std::vector<std::pair<CaptainPtr, MarkerLook>> cases = {
        {pirate, {"Pirate_Black Jack", PirateRed, 9}},
        {navy, {"Navy_Admiral", english, 9}},
        {contact(17), {"Contact_17", PirateRed, 8}},
        {contact(18), {"Contact_18", english * 0.9f, 8}},
        {contact(19), {"Contact_19", french * 0.9f, 8}},
    };
    for (const auto& [captain, look] : cases)
        EXPECT_EQ(LookOf(*captain), look) << captain->id;
}

}  // namespace
}  // namespace Korvane
