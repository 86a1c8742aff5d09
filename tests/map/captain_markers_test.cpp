/*
 * Puts seven fleets on one map, four of the world's own and three reported through the game link,
 * and compares the marker each one gets after a single frame. A look gathers the marker's name,
 * tint, sorting order and size, so that one table can hold every expected case. Sizes are measured
 * against the player's flagship, whose marker must therefore exist too.
 */
#include "engine/scene/scene_object.h"
#include "map/fleet/ship_marker.h"
#include "model/access.h"
#include "online/fleet_report.h"
#include "online/game_link.h"
#include "simulation/core/world_sim.h"
#include "support/map_scene.h"

#include <cmath>

#include <gtest/gtest.h>

namespace Korvane {
namespace {

struct MarkerLook {
    std::string name;
    Color tint;
    int sortingOrder;
    float scale;  // of the flagship's

    // Compares the floats exactly, which is why LookOf rounds the scale to hundredths.
    bool operator==(const MarkerLook&) const = default;
};

// The test library finds this by the type's namespace and prints looks in words when they differ.
std::ostream& operator<<(std::ostream& out, const MarkerLook& look) {
    const Color& c = look.tint;
    return out << look.name << " (" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ") at "
               << look.sortingOrder << " x " << look.scale;
}

MarkerLook LookOf(const Captain& captain) {
    const ShipMarker* marker = ShipMarker::Of(captain);
    const ShipMarker* flagship = ShipMarker::Of(*WorldSim::I->Player);
    // A missing marker gives a look that matches no case, so the comparison fails with a readable
    // name and no null is followed.
    if (!marker || !flagship) return {"no marker", {}, 0, 0};
    const float scale = marker->Object().WorldScale().y / flagship->Object().WorldScale().y;
    return {marker->Object().name, marker->Sprite().GetColor(), marker->Sprite().sortingOrder,
            std::round(scale * 100) / 100};
}

// The world's own traders, pirates, navies and caravans keep the looks and sizes of their kind; a
// fleet that the server reports is a contact, named by its key, whatever flag it flies, and drawn
// at the flagship's size.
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
    const CaptainPtr trader = scene.AddFleet({40, 20}, "french");
    trader->name = "Merchant";
    const CaptainPtr caravan = scene.AddFleet({60, 20});
    caravan->name = "Wool";
    caravan->owner = scene.world.sim.Player;

    std::vector<Wire::ContactRow> rows;
    for (const auto& [number, flag, culture] :
         {std::tuple(17, Wire::ContactFlag::Pirate, "english"),
          std::tuple(18, Wire::ContactFlag::Navy, "english"),
          std::tuple(19, Wire::ContactFlag::Ordinary, "french")}) {
        // The number doubles as the offset to the east, which keeps the three apart.
        const Vec2 pos = scene.seat.fleet.Position() + Vec2(number, -20);
        rows.push_back({.number = number, .pos = pos, .flag = flag, .culture = culture});
    }
    link.world.contacts.TakeList(scene.world.sim, rows, FleetReport{}, 1);
    // The markers are made and dressed in this frame, so the looks can be read only after it.
    scene.Frame();

    // The simulation knows a contact as "bot17" while its marker is called "Contact_17". The
    // result of the search is followed unchecked, so the number must be one of the rows above.
    const auto contact = [&](int number) {
        return *std::ranges::find(scene.world.sim.Captains, "bot" + std::to_string(number),
                                  &Captain::id);
    };
    // Navy and caravan are drawn at order 9, traders at 8 with the culture's colour dimmed to 0.9.
    // A contact is dressed like a trader even under the navy's flag; only the pirate's flag
    // changes its tint.
    const std::vector<std::pair<CaptainPtr, MarkerLook>> cases = {
        {pirate, {"Pirate_Black Jack", PirateRed, 9, 0.7f}},
        {navy, {"Navy_Admiral", english, 9, 0.7f}},
        {trader, {"Bot_Merchant", french * 0.9f, 8, 0.6f}},
        {caravan, {"Caravan_Wool", {0.4f, 0.9f, 1}, 9, 0.7f}},
        {contact(17), {"Contact_17", PirateRed, 8, 1}},
        {contact(18), {"Contact_18", english * 0.9f, 8, 1}},
        {contact(19), {"Contact_19", french * 0.9f, 8, 1}},
    };
    // However large, every picture lies on the water as the flagship's does.
    const auto pictureZ = [](const Captain& captain) {
        // Takes the picture's own object, not the marker's, since a scaled marker could shift the
        // picture in height.
        return ShipMarker::Of(captain)->Sprite().Object().Position().z;
    };
    for (const auto& [captain, look] : cases) {
        EXPECT_EQ(LookOf(*captain), look) << captain->id;
        EXPECT_NEAR(pictureZ(*captain), pictureZ(*scene.world.sim.Player), 1e-4f) << captain->id;
    }
}

}  // namespace
}  // namespace Korvane
