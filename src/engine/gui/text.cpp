/*
 * Turns a text and its style into glyph quads on the current draw list, and measures texts. Both
 * ways reduce the style to a TextFormat, which together with the text is the key to a memo:
 * `sizes` needs the layout alone, while `runs` also places the glyphs in the atlas. A run knows
 * neither its position nor the label's colour, so Label adds these at each draw and one run serves
 * them all.
 */
#include "engine/gui/text.h"

#include "engine/gui/draw_list.h"
#include "engine/gui/drawn_texts.h"
#include "engine/gui/glyph_atlas.h"
#include "engine/gui/pass_state.h"
#include "engine/gui/text_marks.h"
#include "engine/gui/text_memo.h"

#include <algorithm>
#include <cmath>

namespace Korvane::Gui {
namespace {

constexpr int LargestTextSize = 400;
constexpr float WidestWrap = 1e6f;

// A text ready to draw.
struct TextRun {
    struct Quad {
        Box area;
        Box texels;
        std::optional<Color32> color;
    };

    std::vector<Quad> quads;
    Vec2 size{0};
    Box ink;  // may stick out of `size` a little
    int atlasGeneration = 0;
};

// Optional, so that a fresh entry can be told from a measured one.
TextMemo<std::optional<Vec2>> sizes(16384);
TextMemo<TextRun> runs(2048);

TextFormat FormatOf(const TextStyle& style) {
    return {.bold = style.bold,
            .rich = style.rich,
            .size = static_cast<uint16_t>(std::clamp(style.size, 1, LargestTextSize))};
}

TextFormat WrappedFormatOf(const TextStyle& style, float outerWidth) {
    const float width = outerWidth - 2 * style.padding.x;
    TextFormat format = FormatOf(style);
    // Capped before the cast, which could otherwise overflow. A width of 200 with a padding of 8
    // wraps at 184; if the padding leaves nothing, the text wraps at 0.
    format.wrapWidth = width > 0 ? static_cast<int32_t>(std::min(width, WidestWrap) + 0.5f) : 0;
    return format;
}

// The alignment does not change the size, so the callers leave it at 0 and styles that differ only
// in their anchor share an entry.
Vec2 Measure(std::string_view text, const TextFormat& format) {
    std::optional<Vec2>& size = sizes.At(text, format);
    if (!size) size = LayOut(text, format).size;
    return *size;
}

TextRun BuildRun(std::string_view text, const TextFormat& format) {
    const TextLayout layout = LayOut(text, format);
    TextRun run{.size = layout.size, .atlasGeneration = Atlas().Generation()};
    for (const PlacedGlyph& glyph : layout.glyphs) {
        const AtlasGlyph placed = Atlas().Place(glyph, format.size);
        if (placed.area.Empty()) continue;
        const Vec2 baseline(0, glyph.pen.y);
        const Box area{placed.area.min + baseline, placed.area.max + baseline};
        // The first glyph replaces the default box, which would otherwise stretch the ink to the
        // text's corner.
        run.ink = run.quads.empty() ? area : run.ink.Union(area);
        run.quads.push_back({area, placed.texels, glyph.character.color});
    }
    return run;
}

// The result is valid only until the next call, which may rebuild or drop the entry.
const TextRun& RunOf(std::string_view text, const TextStyle& style, float width) {
    TextFormat format = style.wrap ? WrappedFormatOf(style, width) : FormatOf(style);
    format.alignment = static_cast<int>(style.anchor) % 3;
    TextRun& run = runs.At(text, format);
    // The texels belong to one generation of the atlas, so a remembered run is rebuilt once the
    // atlas has moved on.
    if (run.atlasGeneration != Atlas().Generation()) run = BuildRun(text, format);
    return run;
}

// The top left corner of the text, on a whole pixel of the screen unless the space is turned.
Vec2 CornerOf(Vec2 size, const Rect& area, const TextStyle& style) {
    const int anchor = static_cast<int>(style.anchor);
    const Vec2 share = Vec2(anchor % 3, anchor / 3) / 2.0f;
    // Centring a text of 100 by 20 in an unpadded area of 200 by 40 leaves (100, 20) to spare and
    // moves the corner by (50, 10). If the text is too large, the spare is negative and it
    // overflows on both sides alike.
    const Vec2 spare = Vec2(area.width, area.height) - 2.0f * style.padding - size;
    const Vec2 corner = Vec2(area.x, area.y) + style.padding + spare * share;
    if (pass.space.xAxis != Vec2(1, 0)) return corner;
    // The sum is what must be whole: with the origin at 10.3, a corner at 5.5 becomes 5.7 and
    // lands on 16.
    return glm::floor(corner + pass.space.origin + 0.5f) - pass.space.origin;
}

Color32 Recolored(Color32 base, Color32 tag) {
    return {tag.r, tag.g, tag.b, static_cast<uint8_t>(tag.a * base.a / 255)};
}

}  // namespace

void Label(const Rect& area, std::string_view text, const TextStyle& style, const Color& color) {
    if (!pass.list || text.empty() || color.a <= 0) return;
    const TextRun& run = RunOf(text, style, area.width);
    const Vec2 corner = CornerOf(run.size, area, style);

    Space space = pass.space;
    if (style.clip) space.clip = space.clip.Intersection(space.ToScreen(Box::Of(area)));
    // Only now, since `area` was given in the coordinates of the unmoved space.
    space.origin = space.ToScreen(corner);
    if (!pass.list->BeginShape(space, run.ink, Paint::Glyphs)) return;

    const Color32 base = ToColor32(color);
    for (const TextRun::Quad& quad : run.quads) {
        pass.list->AddQuad(quad.area, quad.texels,
                           quad.color ? Recolored(base, *quad.color) : base);
    }
    if (RecordTexts) {
        const Box block{corner, corner + run.size};
        MarkText(style.clip ? block.Intersection(Box::Of(area)) : block,
                 style.rich ? WithoutTags(text) : std::string(text));
    }
}

Vec2 TextSize(std::string_view text, const TextStyle& style) {
    return Measure(text, FormatOf(style)) + 2.0f * style.padding;
}

float WrappedHeight(std::string_view text, const TextStyle& style, float width) {
    return Measure(text, WrappedFormatOf(style, width)).y + 2 * style.padding.y;
}

}  // namespace Korvane::Gui
