// What one camera sees, culled and put in drawing order. Everything in it is relative to the eye.
#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/geometry.h"

#include <array>
#include <vector>

namespace Korvane {

struct QueuedDraw;

class DrawList {
public:
    // From the running renderers and this frame's queued draws.
    void Gather(const Camera& camera);
    bool Empty() const { return items_.empty(); }
    void Draw() const;

private:
    struct Item {
        Mesh* mesh;
        int subMesh;
        const Material* material;
        const ShaderValues* overrides;
        int sortingOrder;
        uint64_t serial;
        // For instances, that of the first one in view.
        Mat4 model;
        size_t firstInstance = 0;
        size_t instanceCount = 0;
        float distance = 0;
    };

    static bool DrawnBefore(const Item* first, const Item* second);

    void SetView(const Camera& camera);
    void AddRenderer(const MeshRenderer& renderer);
    void AddQueued(const QueuedDraw& draw, uint64_t serial);
    void Add(Item item);
    template <class Matrix>
    Mat4 FromEye(const Matrix& toWorld) const;
    bool InView(const Bounds& bounds, const Mat4& model) const;

    Vec3d eye_{0.0};
    Vec3 forward_{0.0f};
    bool orthographic_ = false;
    // The sides of the view, facing inwards.
    std::array<Vec4, 6> planes_;

    std::vector<Item> items_;
    std::vector<const Item*> order_;
    std::vector<Mat4> instances_;
};

}  // namespace Korvane
