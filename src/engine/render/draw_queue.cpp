/*
 * Collects mesh draws in a pool whose slots are used again: Add fills the slot at count_, and
 * Truncate empties slots from the end.
 */
#include "engine/render/draw_queue.h"

namespace Korvane {

DrawQueue& DrawQueue::Get() {
    static DrawQueue queue;
    return queue;
}

QueuedDraw& DrawQueue::Add(const MeshPtr& mesh, const MaterialPtr& material,
                           const DrawOptions& options) {
    if (count_ == pool_.size()) pool_.emplace_back();
    // The reference holds only until a later Add grows the pool.
    QueuedDraw& draw = pool_[count_++];
    draw.mesh = mesh;
    draw.material = material;
    draw.options = options;
    draw.options.overrides = nullptr;
    if (options.overrides) draw.overrides = *options.overrides;
    return draw;
}

void DrawQueue::Truncate(size_t count) {
    // Emptied slots let go of mesh and material, while their vectors keep their memory. Overrides
    // must be cleared here, because Add writes them only when it is given some.
    while (count_ > count) {
        QueuedDraw& draw = pool_[--count_];
        draw.mesh = nullptr;
        draw.material = nullptr;
        draw.overrides.Clear();
        draw.instances.clear();
    }
}

void DrawMesh(const MeshPtr& mesh, const MaterialPtr& material, const Mat4d& toWorld,
              const DrawOptions& options) {
    if (mesh && material) DrawQueue::Get().Add(mesh, material, options).toWorld = toWorld;
}

void DrawInstanced(const MeshPtr& mesh, const MaterialPtr& material, std::span<const Mat4> toWorld,
                   const DrawOptions& options) {
    if (!mesh || !material || toWorld.empty()) return;
    DrawQueue::Get().Add(mesh, material, options).instances.assign(toWorld.begin(), toWorld.end());
}

}  // namespace Korvane
