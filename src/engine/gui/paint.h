// Colours, pictures and lines in the GUI pass. All of it does nothing except while repainting, and
// so does a null texture or an area without width or height.
#pragma once

#include "core/color.h"
#include "core/rect.h"
#include "core/vector.h"
#include "engine/render/fwd.h"

namespace Korvane::Gui {

// Much cheaper for each pixel than a picture: use it, not a white texture.
void Fill(const Rect& area, const Color& color);

void Line(Vec2 from, Vec2 to, float thickness, const Color& color);
void Triangle(Vec2 a, Vec2 b, Vec2 c, const Color& color);
void Triangle(Vec2 a, const Color& atA, Vec2 b, const Color& atB, Vec2 c, const Color& atC);

// Stretched over the area.
void Picture(const Rect& area, const TexturePtr& texture, const Color& tint = Colors::White);
// All of it, as large as the area allows without distortion, centred.
void PictureFitted(const Rect& area, const TexturePtr& texture, const Color& tint = Colors::White);
// Covering the area without distortion; what sticks out is cut off evenly.
void PictureCropped(const Rect& area, const TexturePtr& texture, const Color& tint = Colors::White);

// The part `uv` of the texture, with (uv.x, uv.y) at the BOTTOM left of the area. A size above 1
// repeats a texture that wraps; a negative size flips it.
void PicturePart(const Rect& area, const TexturePtr& texture, const Rect& uv,
                 const Color& tint = Colors::White);

// Drawn by `material`, with the values that it has now, and `texture` as its main texture.
void PictureThrough(const Rect& area, const TexturePtr& texture, const Material& material);

// Keeps the `border` texels around the texture's edge at their size and stretches the rest.
void NineSlice(const Rect& area, const TexturePtr& texture, float border, const Color& tint);
// The same without the middle, for a rim: transparent pixels cost as much as any.
void NineSliceRim(const Rect& area, const TexturePtr& texture, float border, const Color& tint);

}  // namespace Korvane::Gui
