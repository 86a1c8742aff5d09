// One of the ships that follow the player's flagship, riding on its trail. Seen only in the deck
// view, and only as far as the fleet has ships.
#pragma once

#include "core/vector.h"
#include "engine/scene/component.h"

namespace Korvane {

class Fleet;

class Escort final : public Component {
public:
    static constexpr int Most = 8;
    static constexpr float Spacing = 30;

    static inline bool SpanFloor = true;  // the heading is taken over at least two trail steps
    static inline bool ScaleLag = true;   // the lag and the trail's step follow the ships' scale

    // The first escort has rank 1.
    explicit Escort(int rank) : index(rank), distanceBehind(Spacing * rank) {}

    const int index;
    float distanceBehind;  // along the trail, at the base scale

private:
    // After the flagship, and before whatever smooths the ships' poses.
    int UpdateOrder() const override { return -60; }
    void LateUpdate() override;

    void Follow(const Fleet& fleet, Vec2 target);
    float TrailAngle(const Fleet& fleet) const;

    Vec2 position{0};
    Vec2 velocity{0};
    float angle = 0;
    bool ready = false;  // placed since it last came into view
};

}  // namespace Korvane
