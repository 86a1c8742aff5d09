/*
 * Draws a picture as a quad through MeshRenderer. Each renderer starts with one shared material,
 * and its own texture and tint go into its overrides, which a draw takes before the material's
 * values.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/primitives.h"
#include "engine/render/texture.h"

namespace Korvane {
namespace {

const MaterialPtr& SharedMaterial() {
    static const MaterialPtr material = Material::Create("Engine/Sprite");
    return material;
}

}  // namespace

Sprite Sprite::Of(TexturePtr texture, float pixelsPerUnit, Vec2 pivot) {
    if (!texture) return {};
    const Vec2 size = Vec2(texture->Width(), texture->Height()) / pixelsPerUnit;
    MeshData quad = Primitives::Quad()->Data();
    // Adding 0.5 and taking off the pivot moves the origin to the pivot. With pivot (0, 0) and a
    // size of 2 units, a corner at x -0.5 lands on 0 and one at 0.5 on 2.
    for (Vec3& corner : quad.positions)
        corner = Vec3((Vec2(corner) + 0.5f - pivot) * size, 0);
    return {std::move(texture), Mesh::Create(std::move(quad), "Sprite")};
}

SpriteRenderer::SpriteRenderer(const Sprite& sprite, int order)
    : MeshRenderer(nullptr, SharedMaterial()) {
    sortingOrder = order;
    SetSprite(sprite);
    SetColor(Colors::White);
}

void SpriteRenderer::SetSprite(const Sprite& sprite) {
    mesh = sprite.quad;
    overrides.Set(MainTextureId, sprite.texture);
}

Color SpriteRenderer::GetColor() const {
    return overrides.GetColor(MainColorId);
}

void SpriteRenderer::SetColor(const Color& color) {
    overrides.Set(MainColorId, color);
}

}  // namespace Korvane
