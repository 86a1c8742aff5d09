// The captain's figure in his look, turning in a picture of its own, for the wardrobe to show.
#pragma once

#include "core/hook.h"
#include "engine/render/fwd.h"

#include <string_view>

namespace Korvane {

struct AvatarState;

namespace AvatarPreview3D {

// Without them connected no preview can be made, and the wardrobe says so.
// False when none can be made: without the figure's material, or with the wardrobe off.
inline Hook<bool(const AvatarState& look)> Make;
inline Hook<TexturePtr()> Texture;
// Turns the figure by a drag of `dx` pixels.
inline Hook<void(float dx)> Drag;
// Puts one item on the previewed look; false for a key that does not fit the slot.
inline Hook<bool(std::string_view slot, std::string_view key)> SetItem;
// After each frame's updates; `seconds` below 0 takes the frame's own time.
inline Hook<void(float seconds)> Tick;
inline Hook<void()> Dispose;

}  // namespace AvatarPreview3D
}  // namespace Korvane
