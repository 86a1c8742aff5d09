// Shows in the map view where a port near by can be entered: buoys on its waters, or a ring. They
// turn green once the fleet is inside.
#pragma once

#include "core/vector.h"
#include "engine/scene/component.h"
#include "map/sprite_pool.h"
#include "navigation/ports.h"

#include <map>
#include <vector>

namespace Korvane {

struct PortData;
struct Seat;

namespace Ports {
inline bool EntryBuoys = true;
inline float buoySize = 0.012f;  // as a share of the view's height
}  // namespace Ports

class ApproachMarks final : public Component {
public:
    // Map units from a dock within which its marks show.
    static constexpr float Near = 3.5f * Ports::enterRadius;

private:
    void OnCreate() override;
    void LateUpdate() override;

    void PlaceBuoys(const Seat& seat, float viewHeight);
    void PlaceRings(const Seat& seat);
    const std::vector<Vec2>& BuoyPoints(const Seat& seat, const PortData& port);

    SpritePool buoys;
    SpritePool rings;
    std::map<int, std::vector<Vec2>> buoyPoints;  // by port index
};

}  // namespace Korvane
