// Shows a flat, tinted picture in its object's x-y plane: a marker on the map.
#pragma once

#include "engine/render/mesh_renderer.h"

namespace Korvane {

struct Sprite {
    // `pivot` is the point of the picture, 0..1 from its bottom left, that lies on the object.
    static Sprite Of(TexturePtr texture, float pixelsPerUnit, Vec2 pivot = Vec2(0.5f));

    explicit operator bool() const { return texture != nullptr; }

    TexturePtr texture;
    MeshPtr quad;
};

class SpriteRenderer final : public MeshRenderer {
public:
    explicit SpriteRenderer(const Sprite& sprite = {}, int order = 0);

    void SetSprite(const Sprite& sprite);
    Color GetColor() const;
    void SetColor(const Color& color);
};

}  // namespace Korvane
