/*
 * Reuses copies of a picture from frame to frame. Place takes the next copy, and creates one only
 * when all are taken. Finish hides the rest and starts the count again, so it must follow the
 * frame's last Place.
 */
#include "map/sprite_pool.h"

#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"

namespace Korvane {

// `picture` must not be null. Its own width makes the sprite one unit wide, so the scale in Place
// is the size.
SpritePool::SpritePool(SceneObject& parentObject, std::string copyName, TexturePtr picture,
                       int order)
    : parent(parentObject),
      name(std::move(copyName)),
      sprite(Sprite::Of(picture, static_cast<float>(picture->Width()))),
      sortingOrder(order) {}

SceneObject& SpritePool::Place(Vec2 position, float size, const Color& tint) {
    if (placed == Count(copies)) {
        copies.emplace_back(
            SceneObject::Create(name, parent).Add<SpriteRenderer>(sprite, sortingOrder));
    }
    SpriteRenderer& copy = *copies[placed++];
    copy.SetEnabled(true);
    copy.SetColor(tint);
    copy.Object().SetLocalPosition({position, 0});
    copy.Object().SetLocalScale(size);
    return copy.Object();
}

void SpritePool::Finish() {
    for (int unused = placed; unused < Count(copies); ++unused)
        copies[unused]->SetEnabled(false);
    placed = 0;
}

}  // namespace Korvane
