#include "engine/gui/font.h"

#include "core/log.h"
#include "engine/assets/resources.h"

#include <ft2build.h>

#include <utility>

#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

namespace Korvane::Gui {
namespace {

constexpr float OutlineUnitsPerPixel = 64;
// How much a thickened glyph's strokes gain, as a share of its size: about the difference
// between the interface font's two weights.
constexpr float EmboldenShare = 0.04f;

}  // namespace

Font& Font::Face(bool bold) {
    static Font regularFace("Fonts/UIFont.ttf");
    static Font boldFace("Fonts/UIFont-Bold.ttf");
    return bold ? boldFace : regularFace;
}

Font& Font::Fallback() {
    static Font fallbackFace("Fonts/UIFontFallback.ttc");
    return fallbackFace;
}

// FreeType maps the file rather than reading it, so a large face costs only the pages of the
// glyphs that are drawn.
Font::Font(std::string_view resource) {
    const auto file = Resources::Locate(resource);
    if (!file) return;
    if (FT_Init_FreeType(&library_) != 0 || FT_New_Face(library_, file->c_str(), 0, &face_) != 0) {
        face_ = nullptr;
        Log::Error("[Gui] the font {0} is damaged", resource);
    }
}

Font::~Font() {
    FT_Done_FreeType(library_);  // and the face with it
}

Font::Glyph Font::GlyphOf(char32_t character) {
    const auto [place, isNew] = glyphs_.try_emplace(character);
    Glyph& glyph = place->second;
    if (!isNew || !face_) return glyph;
    glyph.index = FT_Get_Char_Index(face_, character);
    if (glyph.index == 0 && this != &Fallback()) {
        const Glyph borrowed = Fallback().GlyphOf(character);
        if (borrowed.index != 0) return glyph = {borrowed.index, borrowed.advance, true};
    }
    FT_Fixed advance = 0;
    FT_Get_Advance(face_, glyph.index, FT_LOAD_NO_SCALE, &advance);
    glyph.advance = InEms(advance);
    return glyph;
}

float Font::Kerning(const Glyph& left, const Glyph& right) const {
    FT_Vector kerning{};
    if (!face_ || left.fallback || right.fallback) return 0;
    FT_Get_Kerning(face_, left.index, right.index, FT_KERNING_UNSCALED, &kerning);
    return InEms(kerning.x);
}

float Font::Ascent() const {
    return face_ ? InEms(face_->ascender) : 1;
}

float Font::LineHeight() const {
    return face_ ? InEms(face_->height) : 1;
}

GlyphBitmap Font::Rasterise(unsigned index, int size, float shift, bool embolden) {
    if (!face_) return {};
    if (std::exchange(rasterSize_, size) != size) FT_Set_Pixel_Sizes(face_, 0, size);
    // Light hinting only moves points up and down, so the measured widths stay true.
    if (FT_Load_Glyph(face_, index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return {};
    const FT_GlyphSlot slot = face_->glyph;
    if (embolden) {
        FT_Outline_Embolden(&slot->outline,
                            static_cast<FT_Pos>(EmboldenShare * size * OutlineUnitsPerPixel));
    }
    FT_Outline_Translate(&slot->outline, static_cast<FT_Pos>(shift * OutlineUnitsPerPixel), 0);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) != 0) return {};
    return {.left = slot->bitmap_left,
            .top = slot->bitmap_top,
            .width = static_cast<int>(slot->bitmap.width),
            .height = static_cast<int>(slot->bitmap.rows),
            .pitch = slot->bitmap.pitch,
            .pixels = slot->bitmap.buffer};
}

float Font::InEms(long fontUnits) const {
    return static_cast<float>(fontUnits) / face_->units_per_EM;
}

}  // namespace Korvane::Gui
