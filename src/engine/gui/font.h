// The interface font's two faces, and the face that draws the scripts they lack. Private to the
// GUI module.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace Korvane::Gui {

// A glyph as pixels, with its top row first.
struct GlyphBitmap {
    int left = 0;  // of the first column, right of the pen
    int top = 0;   // of the first row, above the baseline
    int width = 0;
    int height = 0;
    int pitch = 0;
    const uint8_t* pixels = nullptr;
};

// Lengths are in ems, so they serve every size. A face whose file is missing has empty glyphs.
class Font {
public:
    struct Glyph {
        unsigned index = 0;
        float advance = 0;
        bool fallback = false;  // the index is the fallback face's
    };

    static Font& Face(bool bold);
    // Chinese, Japanese and Korean letters, which a name may hold. The face has one weight, so
    // bold is drawn by thickening it. Opened at its first use: most players never need it.
    static Font& Fallback();

    explicit Font(std::string_view resource);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // From the fallback face when this one lacks the character.
    Glyph GlyphOf(char32_t character);
    // Nothing between glyphs of two faces.
    float Kerning(const Glyph& left, const Glyph& right) const;
    float Ascent() const;
    float LineHeight() const;

    // `shift` moves it right by a part of a pixel. Valid until the next call.
    GlyphBitmap Rasterise(unsigned index, int size, float shift, bool embolden = false);

private:
    float InEms(long fontUnits) const;

    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* face_ = nullptr;
    int rasterSize_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace Korvane::Gui
