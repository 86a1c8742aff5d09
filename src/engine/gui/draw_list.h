// What one layer draws in a frame, clipped and gathered into as few draws as its order allows.
// Private to the GUI module.
//
// A shape joins an earlier batch of its paint when it overlaps nothing drawn since. A page of cards
// thus costs one draw for the bodies, one for the rims and one for the texts.
#pragma once

#include "core/color.h"
#include "engine/gui/space.h"
#include "engine/render/material.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Korvane::Gui {

struct Vertex {
    Vec2 position;
    Vec2 uv;
    Color32 color;
};

enum class Paint { Solid, Picture, Glyphs, Custom };

// The boxes of a batch's shapes, grouped so that most need not be looked at.
class Coverage {
public:
    void Clear();
    void Add(const Box& box);
    bool Overlaps(const Box& box) const;

private:
    std::vector<Box> boxes_;
    std::vector<Box> groups_;
};

struct Batch {
    Paint paint = Paint::Solid;
    TexturePtr texture;
    std::optional<Material> material;  // for Paint::Custom, as it was when the shape was drawn
    std::vector<Vertex> vertices;      // four to a quad
    Coverage coverage;
};

// A text; a text field, which may have none; or, with neither, an opaque area that hides the
// texts and fields under it.
struct TextMark {
    std::string text;
    Box area;
    bool field = false;
};

class DrawList {
public:
    // Keeps the memory.
    void Clear();

    // Starts a shape that stays within `bounds` of `space`. When false, none of it would be seen
    // and nothing may be added.
    bool BeginShape(const Space& space, const Box& bounds, Paint paint,
                    const TexturePtr& texture = nullptr, const Material* material = nullptr);

    // `uv.min` belongs to the corner `area.min`.
    void AddQuad(const Box& area, const Box& uv, Color32 color);
    void AddTriangle(Vertex a, Vertex b, Vertex c);

    std::span<const Batch> Batches() const { return std::span(batches_).first(batchCount_); }

    std::vector<TextMark> marks;

private:
    Batch* BatchToJoin(const Box& onScreen, Paint paint, const TexturePtr& texture);
    Batch& NewBatch(Paint paint, const TexturePtr& texture, const Material* material);
    void AddClipped(std::span<const Vertex> corners);

    std::vector<Batch> batches_;
    std::size_t batchCount_ = 0;

    // Of the current shape.
    Batch* batch_ = nullptr;
    Space space_;
    bool crossesClip_ = false;
};

}  // namespace Korvane::Gui
