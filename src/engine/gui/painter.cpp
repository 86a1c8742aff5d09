/*
 * Draws the frame's draw lists with OpenGL, batch by batch. All vertices go into a single buffer
 * in list and batch order, four to a quad, and a repeated index pattern makes two triangles of
 * each four. Draw walks the same lists in the same order as Upload and finds a batch's part by
 * counting quads, so the two walks must not diverge.
 */
#include "engine/gui/painter.h"

#include "engine/gui/glyph_atlas.h"
#include "engine/render/gpu.h"
#include "engine/render/rendering.h"

#include <GLES3/gl3.h>

#include <bit>
#include <cstddef>

namespace Korvane::Gui {
namespace {

constexpr std::size_t CornersPerQuad = 4;
constexpr GLuint QuadIndices[] = {0, 1, 2, 0, 2, 3};

const void* AtOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

void DescribeAttribute(Gpu::Attribute attribute, int components, GLenum type, std::size_t offset) {
    glEnableVertexAttribArray(attribute);
    // The attribute keeps the array buffer that is bound at this moment, so the vertices must be
    // bound first. Only bytes are normalised: a colour of 255 reaches the shader as 1.
    glVertexAttribPointer(attribute, components, type, type == GL_UNSIGNED_BYTE, sizeof(Vertex),
                          AtOffset(offset));
}

MaterialPtr GuiMaterial(std::optional<UniformId> keyword) {
    MaterialPtr material = Material::Create("Engine/Gui");
    if (material && keyword) material->SetKeyword(*keyword, true);
    return material;
}

}  // namespace

Painter::Painter()
    : solid_(GuiMaterial(std::nullopt)),
      picture_(GuiMaterial(UniformId("PICTURE"))),
      glyphs_(GuiMaterial(UniformId("GLYPHS"))) {
    glBindVertexArray(vertexArray_.Name());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Name());
    // The vertex array remembers this binding, so Draw need not bind the indices again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Name());
    DescribeAttribute(Gpu::Position, 2, GL_FLOAT, offsetof(Vertex, position));
    DescribeAttribute(Gpu::Uv0, 2, GL_FLOAT, offsetof(Vertex, uv));
    DescribeAttribute(Gpu::VertexColor, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    glBindVertexArray(0);
}

void Painter::Draw(std::span<const DrawList* const> backToFront) {
    const TexturePtr& atlas = Atlas().UpToDateTexture();
    Rendering::BeginOverlay();
    glBindVertexArray(vertexArray_.Name());
    // Needs the vertex array bound, because growing the indices writes to its element buffer.
    Upload(backToFront);

    std::size_t firstQuad = 0;
    for (const DrawList* list : backToFront) {
        for (const Batch& batch : list->Batches()) {
            const std::size_t quads = batch.vertices.size() / CornersPerQuad;
            const Material* material = MaterialFor(batch);
            batchValues_.Set(MainTextureId, batch.paint == Paint::Glyphs ? atlas : batch.texture);
            if (quads > 0 && material && Gpu::Use(*material, &batchValues_)) {
                // With 3 quads before it, a batch of 2 uses vertices 12 to 19 and 12 indices from
                // byte 72.
                glDrawRangeElements(GL_TRIANGLES, firstQuad * CornersPerQuad,
                                    (firstQuad + quads) * CornersPerQuad - 1,
                                    quads * std::size(QuadIndices), GL_UNSIGNED_INT,
                                    AtOffset(firstQuad * sizeof(QuadIndices)));
                Gpu::CountDraw(static_cast<int>(2 * quads),
                               static_cast<int>(quads * CornersPerQuad));
            }
            // Advances for a skipped batch too, as its vertices were uploaded.
            firstQuad += quads;
        }
    }
    batchValues_.Clear();
    glBindVertexArray(0);
}

void Painter::Upload(std::span<const DrawList* const> lists) {
    std::size_t corners = 0;
    for (const DrawList* list : lists) {
        for (const Batch& batch : list->Batches())
            corners += batch.vertices.size();
    }
    ReserveIndices(corners / CornersPerQuad);

    // Fresh storage, so that the driver need not wait for the frame before.
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Name());
    glBufferData(GL_ARRAY_BUFFER, corners * sizeof(Vertex), nullptr, GL_STREAM_DRAW);
    std::size_t offset = 0;
    for (const DrawList* list : lists) {
        for (const Batch& batch : list->Batches()) {
            const std::span bytes = std::as_bytes(std::span(batch.vertices));
            glBufferSubData(GL_ARRAY_BUFFER, offset, bytes.size(), bytes.data());
            offset += bytes.size();
        }
    }
}

void Painter::ReserveIndices(std::size_t quads) {
    if (quads <= indexedQuads_) return;
    // Growing to a power of two makes regrowth rare: 300 quads reserve 512. The pattern does not
    // depend on what is drawn, so it is written again only to grow.
    indexedQuads_ = std::bit_ceil(quads);
    std::vector<GLuint> indices;
    indices.reserve(indexedQuads_ * std::size(QuadIndices));
    for (GLuint quad = 0; quad < indexedQuads_; ++quad) {
        // Quad 2 gets 8, 9, 10, 8, 10, 11.
        for (const GLuint corner : QuadIndices)
            indices.push_back(quad * CornersPerQuad + corner);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(GLuint), indices.data(),
                 GL_STATIC_DRAW);
}

// Null when a built-in material could not be created; Draw then skips the batch.
const Material* Painter::MaterialFor(const Batch& batch) const {
    switch (batch.paint) {
        case Paint::Solid: return solid_.get();
        case Paint::Picture: return picture_.get();
        case Paint::Glyphs: return glyphs_.get();
        case Paint::Custom: break;
    }
    return &*batch.material;
}

}  // namespace Korvane::Gui
