// The arrow on the water that shows a move order: a ring round the point, a dot at its centre and,
// when the fleet is to arrive on a heading, a shaft and head pointing along it. Light blue, or
// amber when that heading lies into the wind. One mesh rebuilt at each draw, floating a metre
// over the sea.
#pragma once

#include "core/color.h"
#include "engine/assets/mesh_data.h"
#include "engine/render/fwd.h"
#include "engine/scene/component.h"

namespace Korvane {
class MeshRenderer;
}

namespace Korvane::Battle::Director {

class BattleWaterArrow final : public Component {
public:
    static constexpr Color Blue{0.55f, 0.88f, 1, 1};
    static constexpr Color Amber{1, 0.72f, 0.2f, 1};

    // Under `parent`; null when the sprite shader is missing. Starts hidden.
    static BattleWaterArrow* Create(SceneObject& parent);

    void Hide();
    // At the film's point (x, y), `size` metres across the ring's scale; a heading below 0 draws
    // no shaft.
    void Draw(float x, float y, float hdgDeg, float size, float alpha, bool amber);
    bool Shown() const;
    const MeshData& Built() const { return built; }

    // The triangles of the arrow, into `out`.
    static void Build(MeshData& out, float x, float y, float hdgDeg, float size, float alpha,
                      bool amber);

private:
    void OnDestroy() override;

    MeshPtr mesh;
    MeshRenderer* renderer = nullptr;
    MaterialPtr material;
    MeshData built;
};

}  // namespace Korvane::Battle::Director
