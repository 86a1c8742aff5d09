/*
 * Marks the known ports near the fleet, each frame anew, with either buoys or rings. LateUpdate
 * chooses the kind and finishes both sprite pools, while the Place methods filter the ports and
 * tint their marks. Buoy positions are worked out once per port and kept; rings need no such
 * store.
 */
#include "map/ports/approach_marks.h"

#include "engine/render/camera.h"
#include "map/camera/fleet_camera.h"
#include "map/painted.h"
#include "map/player_seat.h"
#include "navigation/chart.h"
#include "navigation/seat.h"

namespace Korvane {
namespace {

using Ports::enterRadius;

constexpr int SortingOrder = 3;
constexpr int MostPorts = 8;
constexpr int MostRings = 8;
constexpr int BuoyCount = 12;
constexpr float BuoyRadius = 0.97f * enterRadius;
constexpr float LargestBuoy = 0.12f * enterRadius;
constexpr Color Welcome{0.3f, 1, 0.45f};

TexturePtr RingPicture() {
    return PaintedSquare(128, [](Vec2 offset) {
        const float radius = Length(offset);
        // Transparent pixels stay white, so that blending between neighbouring pixels does not
        // darken the ring's edge.
        if (radius <= 57 || radius >= 61) return Colors::White.WithAlpha(0);
        return Colors::White.WithAlpha(radius > 58 ? 1 : 0.5f);
    });
}

bool Welcomes(const Seat& seat, const PortData& port) {
    // Being inside is not enough: a port closed to this seat keeps the pale tint.
    return seat.View(port).open && Ports::InZone(seat, port);
}

bool NearFleet(const Seat& seat, Vec2 point) {
    return PortReach::DistUnits(seat.fleet.Position(), point) <= ApproachMarks::Near;
}

}  // namespace

void ApproachMarks::OnCreate() {
    buoys = SpritePool(Object(), "EntryBuoy", PaintedDot(10, Colors::White, {0.08f, 0.08f, 0.1f}),
                       SortingOrder);
    rings = SpritePool(Object(), "EnterRing", RingPicture(), SortingOrder);
}

void ApproachMarks::LateUpdate() {
    const Seat* seat = PlayerSeat();
    const Camera* camera = Camera::Main();
    if (seat && camera && !seat->Current && !FleetCamera::Cine) {
        Ports::EntryBuoys ? PlaceBuoys(*seat, 2 * camera->orthoHalfHeight) : PlaceRings(*seat);
    }
    // Both pools are finished even if nothing was placed, so a frame in port or in a film is
    // closed like any other.
    buoys.Finish();
    rings.Finish();
}

void ApproachMarks::PlaceBuoys(const Seat& seat, float viewHeight) {
    // At the default share of 0.012 the cap takes hold once the view is ten enter radii high;
    // beyond that, buoys stop growing with it.
    const float size = Min(viewHeight * Ports::buoySize, LargestBuoy);
    int ports = 0;
    for (const PortData& port : seat.chart->ports.All()) {
        if (!seat.View(port).known || !NearFleet(seat, port.Dock())) continue;
        const Color tint =
            Welcomes(seat, port) ? Welcome.WithAlpha(0.95f) : Color(0.8f, 0.88f, 1, 0.8f);
        for (const Vec2& point : BuoyPoints(seat, port))
            buoys.Place(FleetCamera::Nearest(point), size, tint);
        // The limit takes ports in the chart's order, not by distance.
        if (++ports == MostPorts) return;
    }
}

void ApproachMarks::PlaceRings(const Seat& seat) {
    for (const PortData& port : seat.chart->ports.All()) {
        // A town more than a quarter of the radius from its dock gets a ring of its own, and being
        // near it is then enough to show both.
        const bool townApart = PortReach::DistUnits(port.Dock(), port.Town()) > 0.25f * enterRadius;
        const bool near =
            NearFleet(seat, port.Dock()) || (townApart && NearFleet(seat, port.Town()));
        if (!seat.View(port).known || !near) continue;
        const Color tint =
            Welcomes(seat, port) ? Welcome.WithAlpha(0.75f) : Color(0.65f, 0.78f, 1, 0.4f);
        const auto ringRound = [&](Vec2 center) {
            if (rings.Placed() < MostRings)
                rings.Place(FleetCamera::Nearest(center), 2 * enterRadius, tint);
        };
        ringRound(port.Dock());
        if (townApart) ringRound(port.Town());
    }
}

const std::vector<Vec2>& ApproachMarks::BuoyPoints(const Seat& seat, const PortData& port) {
    const auto [entry, added] = buoyPoints.try_emplace(port.index);
    // The loop runs only when the entry is new, with a candidate every 30 degrees. Blocked points
    // and those outside the port's zone are dropped; a port left with none keeps its empty list
    // and is not tried again.
    for (int i = 0; added && i < BuoyCount; ++i) {
        const Vec2 point = port.Dock() + Rotated(Vec2(BuoyRadius, 0), 360.0f * i / BuoyCount);
        if (!seat.chart->grid.IsBlocked(point) &&
            seat.chart->reach.InZone(port, point, enterRadius)) {
            entry->second.push_back(point);
        }
    }
    return entry->second;
}

}  // namespace Korvane
