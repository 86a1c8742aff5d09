// Draws a part of the sky with fewer pixels than the screen has, and stretches it over the view.
// Clouds are soft enough for that, and shading them is most of what the sky costs.
#pragma once

#include "render/sky/viewpoint.h"

namespace Korvane {

class CoarseLayer {
public:
    CoarseLayer();
    ~CoarseLayer();
    CoarseLayer(const CoarseLayer&) = delete;
    CoarseLayer& operator=(const CoarseLayer&) = delete;

    // A pixel is drawn for each `coarseness` of the view's, both ways. The mesh is a dome as
    // BuildDome makes it, and the material gives premultiplied colours. Call it from a late update.
    void Draw(const SkyView& view, int coarseness, const MeshPtr& dome, const MaterialPtr& material,
              const ShaderValues& values);

private:
    void Follow(const Camera& leader, int coarseness);

    Handle<Camera> camera;
    MaterialPtr stretch;
};

}  // namespace Korvane
