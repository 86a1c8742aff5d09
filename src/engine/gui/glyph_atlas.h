// The one texture that holds every glyph drawn lately. Private to the GUI module.
//
// It grows as glyphs come. Near its largest size it starts afresh, between frames.
#pragma once

#include "engine/assets/image.h"
#include "engine/gui/space.h"
#include "engine/render/fwd.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Korvane::Gui {

struct GlyphBitmap;
struct PlacedGlyph;

struct AtlasGlyph {
    Box area;    // around the start of the baseline; empty for a blank
    Box texels;  // not shares of the texture, whose size may change
};

class GlyphAtlas {
public:
    // The glyph with its pen along the baseline.
    AtlasGlyph Place(const PlacedGlyph& glyph, int size);

    // Changes whenever what `Place` answered before stops being true.
    int Generation() const { return generation_; }

    void MakeRoom();
    void Clear();
    const TexturePtr& UpToDateTexture();

private:
    // A row of glyphs of about one height.
    struct Shelf {
        int y;
        int height;
        int usedWidth;
    };

    AtlasGlyph Insert(const GlyphBitmap& bitmap);
    Shelf* ShelfFor(int width, int height);
    void GrowToHold(int rows);

    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    std::vector<Shelf> shelves_;
    int usedRows_ = 0;
    int generation_ = 1;
    Image image_;
    TexturePtr texture_;
    int firstChangedRow_ = 0;
    int changedRowsEnd_ = 0;
};

GlyphAtlas& Atlas();

}  // namespace Korvane::Gui
