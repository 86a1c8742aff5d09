// Copies of one small picture on the map, laid out anew in each frame.
#pragma once

#include "core/color.h"
#include "engine/render/sprite_renderer.h"

#include <string>
#include <vector>

namespace Korvane {

class SpritePool {
public:
    SpritePool() = default;
    // The copies are children of `parent`, and are called `name`.
    SpritePool(SceneObject& parent, std::string name, TexturePtr picture, int sortingOrder);

    // Shows the next copy, `size` map units wide.
    SceneObject& Place(Vec2 position, float size, const Color& tint = Colors::White);
    int Placed() const { return placed; }
    // Ends the frame's layout, and hides the copies that it did not use.
    void Finish();

private:
    Handle<SceneObject> parent;
    std::string name;
    Sprite sprite;
    int sortingOrder = 0;
    std::vector<Handle<SpriteRenderer>> copies;
    int placed = 0;
};

}  // namespace Korvane
