// The rest of the fleet's route in the map view, as a row of dots that crawl towards its end.
#pragma once

#include "engine/scene/component.h"
#include "map/sprite_pool.h"

namespace Korvane {

struct Seat;

class RouteDots final : public Component {
    // After the camera, whose zoom sets their size.
    int UpdateOrder() const override { return 510; }
    void OnCreate() override;
    void LateUpdate() override;

    void LayOut(const Seat& seat, float viewHeight);

    SpritePool dots;
};

}  // namespace Korvane
