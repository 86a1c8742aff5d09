/*
 * Measures distances over the globe, finds the sea under a pixel and uses both the fleet's
 * position and the chart to offer places to sail to. Positions of the fleet are map units and
 * ports are given in degrees, so KmTo converts before it measures. Destinations sorts by that
 * distance, and PlotCourse hands a point to the autopilot and reports its answer.
 */
#include "ui/game/sea_points.h"

#include "core/format.h"
#include "engine/render/camera.h"
#include "map/camera/earth_curve.h"
#include "map/map_plane.h"
#include "model/geo_math.h"
#include "model/port_data.h"
#include "navigation/chart.h"
#include "navigation/ports.h"
#include "navigation/seat.h"
#include "online/remote.h"
#include "ui/game/port/leaving.h"
#include "ui/game/toast.h"
#include "ui/game/view_state.h"

#include <algorithm>

namespace Korvane::GameUI {

float Haversine(float lat1, float lon1, float lat2, float lon2) {
    constexpr float EarthDiameterKm = 12742;
    const auto haversine = [](float degrees) { return Square(std::sin(degrees * DegToRad / 2)); };
    const float half = haversine(lat2 - lat1) + std::cos(lat1 * DegToRad) *
                                                    std::cos(lat2 * DegToRad) *
                                                    haversine(lon2 - lon1);
    // Rounding can lift the root just above 1 for opposite places, where asin has no value. A
    // quarter of the equator gives asin(0.7071), or about 10007 km.
    return EarthDiameterKm * std::asin(Min(std::sqrt(half), 1));
}

float KmTo(const PortData& port) {
    const Vec2 fleet = MySeat().fleet.Position();
    return Haversine(GeoMath::LatOfY(fleet.y), GeoMath::LonOfX(fleet.x), port.lat, port.lon);
}

std::optional<Vec2> DeckSeaPoint(Vec2 pixel) {
    constexpr float FlattestSight = 0.002f;
    constexpr int Refinements = 6;
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    const Ray ray = camera->ScreenRay(pixel);
    if (ray.direction.z < FlattestSight) return std::nullopt;

    const float height = SeaLevelZ - ray.origin.z;
    const bool curved = FleetCamera::CurveLive() && FleetCamera::CurveR > 0;
    float reach = height / ray.direction.z;
    // The sea drops away with the square of the distance, which itself depends on the drop, so the
    // two are refined in turn. For a unit ray with height 10, direction.z 0.1 and CurveR 10000,
    // reach goes 100, 104.95, 105.45.
    for (int i = 0; curved && i < Refinements && reach > 0; ++i) {
        const float drop = LengthSquared(Vec2(ray.direction) * reach) / (2 * FleetCamera::CurveR);
        reach = (height + drop) / ray.direction.z;
    }
    const Vec2 hit(ray.At(reach));
    const bool onMap = hit.y >= 0 && hit.y <= GeoMath::WorldHeight;
    return reach > 0 && reach <= FarthestSeaPoint && onMap ? std::optional(hit) : std::nullopt;
}

void PlotCourse(Vec2 point) {
    ForgetWeighing();
    Say("Plotting course...");
    MySeat().autopilot.GoTo(point, [](float km) {
        // A negative distance means that no path was found.
        if (km < 0) {
            Say("No path there.");
        } else if (!Remote::On) {
            Say(Format("Course set: {0:0} km", km));
        }
    });
}

std::vector<const PortData*> Destinations(std::string_view inRegion) {
    const Seat& seat = MySeat();
    std::vector<const PortData*> ports;
    for (const PortData& port : seat.chart->ports.All()) {
        if (port.region != inRegion || &port == DockedPort()) continue;
        const bool known = seat.View(port).known || Ports::Visited(seat, port);
        if (known && Ports::Listable(seat, port)) ports.push_back(&port);
    }
    std::ranges::stable_sort(ports, {}, [](const PortData* port) { return KmTo(*port); });
    return ports;
}

}  // namespace Korvane::GameUI
