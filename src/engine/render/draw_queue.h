// What DrawMesh and DrawInstanced have been asked for in this frame. Its memory is used again in
// the next.
#pragma once

#include "engine/render/draw.h"
#include "engine/render/shader_values.h"

#include <span>
#include <vector>

namespace Korvane {

struct QueuedDraw {
    MeshPtr mesh;
    MaterialPtr material;
    // Its `overrides` is null: the copy is beside it.
    DrawOptions options;
    ShaderValues overrides;
    Mat4d toWorld{1.0};
    // Empty for a single draw.
    std::vector<Mat4> instances;
};

class DrawQueue {
public:
    static DrawQueue& Get();

    std::span<const QueuedDraw> Draws() const { return {pool_.data(), count_}; }
    QueuedDraw& Add(const MeshPtr& mesh, const MaterialPtr& material, const DrawOptions& options);
    // Forgets all but the first `count`.
    void Truncate(size_t count);

private:
    std::vector<QueuedDraw> pool_;
    size_t count_ = 0;
};

}  // namespace Korvane
