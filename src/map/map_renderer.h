// Draws the sea and the ground of the world, and advances the waves. In the map view that is one
// flat sheet; in the deck view, a disk of water round the camera.
#pragma once

#include "engine/render/shader_values.h"
#include "engine/scene/component.h"

#include <memory>

namespace Korvane {

class Camera;
class SeaDisk;

class MapRenderer final : public Component {
public:
    MapRenderer();
    ~MapRenderer() override;

    // The sea shader's ripples are placed from the eye, not from the world's coordinates.
    static inline bool SeaRelCoords = true;
    // While the earth curves, no water is drawn beyond the horizon.
    static inline bool SeaFarClip = true;

private:
    void OnCreate() override;
    void Update() override;

    void Draw(const Camera& camera);
    void DrawSheet(const Camera& camera);

    MaterialPtr sheet;
    ShaderValues sheetVariant;
    std::unique_ptr<SeaDisk> disk;
};

}  // namespace Korvane
