#include "ui/game/sea_points.h"

#include "engine/render/camera.h"
#include "map/camera/earth_curve.h"
#include "map/map_plane.h"
#include "model/geo_math.h"
#include "model/port_data.h"
#include "navigation/seat.h"
#include "ui/game/view_state.h"

namespace Korvane::GameUI {

float Haversine(float lat1, float lon1, float lat2, float lon2) {
    constexpr float EarthDiameterKm = 12742;
    const auto haversine = [](float degrees) { return Square(std::sin(degrees * DegToRad / 2)); };
    const float half = haversine(lat2 - lat1) + std::cos(lat1 * DegToRad) *
                                                    std::cos(lat2 * DegToRad) *
                                                    haversine(lon2 - lon1);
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
    for (int i = 0; curved && i < Refinements && reach > 0; ++i) {
        const float drop = LengthSquared(Vec2(ray.direction) * reach) / (2 * FleetCamera::CurveR);
        reach = (height + drop) / ray.direction.z;
    }
    const Vec2 hit(ray.At(reach));
    const bool onMap = hit.y >= 0 && hit.y <= GeoMath::WorldHeight;
    return reach > 0 && reach <= FarthestSeaPoint && onMap ? std::optional(hit) : std::nullopt;
}

}  // namespace Korvane::GameUI
