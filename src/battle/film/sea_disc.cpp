#include "battle/film/sea_disc.h"

#include "core/maths.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/vertex_order.h"

#include <cmath>

namespace Korvane::Battle {
namespace {

// The rings grow apart as the power of their number, dense near the eye.
constexpr int Rings = 80;
constexpr int Segments = 96;
constexpr float Radius = 20000;
constexpr float RingSpacingPower = 2.4f;

// A block is this many rings by this many segments.
constexpr int BlockRings = 8;
constexpr int BlockSegments = 4;
// Points along each side of a block at which its surface is tested; between them the surface
// strays from their hull by far less than the margin.
constexpr int SamplesPerSide = 5;
// How far past the picture's edges, as a share of its half-width, a block still counts as in it.
constexpr float EdgeMargin = 0.1f;

float RingRadius(int ring) {
    return Radius * std::pow(static_cast<float>(ring) / Rings, RingSpacingPower);
}

Vec2 OnDisc(float radius, float segment) {
    const float angle = TwoPi * segment / Segments;
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

uint32_t VertexAt(int ring, int segment) {
    return ring == 0 ? 0 : 1 + (ring - 1) * Segments + segment % Segments;
}

// The triangles between ring `ring` and the next, from `segment` for `count` segments.
void AddBand(MeshData& data, int ring, int segment, int count) {
    for (int j = segment; j < segment + count; ++j) {
        if (ring == 0) {
            data.AddTriangle(0, VertexAt(1, j), VertexAt(1, j + 1));
            continue;
        }
        data.AddQuad(VertexAt(ring, j), VertexAt(ring + 1, j), VertexAt(ring + 1, j + 1),
                     VertexAt(ring, j + 1));
    }
}

}  // namespace

SeaDisc::SeaDisc() {
    whole_.positions.push_back(Vec3(0));
    for (int ring = 1; ring <= Rings; ++ring) {
        for (int segment = 0; segment < Segments; ++segment)
            whole_.positions.push_back(Vec3(OnDisc(RingRadius(ring), segment), 0));
    }
    for (int firstRing = 0; firstRing < Rings; firstRing += BlockRings) {
        for (int firstSegment = 0; firstSegment < Segments; firstSegment += BlockSegments) {
            const auto start = static_cast<uint32_t>(whole_.indices.size());
            const int lastRing = std::min(firstRing + BlockRings, Rings);
            for (int ring = firstRing; ring < lastRing; ++ring)
                AddBand(whole_, ring, firstSegment, BlockSegments);
            blocks_.push_back({start, static_cast<uint32_t>(whole_.indices.size()) - start});

            std::vector<Vec2>& outline = outlines_.emplace_back();
            for (int across = 0; across < SamplesPerSide; ++across) {
                const float share = static_cast<float>(across) / (SamplesPerSide - 1);
                const float radius =
                    RingRadius(firstRing) + share * (RingRadius(lastRing) - RingRadius(firstRing));
                for (int along = 0; along < SamplesPerSide; ++along) {
                    const float segment = firstSegment + BlockSegments * static_cast<float>(along) /
                                                             (SamplesPerSide - 1);
                    outline.push_back(OnDisc(radius, segment));
                }
            }
        }
    }
    whole_.subMeshes = blocks_;
    OrderForVertexCache(whole_);
    whole_.subMeshes.clear();
    mesh_ = Mesh::Create(whole_, "SeaCurved");
    shown_.assign(blocks_.size(), true);
}

void SeaDisc::KeepInSight(const Camera& camera, float eyeHeight, float curve) {
    std::vector<bool> shown(blocks_.size());
    std::vector<Vec3> fromEye;
    for (size_t block = 0; block < blocks_.size(); ++block) {
        fromEye.clear();
        for (const Vec2& point : outlines_[block])
            fromEye.emplace_back(point, eyeHeight + curve * glm::dot(point, point));
        shown[block] = !BeyondOneEdge(camera, fromEye, EdgeMargin);
    }
    if (shown == shown_) return;
    shown_ = std::move(shown);
    std::vector<uint32_t>& indices = mesh_->Edit().indices;
    indices.clear();
    for (size_t block = 0; block < blocks_.size(); ++block) {
        if (!shown_[block]) continue;
        const auto first = whole_.indices.begin() + blocks_[block].firstIndex;
        indices.insert(indices.end(), first, first + blocks_[block].indexCount);
    }
}

}  // namespace Korvane::Battle
