/*
 * Culls renderers and queued draws against one camera's view, sorts what is left and submits it.
 * Gather sets the view planes, turns each candidate into eye-relative items and sorts pointers to
 * them; Draw then walks those pointers. Items refer to meshes, materials and overrides held
 * elsewhere, which must stay alive and in place from Gather until Draw has finished.
 */
#include "engine/render/draw_list.h"

#include "engine/render/camera.h"
#include "engine/render/draw_queue.h"
#include "engine/render/gpu.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <tuple>

namespace Korvane {
namespace {

// Queued draws come after renderers that are otherwise equal.
constexpr uint64_t FirstQueuedSerial = uint64_t{1} << 32;

}  // namespace

void DrawList::Gather(const Camera& camera) {
    items_.clear();
    order_.clear();
    instances_.clear();
    SetView(camera);

    const auto sees = [&camera](int layer) { return (camera.layerMask & LayerBit(layer)) != 0; };
    for (const MeshRenderer* renderer : MeshRenderer::All()) {
        if (renderer->hidden || !renderer->mesh) continue;
        if (sees(renderer->Object().layer)) AddRenderer(*renderer);
    }
    uint64_t serial = FirstQueuedSerial;
    for (const QueuedDraw& draw : DrawQueue::Get().Draws()) {
        if (draw.options.camera && draw.options.camera != &camera) continue;
        if (sees(draw.options.layer)) AddQueued(draw, serial++);
    }

    // Pointers are taken only once items_ has stopped growing, since a push_back may move the
    // items and leave earlier pointers dangling.
    for (const Item& item : items_)
        order_.push_back(&item);
    std::ranges::sort(order_, DrawnBefore);
}

void DrawList::Draw() const {
    for (const Item* item : order_) {
        if (item->instanceCount == 0) {
            Gpu::Draw(*item->mesh, item->subMesh, *item->material, item->overrides, item->model);
        } else {
            Gpu::DrawInstances(*item->mesh, item->subMesh, *item->material, item->overrides,
                               {instances_.data() + item->firstInstance, item->instanceCount});
        }
    }
}

// Compares queue, then sortingOrder. Opaque items then go by shader and material, to save state
// changes, and near ones first within a material; later queues go far first, so that blending
// covers what lies behind. Distances 3 and 8 become -3 and -8 there, which puts 8 first. Serial
// and subMesh settle ties, as the sort itself is not stable.
bool DrawList::DrawnBefore(const Item* first, const Item* second) {
    const int queue = first->material->state.queue;
    if (queue != second->material->state.queue) return queue < second->material->state.queue;
    if (first->sortingOrder != second->sortingOrder) {
        return first->sortingOrder < second->sortingOrder;
    }
    const auto byState = [](const Item* item) {
        return std::tuple(item->material->GetShader().Serial(), item->material->Serial(),
                          item->distance, item->serial, item->subMesh);
    };
    const auto farFirst = [](const Item* item) {
        return std::tuple(-item->distance, item->serial, item->subMesh);
    };
    return queue <= Queue::LastOpaque ? byState(first) < byState(second)
                                      : farFirst(first) < farFirst(second);
}

// A point is inside when -w <= x <= w in clip space, and likewise for y and z. Each inequality
// becomes a plane: row 3 plus the axis row for the lower edge, minus it for the upper. The planes
// are not normalised, so a dot product with one has the right sign but is no true distance.
void DrawList::SetView(const Camera& camera) {
    eye_ = camera.Object().ExactPosition();
    forward_ = camera.Object().Forward();
    orthographic_ = camera.orthographic;
    const Mat4 projection = camera.cullingProjection.value_or(camera.Projection());
    const Mat4 rows = glm::transpose(projection * camera.ViewRotation());
    for (int axis = 0; axis < 3; ++axis) {
        planes_[2 * axis] = rows[3] + rows[axis];
        planes_[2 * axis + 1] = rows[3] - rows[axis];
    }
}

// The subtraction is done in double: only the small difference is rounded to floats.
template <class Matrix>
Mat4 DrawList::FromEye(const Matrix& toWorld) const {
    // Rotation and scale are copied, and only the translation column is replaced. With the object
    // at x = 10000000.25 and the eye at 10000000, the result is 0.25, which floats of that size, a
    // whole unit apart, would lose.
    Mat4 model(toWorld);
    model[3] = Vec4(Vec3d(toWorld[3]) - eye_, 1);
    return model;
}

void DrawList::AddRenderer(const MeshRenderer& renderer) {
    Mesh& mesh = *renderer.mesh;
    const Mat4 model = FromEye(renderer.Object().ToWorld());
    // Tested once with the bounds of the whole mesh, so its submeshes are kept or dropped
    // together.
    if (!InView(mesh.GetBounds(), model)) return;
    for (int subMesh = 0; subMesh < mesh.SubMeshCount(); ++subMesh) {
        Add({&mesh, subMesh, renderer.MaterialOf(subMesh).get(), &renderer.overrides,
             renderer.sortingOrder, renderer.Serial(), model});
    }
}

void DrawList::AddQueued(const QueuedDraw& draw, uint64_t serial) {
    const Bounds& bounds = draw.mesh->GetBounds();
    Item item{draw.mesh.get(), draw.options.subMesh,      draw.material.get(),
              &draw.overrides, draw.options.sortingOrder, serial};
    if (draw.instances.empty()) {
        item.model = FromEye(draw.toWorld);
        if (InView(bounds, item.model)) Add(item);
        return;
    }
    // An index rather than a pointer, because instances_ may move as later draws add to it. If the
    // first of three copies is out of view, the other two are stored from here and the count is 2.
    item.firstInstance = instances_.size();
    for (const Mat4& toWorld : draw.instances) {
        const Mat4 model = FromEye(toWorld);
        if (InView(bounds, model)) instances_.push_back(model);
    }
    item.instanceCount = instances_.size() - item.firstInstance;
    // Draw takes a count of zero for a single draw, so a batch with no copy in view must not be
    // added.
    if (item.instanceCount == 0) return;
    item.model = instances_[item.firstInstance];
    Add(item);
}

void DrawList::Add(Item item) {
    if (!item.material || item.mesh->GetSubMesh(item.subMesh).indexCount == 0) return;
    const Vec3 center = TransformPoint(item.model, item.mesh->GetBounds().Center());
    // Straight-line distance in perspective, so that turning the camera leaves the order alone;
    // depth along the view direction when orthographic, where the rays are parallel.
    item.distance = orthographic_ ? Dot(center, forward_) : Length(center);
    items_.push_back(item);
}

bool DrawList::InView(const Bounds& bounds, const Mat4& model) const {
    const Vec4 center = model * Vec4(bounds.Center(), 1);
    const Vec3 halfSize = bounds.HalfSize();
    const Mat3 axes(model);
    // Written so that a pose with a NaN in it is out of view, and never reaches the sort.
    return std::ranges::all_of(planes_, [&](const Vec4& plane) {
        // How far the box extends towards the plane: the plane's normal is measured along each
        // model axis and scaled by the half size. A centre at -2 with a reach of 3 gives 1 and
        // passes; with a reach of 1 it gives -1 and fails. A box just off a corner of the view may
        // still pass, which costs a draw but loses nothing.
        const float reach = Dot(glm::abs(Vec3(plane) * axes), halfSize);
        return Dot(plane, center) + reach >= 0;
    });
}

}  // namespace Korvane
