// Where the guns stand. The game builds the guns themselves, and their ports and lids.
#include "bake/ships/ship.h"
#include "core/format.h"

namespace Korvane::Shipwright {
namespace {

constexpr float ChaserSpacing = 0.95f;

GunPlace BroadsideGun(const Ship& ship, const Battery& battery, float station) {
    const Lines& lines = ship.lines;
    // Guns without a port stand 0.45 m inboard of the ship's side, or of the oar pivot on a ship
    // with oars, and keep the default yaw.
    if (battery.mount != "port") {
        const Vec3 side = lines.Skin(station, battery.level);
        const float reach = ship.design.oars > 0 ? OarPivot(ship.design) : side.x;
        return {.mount = battery.mount, .position = {reach - 0.45f, side.y, side.z}};
    }
    // The direction of the side, measured from just aft of the gun to just ahead. Where the hull
    // narrows forward run.x is negative: a run of (-0.1, 1) gives a yaw of 5.7 degrees.
    const Vec3 run =
        lines.Skin(station + 0.01f, battery.level) - lines.Skin(station - 0.01f, battery.level);
    return {.mount = battery.mount,
            .position = lines.Skin(station, battery.level, 0.02f),
            .yaw = std::atan2(-run.x, run.y) * RadToDeg};
}

// In a row across the deck at a station, the first nearest the middle.
std::vector<GunPlace> Chasers(const Ship& ship, const char* end, int count, float station,
                              float yaw) {
    const Vec3 edge = ship.lines.Skin(station, ship.lines.TopLevel(station));
    // Squeezes the row into 85% of the breadth: 3 guns where the half breadth is 1 m stand 0.57 m
    // apart. Max avoids a division by zero when there are none.
    const float spacing = Min(ChaserSpacing, 1.7f * edge.x / Max(count, 1));
    std::vector<GunPlace> guns;
    for (int gun = 0; gun < count; ++gun) {
        // Integer division pairs the guns: an odd count gives 0, 1, 1, 2, 2 and an even one 0.5,
        // 0.5, 1.5, 1.5. The sign below then alternates, starboard first.
        const float fromMiddle = count % 2 == 1 ? (gun + 1) / 2 : gun / 2 + 0.5f;
        const float x = (gun % 2 == 0 ? fromMiddle : -fromMiddle) * spacing;
        // Only an odd count has a gun on the centre line.
        const bool coursier = ship.design.oars > 0 && yaw == 0 && fromMiddle == 0;
        guns.push_back({Format("gun_{0}_{1:00}", end, gun),
                        coursier ? "coursier" : "deck",
                        {x, edge.y, edge.z},
                        yaw});
    }
    return guns;
}

}  // namespace

void PlaceGuns(Ship& ship) {
    const Design& design = ship.design;
    for (int row = 0; row < Count(design.batteries); ++row) {
        const Battery& battery = design.batteries[row];
        for (int gun = 0; gun < battery.count; ++gun) {
            // Numbers run from the bow aft, each gun in the middle of its share: two guns between
            // 0.2 and 0.8 stand at 0.65 and 0.35.
            const float station = Lerp(battery.to, battery.from, (gun + 0.5f) / battery.count);
            GunPlace place = BroadsideGun(ship, battery, station);
            // Taken before the gun joins the list, so ids run on from one battery to the next and
            // equal the gun's index.
            place.id = ToText(Count(ship.starboardGuns), "00");
            place.row = row;
            ship.starboardGuns.push_back(std::move(place));
        }
    }
    ship.bowGuns = Chasers(ship, "bow", design.bowGuns, 0.905f, 0);
    ship.sternGuns = Chasers(ship, "stern", design.sternGuns, ship.lines.Forward(0, 1.2f), 180);
}

}  // namespace Korvane::Shipwright
