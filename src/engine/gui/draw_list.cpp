/*
 * Turns shapes into vertices on the screen, four to a quad, and sorts them into batches.
 * BeginShape comes first: it drops a shape that cannot be seen, picks the batch and remembers the
 * space, which AddQuad and AddTriangle then use until the next shape. A shape may join an earlier
 * batch only if nothing drawn since lies under it, which each batch's Coverage answers, so the
 * visible order is kept.
 */
#include "engine/gui/draw_list.h"

#include <algorithm>
#include <array>

namespace Korvane::Gui {
namespace {

constexpr std::size_t BoxesPerGroup = 32;
// Bounds the search for each shape; an alike batch further back is not found, which costs a draw
// but not the order.
constexpr std::size_t BatchesToLookBack = 48;

// A convex polygon: a quad gains at most one corner from each side of the clip box.
struct Polygon {
    std::array<Vertex, 8> corners;
    std::size_t count = 0;

    void Add(const Vertex& corner) {
        if (count < corners.size()) corners[count++] = corner;
    }
};

Vertex Between(const Vertex& from, const Vertex& to, float share) {
    return {glm::mix(from.position, to.position, share), glm::mix(from.uv, to.uv, share),
            ToColor32(Lerp(ToColor(from.color), ToColor(to.color), share))};
}

// Keeps the part that lies on the `side` (1 or -1) of `limit` along `axis`.
Polygon Cut(const Polygon& whole, int axis, float limit, float side) {
    Polygon kept;
    for (std::size_t i = 0; i < whole.count; ++i) {
        const Vertex& from = whole.corners[i];
        const Vertex& to = whole.corners[(i + 1) % whole.count];
        // Zero or more is the side to keep, whichever limit it is, since `side` flips the sign.
        const float fromDepth = (from.position[axis] - limit) * side;
        const float toDepth = (to.position[axis] - limit) * side;
        if (fromDepth >= 0) kept.Add(from);
        // From x -2 to x 6 with the limit at 0, the share is -2 / -8 = 0.25, which lands on 0. A
        // corner right on the limit has depth 0: it is kept itself and adds no second point.
        if (fromDepth * toDepth < 0) kept.Add(Between(from, to, fromDepth / (fromDepth - toDepth)));
    }
    return kept;
}

}  // namespace

void Coverage::Clear() {
    boxes_.clear();
    groups_.clear();
}

void Coverage::Add(const Box& box) {
    // Box 32 opens the second group, and so on, so a box's group is its index divided by
    // BoxesPerGroup. Overlaps relies on this.
    if (boxes_.size() % BoxesPerGroup == 0) groups_.push_back(box);
    groups_.back() = groups_.back().Union(box);
    boxes_.push_back(box);
}

// Newest first: a shape most often lies on the one drawn just before it.
bool Coverage::Overlaps(const Box& box) const {
    for (std::size_t group = groups_.size(); group-- > 0;) {
        // One miss on the group's union rules out up to 32 boxes.
        if (!groups_[group].Overlaps(box)) continue;
        const std::size_t first = group * BoxesPerGroup;
        for (std::size_t i = std::min(first + BoxesPerGroup, boxes_.size()); i-- > first;) {
            if (boxes_[i].Overlaps(box)) return true;
        }
    }
    return false;
}

void DrawList::Clear() {
    // The batches stay in the vector with their capacity, and only the count drops, so NewBatch
    // can use them again.
    for (Batch& batch : std::span(batches_).first(batchCount_)) {
        batch.texture = nullptr;
        batch.vertices.clear();
        batch.coverage.Clear();
        if (batch.material) batch.material->Clear();
    }
    batchCount_ = 0;
    marks.clear();
}

bool DrawList::BeginShape(const Space& space, const Box& bounds, Paint paint,
                          const TexturePtr& texture, const Material* material) {
    const Box onScreen = space.ToScreen(bounds);
    const Box visible = onScreen.Intersection(space.clip);
    // On false the batch and space of the previous shape are still set, so anything added would
    // land there.
    if (bounds.Empty() || visible.Empty()) return false;

    space_ = space;
    // When the bounds lie wholly inside the clip, AddQuad skips the clipping, so its quads must
    // keep to the bounds.
    crossesClip_ = !space.clip.Encloses(onScreen);
    // A shape with a material gets a batch of its own, as materials are not compared.
    batch_ = material ? nullptr : BatchToJoin(visible, paint, texture);
    if (!batch_) batch_ = &NewBatch(paint, texture, material);
    batch_->coverage.Add(visible);
    return true;
}

Batch* DrawList::BatchToJoin(const Box& onScreen, Paint paint, const TexturePtr& texture) {
    const std::span<Batch> recent =
        std::span(batches_).first(batchCount_).last(std::min(batchCount_, BatchesToLookBack));
    const auto alike = std::find_if(recent.rbegin(), recent.rend(), [&](const Batch& batch) {
        return batch.paint == paint && batch.texture == texture;
    });
    if (alike == recent.rend()) return nullptr;
    // Only batches newer than the match matter. A card may join the bodies under a batch of texts
    // if it touches none of those texts; otherwise it would end up beneath them.
    const bool covered = std::any_of(recent.rbegin(), alike, [&](const Batch& later) {
        return later.coverage.Overlaps(onScreen);
    });
    return covered ? nullptr : &*alike;
}

Batch& DrawList::NewBatch(Paint paint, const TexturePtr& texture, const Material* material) {
    // Growing may move the batches, so a Batch pointer does not outlast this; BeginShape sets
    // batch_ afresh for each shape.
    if (batchCount_ == batches_.size()) batches_.emplace_back();
    Batch& batch = batches_[batchCount_++];
    batch.paint = paint;
    batch.texture = texture;
    if (material) batch.material = *material;
    return batch;
}

void DrawList::AddQuad(const Box& area, const Box& uv, Color32 color) {
    const Vertex corners[] = {
        {space_.ToScreen(area.min), uv.min, color},
        {space_.ToScreen(Vec2(area.max.x, area.min.y)), {uv.max.x, uv.min.y}, color},
        {space_.ToScreen(area.max), uv.max, color},
        {space_.ToScreen(Vec2(area.min.x, area.max.y)), {uv.min.x, uv.max.y}, color},
    };
    if (crossesClip_) {
        AddClipped(corners);
    } else {
        batch_->vertices.insert(batch_->vertices.end(), std::begin(corners), std::end(corners));
    }
}

void DrawList::AddTriangle(Vertex a, Vertex b, Vertex c) {
    Vertex corners[] = {a, b, c};
    for (Vertex& corner : corners)
        corner.position = space_.ToScreen(corner.position);
    // Even a triangle wholly inside goes this way, since the fan also makes it the four vertices
    // that a batch expects.
    AddClipped(corners);
}

void DrawList::AddClipped(std::span<const Vertex> corners) {
    Polygon polygon;
    for (const Vertex& corner : corners)
        polygon.Add(corner);
    for (const int axis : {0, 1}) {
        polygon = Cut(polygon, axis, space_.clip.min[axis], 1);
        polygon = Cut(polygon, axis, space_.clip.max[axis], -1);
    }
    // A fan of quads; an odd corner left over makes a quad with two corners in one place.
    for (std::size_t i = 1; i + 1 < polygon.count; i += 2) {
        // Five corners give the quads 0 1 2 3 and 0 3 4 4; a triangle gives 0 1 2 2. Fewer than
        // three corners give nothing.
        const std::size_t last = std::min(i + 2, polygon.count - 1);
        for (const std::size_t corner : {std::size_t{0}, i, i + 1, last}) {
            batch_->vertices.push_back(polygon.corners[corner]);
        }
    }
}

}  // namespace Korvane::Gui
