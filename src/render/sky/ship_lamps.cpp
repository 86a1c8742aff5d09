/*
 * Turns the ships in sight into lamp glows and into the lights and hulls mirrored on the water.
 * Gather must run first in a frame: it refills the list that AddHulls, Light and ModelScale read,
 * and its entries hold plain pointers that are good for that frame. Light finds a ship's rank,
 * asks for its lamps by rank and size on the screen, mirrors the strong ones and then adds the
 * glows. A ship without a rank gets neither glows nor mirrored lights, though AddHulls may still
 * mirror its hull.
 */
#include "render/sky/ship_lamps.h"

#include "engine/scene/scene_object.h"
#include "map/fleet/ship_marker.h"
#include "map/sea/sea_quality.h"
#include "map/ship_scale.h"
#include "model/career.h"
#include "online/contacts.h"
#include "online/remote.h"
#include "render/sky/night_lights.h"
#include "simulation/core/world_sim.h"

namespace Korvane::NightLights {
namespace {

// Lengths of a hull on the screen.
constexpr float HullFadeFromPx = 10;
constexpr float HullFadeToPx = 28;

constexpr int AdmiralRank = 8;
constexpr int FirstHumanNumber = 900000;  // of the server's fleets
constexpr float MirroredStrength = 0.5f;  // weaker lamps do not show on the water

bool Online() {
    return WorldSim::I && WorldSim::I->online;
}

// A single ship ranks 1 even in the navy. From two ships on, a navy fleet ranks 3 and another 2.
int FleetRank(const Captain& captain) {
    if (Count(captain.ships) < 2) return 1;
    return captain.isNavy ? 3 : 2;
}

// The career rank of another player; none for a computer's captain.
std::optional<int> HumanRankIndex(const Captain& captain) {
    // Offline the captain's own flags tell a computer's captain. Online the contact's number
    // decides, and a captain without a contact counts as no human.
    if (!Online()) {
        if (captain.isBot || captain.IsCaravan()) return std::nullopt;
        return Career::RankIndex(captain.Fame());
    }
    const Contact* contact = Remote::ContactOf(captain);
    if (!contact || contact->Number() < FirstHumanNumber) return std::nullopt;
    return contact->rank;
}

// None for a pirate, who sails dark.
std::optional<int> RankOf(const ShipMarker& marker) {
    const CaptainPtr captain = marker.GetCaptain();
    // This comes before the test for escorts, so a pirate's escorts are dark as well.
    if (captain && captain->isPirate) return std::nullopt;
    // An escort carries the lowest rank whatever its captain's rank is.
    if (!captain || marker.kind == ShipMarker::Kind::Escort) return 1;
    if (marker.kind == ShipMarker::Kind::Flagship) {
        return PlayerRank(*captain,
                          Online() ? Remote::MyRank() : Career::RankIndex(captain->Fame()));
    }
    if (!RulesB) return FleetRank(*captain);
    if (captain->isNavy) return 3;
    const std::optional<int> human = HumanRankIndex(*captain);
    return human ? PlayerRank(*captain, *human) : FleetRank(*captain);
}

float HullPixels(const Camera& camera, const ShownShip& ship) {
    return ship.model->WorldScale().y * ship.HullLenM / PxWorld(camera, ship.object->Position());
}

bool Mirrored(const Lamp& lamp) {
    return lamp.c.a >= MirroredStrength && lamp.th < Night;
}

// The mean of those that are mirrored, each counting by its strength, and as strong as all.
std::optional<Lamp> Merge(std::span<const Lamp> lamps) {
    Lamp mean;
    float total = 0;
    for (const Lamp& lamp : lamps) {
        if (!Mirrored(lamp)) continue;
        total += lamp.c.a;
        // A running mean: the first lamp has share 1 and so replaces the empty start. With
        // strengths 0.6 and 0.9, the second has share 0.9 / 1.5 = 0.6, which leaves the first its
        // due 0.4. The total cannot be zero here, since weaker lamps were skipped.
        const float share = lamp.c.a / total;
        mean.p = Lerp(mean.p, lamp.p, share);
        mean.c = Lerp(mean.c, lamp.c, share);
        mean.fl = Lerp(mean.fl, lamp.fl, share);
        mean.ph = Lerp(mean.ph, lamp.ph, share);
    }
    // The loop also averaged the strength, so it is overwritten here by the capped sum.
    mean.c.a = Min(total, WaterRefl::MergedCap);
    return total > 0 ? std::optional(mean) : std::nullopt;
}

}  // namespace

int PlayerRank(const Captain& captain, int rankIndex) {
    // Under RulesB a captain with rank index 8 ranks 3 even with a single ship; below that, and
    // without an active career, the number of ships decides.
    const bool grand = RulesB ? Career::Active(captain) || rankIndex >= AdmiralRank
                              : captain.title == Title::Viceroy;
    if (grand) return 3;
    return Count(captain.ships) < 2 ? 1 : 2;
}

void ShipLamps::Gather() {
    ships.clear();
    ShownShips::List(ships);
    // What remains has a marker, which Light relies on when it dereferences it.
    std::erase_if(ships, [](const ShownShip& ship) { return !ship.InSightOnMap(); });
}

float ShipLamps::ModelScale() const {
    // One ship's scale stands for the whole map; with no ship in sight the general scale is used.
    return ships.empty() ? ShipScale::WorldModelK : ships.back().model->WorldScale().y;
}

void ShipLamps::AddHulls(const Camera& camera, WaterRefl::Set& water) const {
    if (!WaterRefl::HullRefl) return;
    for (const ShownShip& ship : ships) {
        // A hull comes in gradually between 10 and 28 pixels, and is left out while its weight is
        // 1% or less.
        const float weight = SmoothEdge(HullFadeFromPx, HullFadeToPx, HullPixels(camera, ship));
        if (weight > 0.01f && WaterRefl::Upright(ship))
            water.AddHull(WaterRefl::HullOf(ship), weight);
    }
}

void ShipLamps::Light(const Camera& camera, GlowBatch& glows, WaterRefl::Set& water) {
    for (const ShownShip& ship : ships) {
        if (!InView(camera, ship.model->Position(), 0.1f)) continue;
        const std::optional<int> rank = RankOf(*ship.marker);
        if (!rank) continue;

        const float pixels = HullPixels(camera, ship);
        const LampRequest request{.scale = ship.model->WorldScale().y,
                                  .rank = *rank,
                                  .far = pixels < ShipDotPx,
                                  .near = pixels >= ShipNearPx && SeaWaves::Quality() > 0};
        lamps.clear();
        ShownShips::Lamps(ship, request, lamps);
        // The mirrored lights go in before the glows, because a refused glow ends the whole pass,
        // and this ship's reflection is then already added.
        if (WaterRefl::LightRefl) Reflect(ship, request.scale, water);
        for (const Lamp& lamp : lamps) {
            if (!glows.Add(lamp)) return;
        }
    }
}

void ShipLamps::Reflect(const ShownShip& ship, float scale, WaterRefl::Set& water) const {
    const WaterRefl::Hull hull = WaterRefl::HullOf(ship);
    const auto add = [&](const Lamp& lamp, float reach) {
        water.AddLamp(lamp.p, lamp.c, reach * scale * WaterRefl::LightReachM, lamp.fl, lamp.ph,
                      &hull);
    };
    // Merged, a ship costs the water one light at most, and none if no lamp is strong enough.
    if (WaterRefl::MergeShipLamps) {
        if (const std::optional<Lamp> merged = Merge(lamps)) add(*merged, WaterRefl::MergedReach);
        return;
    }
    for (const Lamp& lamp : lamps) {
        if (Mirrored(lamp)) add(lamp, 1);
    }
}

}  // namespace Korvane::NightLights
