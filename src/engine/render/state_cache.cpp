/*
 * Turns a RenderState into GL calls, one group of settings at a time. Apply compares the wanted
 * state with the last one it set, calls the setter of each group that differs, and then remembers
 * the new state. The comparison knows only what went through Apply, so a change made to these GL
 * settings elsewhere goes unnoticed here.
 */
#include "engine/render/state_cache.h"

#include <GLES3/gl3.h>

#include <utility>

namespace Korvane {
namespace {

GLenum Code(Blend factor) {
    // The enumerator's value is the index, so the entries must keep the order of the enum; the
    // tables below work the same way.
    constexpr GLenum Codes[] = {GL_ZERO,      GL_ONE,
                                GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
                                GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                                GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR};
    return Codes[static_cast<int>(factor)];
}

GLenum Code(Compare test) {
    constexpr GLenum Codes[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return Codes[static_cast<int>(test)];
}

GLenum Code(StencilWrite write) {
    constexpr GLenum Codes[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT};
    return Codes[static_cast<int>(write)];
}

void Switch(GLenum feature, bool on) {
    on ? glEnable(feature) : glDisable(feature);
}

void SetBlend(const RenderState& state) {
    // One and Zero give source * 1 + target * 0, a plain overwrite, which needs no blending.
    Switch(GL_BLEND, state.source != Blend::One || state.target != Blend::Zero);
    // The target's alpha is its coverage: a layer over it adds to that, a glow or tint does not.
    const bool covers = state.target == Blend::OneMinusSourceAlpha;
    // With alpha 0.5 over a target alpha of 0.5, a covering layer gives 0.5 + 0.5 * 0.5 = 0.75,
    // while a glow leaves 0.5.
    glBlendFuncSeparate(Code(state.source), Code(state.target), covers ? GL_ONE : GL_ZERO,
                        covers ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE);
}

void SetDepth(const RenderState& state) {
    // GL writes no depth while the depth test is off, so a state that writes depth keeps it on
    // even when the test is Always.
    Switch(GL_DEPTH_TEST, state.depthWrite || state.depthTest != Compare::Always);
    glDepthFunc(Code(state.depthTest));
    glDepthMask(state.depthWrite);
}

void SetDepthOffset(const RenderState& state) {
    Switch(GL_POLYGON_OFFSET_FILL, state.depthOffsetSlope != 0 || state.depthOffsetSteps != 0);
    glPolygonOffset(state.depthOffsetSlope, state.depthOffsetSteps);
}

void SetCull(Cull cull) {
    Switch(GL_CULL_FACE, cull != Cull::None);
    glCullFace(cull == Cull::Front ? GL_FRONT : GL_BACK);
}

void SetStencil(const Stencil& stencil) {
    // Stencil writes also need the test to be on, so it goes off only when it would neither reject
    // nor write.
    Switch(GL_STENCIL_TEST, stencil.test != Compare::Always ||
                                stencil.onPass != StencilWrite::Keep ||
                                stencil.onDepthFail != StencilWrite::Keep);
    glStencilFunc(Code(stencil.test), stencil.reference, stencil.readMask);
    glStencilOp(GL_KEEP, Code(stencil.onDepthFail), Code(stencil.onPass));
    glStencilMask(stencil.writeMask);
}

}  // namespace

void StateCache::Apply(const RenderState& state, bool mirrored) {
    // Winding is no part of RenderState, so it is handled before the early return. An empty
    // mirrored_ differs from both values, so the first call sets it.
    if (std::exchange(mirrored_, mirrored) != mirrored) glFrontFace(mirrored ? GL_CCW : GL_CW);
    if (current_ == state) return;

    // True if one of the given members changed. Before the first state is set it is true for each
    // group, so nothing relies on the device's defaults.
    const auto differs = [&](auto... members) {
        return !current_ || (((*current_).*members != state.*members) || ...);
    };
    if (differs(&RenderState::source, &RenderState::target)) SetBlend(state);
    if (differs(&RenderState::depthTest, &RenderState::depthWrite)) SetDepth(state);
    if (differs(&RenderState::depthOffsetSlope, &RenderState::depthOffsetSteps)) {
        SetDepthOffset(state);
    }
    if (differs(&RenderState::cull)) SetCull(state.cull);
    if (differs(&RenderState::stencil)) SetStencil(state.stencil);
    if (differs(&RenderState::colorWrite)) {
        glColorMask(state.colorWrite, state.colorWrite, state.colorWrite, state.colorWrite);
    }
    current_ = state;
}

}  // namespace Korvane
