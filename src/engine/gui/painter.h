// Sends a frame's draw lists to the graphics device. Private to the GUI module.
#pragma once

#include "engine/gui/draw_list.h"
#include "engine/render/gl_object.h"

#include <span>

namespace Korvane::Gui {

class Painter {
public:
    Painter();

    void Draw(std::span<const DrawList* const> backToFront);

private:
    void Upload(std::span<const DrawList* const> lists);
    void ReserveIndices(std::size_t quads);
    const Material* MaterialFor(const Batch& batch) const;

    GlObject vertexArray_{GlObject::Kind::VertexArray};
    GlObject vertices_{GlObject::Kind::Buffer};
    GlObject indices_{GlObject::Kind::Buffer};
    std::size_t indexedQuads_ = 0;
    MaterialPtr solid_;
    MaterialPtr picture_;
    MaterialPtr glyphs_;
    ShaderValues batchValues_;
};

}  // namespace Korvane::Gui
