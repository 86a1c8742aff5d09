/*
 * Keeps triangles readable on the CPU and copies them to OpenGL ES buffers lazily. The edit
 * methods set stale flags; Bind, called for a draw with the GL context current, then sends either
 * everything or just the positions, and GetBounds measures again when asked. Ray casts work on the
 * CPU copy in the mesh's own space, so they need nothing on the device.
 */
#include "engine/render/mesh.h"

#include "core/log.h"
#include "engine/render/gpu.h"
#include "engine/render/vertex_order.h"

#include <GLES3/gl3.h>

#include <span>
#include <utility>

namespace Korvane {
namespace {

// One vertex attribute, as it lies in the MeshData.
struct Stream {
    template <class T>
    Stream(Gpu::Attribute attribute, const std::vector<T>& values)
        : attribute(attribute),
          components(sizeof(T) / sizeof(float)),
          bytes(std::as_bytes(std::span(values))) {}

    Gpu::Attribute attribute;
    int components;
    std::span<const std::byte> bytes;
};

}  // namespace

MeshPtr Mesh::Create(MeshData data, std::string name) {
    return std::make_shared<Mesh>(std::move(data), std::move(name));
}

Mesh::Mesh(MeshData data, std::string name) : name(std::move(name)), data_(std::move(data)) {}

MeshData& Mesh::Edit() {
    // The flags are set before the caller writes, so a change made through a reference kept past
    // the next Bind or GetBounds would go unnoticed.
    boundsStale_ = true;
    deviceStale_ = true;
    shadedVertices_.clear();
    return data_;
}

std::vector<Vec3>& Mesh::EditPositions() {
    boundsStale_ = true;
    // The other attributes lie straight after the positions in the buffer, so a longer list than
    // was last sent would run over them.
    positionsStale_ = true;
    return data_.positions;
}

const Bounds& Mesh::GetBounds() const {
    if (!boundsFixed_ && std::exchange(boundsStale_, false)) bounds_ = Bounds::Of(data_.positions);
    return bounds_;
}

void Mesh::SetBounds(const Bounds& bounds) {
    bounds_ = bounds;
    boundsFixed_ = true;
}

std::optional<RayHit> Mesh::CastPlaced(const Mat4d& toWorld, const Ray& ray,
                                       float maxDistance) const {
    // The local direction is left unnormalised, so that distances stay those of the world.
    const Mat4d toLocal = glm::inverse(toWorld);
    // Under a scale of 2 a unit direction becomes 0.5 long, so a hit 3 local units away is found
    // at 3 / 0.5 = 6, its distance in the world.
    const Ray local{Vec3(toLocal * glm::dvec4(ray.origin, 1)), Mat3(toLocal) * ray.direction};
    if (local.HitBox(GetBounds()).value_or(Infinity) > maxDistance) return std::nullopt;
    auto hit = data_.Cast(local, maxDistance);
    if (!hit) return std::nullopt;
    hit->point = ray.At(hit->distance);
    // Normals need the inverse transpose: with x stretched by 2, (1, 1, 0) turns towards (0.5, 1,
    // 0), which is still at right angles to the stretched surface.
    hit->normal = Normalized(glm::transpose(Mat3(toLocal)) * hit->normal);
    return hit;
}

int Mesh::SubMeshCount() const {
    return Max(Count(data_.subMeshes), 1);
}

SubMesh Mesh::GetSubMesh(int index) const {
    if (HasIndex(data_.subMeshes, index)) return data_.subMeshes[index];
    // Without sub-meshes, index 0 stands for the whole index list. Other indices out of range get
    // an empty range.
    return {0, index == 0 ? static_cast<uint32_t>(data_.indices.size()) : 0};
}

// The index 0xFFFF is out of reach: among 16-bit indices it means "restart".
bool Mesh::HasWideIndices() const {
    return data_.positions.size() > UINT16_MAX;
}

int Mesh::ShadedVertices(int subMesh) const {
    if (shadedVertices_.empty()) {
        for (int index = 0; index < SubMeshCount(); ++index) {
            const SubMesh range = GetSubMesh(index);
            shadedVertices_.push_back(Korvane::ShadedVertices(
                std::span(data_.indices).subspan(range.firstIndex, range.indexCount)));
        }
    }
    return HasIndex(shadedVertices_, subMesh) ? shadedVertices_[subMesh] : 0;
}

bool Mesh::Bind() {
    if (deviceStale_ || !vertexArray_) Send();
    // A full Send has already cleared this flag, so the positions do not go twice in one call.
    if (std::exchange(positionsStale_, false) && valid_) SendPositions();
    glBindVertexArray(vertexArray_.Name());
    return valid_;
}

void Mesh::Send() {
    // A mesh that is sent a second time is likely to be sent again.
    const GLenum usage = vertexArray_ ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    if (!vertexArray_) {
        vertexArray_ = GlObject(GlObject::Kind::VertexArray);
        vertexBuffer_ = GlObject(GlObject::Kind::Buffer);
        indexBuffer_ = GlObject(GlObject::Kind::Buffer);
    }
    // Cleared before the check, so that invalid data is not tested again at each Bind but only
    // after the next Edit.
    deviceStale_ = false;
    positionsStale_ = false;
    valid_ = data_.Valid();
    if (!valid_) {
        Log::WarnOnce("[Mesh] \"{0}\" has indices or attributes that do not fit its vertices",
                      name);
        return;
    }
    // The vertex array records the attribute pointers and the index buffer, so it must be bound
    // before either is set up.
    glBindVertexArray(vertexArray_.Name());
    SendVertices(usage);
    SendIndices(usage);
}

void Mesh::SendVertices(unsigned usage) {
    const Stream streams[] = {{Gpu::Position, data_.positions},
                              {Gpu::Normal, data_.normals},
                              {Gpu::VertexColor, data_.colors},
                              {Gpu::Uv0, data_.uv0},
                              {Gpu::Uv1, data_.uv1}};
    size_t size = 0;
    for (const Stream& stream : streams)
        size += stream.bytes.size();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.Name());
    // Fresh storage, so as not to wait for draws that still read the old.
    glBufferData(GL_ARRAY_BUFFER, size, nullptr, usage);

    // Attributes lie one after another, not interleaved: with 4 vertices the positions fill bytes
    // 0 to 47 and the normals, if there are any, start at 48.
    size_t offset = 0;
    for (const Stream& stream : streams) {
        if (stream.bytes.empty()) {
            // The vertex array remembers what an earlier send enabled, so an attribute that has
            // since been emptied must be switched off.
            glDisableVertexAttribArray(stream.attribute);
            continue;
        }
        glBufferSubData(GL_ARRAY_BUFFER, offset, stream.bytes.size(), stream.bytes.data());
        glEnableVertexAttribArray(stream.attribute);
        glVertexAttribPointer(stream.attribute, stream.components, GL_FLOAT, GL_FALSE, 0,
                              reinterpret_cast<const void*>(offset));
        offset += stream.bytes.size();
    }
}

// Positions lie first in the buffer.
void Mesh::SendPositions() {
    const auto bytes = std::as_bytes(std::span(data_.positions));
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.Name());
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes.size(), bytes.data());
}

void Mesh::SendIndices(unsigned usage) {
    // Kept between calls to reuse its capacity. glBufferData copies the bytes, so the next mesh
    // may overwrite them.
    static std::vector<uint16_t> narrow;
    auto bytes = std::as_bytes(std::span(data_.indices));
    if (!HasWideIndices()) {
        narrow.assign(data_.indices.begin(), data_.indices.end());
        bytes = std::as_bytes(std::span(narrow));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.Name());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, bytes.size(), bytes.data(), usage);
}

}  // namespace Korvane
