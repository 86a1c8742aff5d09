/*
 * Packs glyph bitmaps into one image and keeps a texture in step with it. Place looks a glyph up
 * by its key and, when it is new, has it rasterised and inserted on a shelf, a strip of the image
 * filled from left to right. Inserting only widens a range of changed rows; UpToDateTexture sends
 * them together, so it must come after the Place calls whose glyphs are to be drawn.
 */
#include "engine/gui/glyph_atlas.h"

#include "engine/gui/font.h"
#include "engine/gui/text_layout.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace Korvane::Gui {
namespace {

// Every OpenGL ES 3 device takes a texture of 2048 by 2048.
constexpr int AtlasWidth = 2048;
constexpr int FewestRows = 256;
constexpr int MostRows = 2048;
// The rest is kept for the glyphs that one frame may add.
constexpr int CrowdedRows = MostRows * 3 / 4;

constexpr int Gap = 1;  // between glyphs, so that filtering does not mix them
constexpr int ShelfStep = 4;

// Small text is spaced evenly only if a glyph can start within a pixel.
constexpr int LargestSubpixelSize = 32;
constexpr int SubpixelSteps = 3;

}  // namespace

AtlasGlyph GlyphAtlas::Place(const PlacedGlyph& glyph, int size) {
    const bool bold = glyph.character.bold;
    const int steps = size <= LargestSubpixelSize ? SubpixelSteps : 1;
    // A pen at 10.4 with three steps rounds to 31 thirds: whole pixel 10 and step 1, so the bitmap
    // is shifted right by a third of a pixel. A pen left of zero is held at zero.
    const int pen = static_cast<int>(std::max(0L, std::lround(glyph.pen.x * steps)));
    const int step = pen % steps;
    // Bit 0 holds bold, bits 1 and 2 the step, bit 3 the face and the bits from 8 up the size, so
    // different looks of a glyph get different keys.
    const uint64_t key =
        uint64_t{glyph.index} << 32 | size << 8 | int{glyph.fallback} << 3 | step << 1 | int{bold};
    const auto [place, isNew] = glyphs_.try_emplace(key);
    if (isNew) {
        const float shift = static_cast<float>(step) / steps;
        place->second =
            Insert(glyph.fallback ? Font::Fallback().Rasterise(glyph.index, size, shift, bold)
                                  : Font::Face(bold).Rasterise(glyph.index, size, shift));
    }
    const AtlasGlyph& placed = place->second;
    const Vec2 wholePixels(pen / steps, 0);
    return {{placed.area.min + wholePixels, placed.area.max + wholePixels}, placed.texels};
}

AtlasGlyph GlyphAtlas::Insert(const GlyphBitmap& bitmap) {
    if (bitmap.width == 0 || bitmap.height == 0) return {};
    Shelf* shelf = ShelfFor(bitmap.width + Gap, bitmap.height + Gap);
    if (!shelf) return {};

    const glm::ivec2 corner(shelf->usedWidth + Gap, shelf->y + Gap);
    shelf->usedWidth += bitmap.width + Gap;
    for (int row = 0; row < bitmap.height; ++row) {
        std::copy_n(bitmap.pixels + row * bitmap.pitch, bitmap.width,
                    image_.Pixel(corner.x, corner.y + row));
    }
    // An end of zero means that nothing waits for upload, so the old first row must not count.
    firstChangedRow_ = changedRowsEnd_ == 0 ? corner.y : std::min(firstChangedRow_, corner.y);
    changedRowsEnd_ = std::max(changedRowsEnd_, corner.y + bitmap.height);

    const Vec2 size(bitmap.width, bitmap.height);
    const Vec2 offset(bitmap.left, -bitmap.top);
    return {{offset, offset + size}, {corner, Vec2(corner) + size}};
}

GlyphAtlas::Shelf* GlyphAtlas::ShelfFor(int width, int height) {
    // Heights round up to a multiple of 4, so glyphs of 14 and of 15 rows, with their gap, share
    // shelves of 16.
    const int shelfHeight = (height + ShelfStep - 1) / ShelfStep * ShelfStep;
    for (Shelf& shelf : shelves_) {
        if (shelf.height == shelfHeight && shelf.usedWidth + width < AtlasWidth) return &shelf;
    }
    if (usedRows_ + shelfHeight >= MostRows) return nullptr;
    shelves_.push_back({.y = usedRows_, .height = shelfHeight, .usedWidth = 0});
    usedRows_ += shelfHeight;
    GrowToHold(usedRows_ + Gap);
    return &shelves_.back();
}

void GlyphAtlas::GrowToHold(int rows) {
    if (rows <= image_.height) return;
    Image grown(AtlasWidth, std::max<int>(FewestRows, std::bit_ceil<unsigned>(rows)),
                PixelFormat::R8);
    // The width stays the same, so each row keeps its offset and placed glyphs keep their texels.
    std::ranges::copy(image_.bytes, grown.bytes.begin());
    image_ = std::move(grown);
    // The old texture is too low for the new rows; UpToDateTexture creates another from the whole
    // image.
    texture_ = nullptr;
}

void GlyphAtlas::MakeRoom() {
    if (usedRows_ > CrowdedRows) Clear();
}

void GlyphAtlas::Clear() {
    // Resetting the object also resets the counter, so the next number is worked out first.
    const int next = generation_ + 1;
    *this = {};
    generation_ = next;
}

const TexturePtr& GlyphAtlas::UpToDateTexture() {
    if (changedRowsEnd_ == 0) return texture_;
    if (texture_) {
        texture_->Upload(0, firstChangedRow_, AtlasWidth, changedRowsEnd_ - firstChangedRow_,
                         image_.Pixel(0, firstChangedRow_));
    } else {
        texture_ = Texture::Create(image_);
    }
    changedRowsEnd_ = 0;
    return texture_;
}

GlyphAtlas& Atlas() {
    static GlyphAtlas atlas;
    return atlas;
}

}  // namespace Korvane::Gui
