// When a material is drawn, and how its pixels meet those already there.
#pragma once

#include <cstdint>

namespace Korvane {

// Lower queues are drawn first; any number will do. Up to LastOpaque a queue is sorted by material
// and then near to far, above it far to near.
namespace Queue {
inline constexpr int Background = 1000;
inline constexpr int Opaque = 2000;
inline constexpr int LastOpaque = 2500;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace Queue

enum class Blend : uint8_t {
    Zero,
    One,
    SourceColor,
    OneMinusSourceColor,
    SourceAlpha,
    OneMinusSourceAlpha,
    TargetColor,
    OneMinusTargetColor,
};

enum class Compare : uint8_t {
    Never,
    Less,
    Equal,
    LessEqual,
    Greater,
    NotEqual,
    GreaterEqual,
    Always
};

enum class Cull : uint8_t { None, Back, Front };

enum class StencilWrite : uint8_t { Keep, Zero, Replace, Increment, Decrement, Invert };

struct Stencil {
    // Compares `reference` with the stored value, both under `readMask`.
    Compare test = Compare::Always;
    uint8_t reference = 0;
    uint8_t readMask = 255;
    uint8_t writeMask = 255;
    StencilWrite onPass = StencilWrite::Keep;
    StencilWrite onDepthFail = StencilWrite::Keep;

    bool operator==(const Stencil&) const = default;
};

struct RenderState {
    int queue = Queue::Opaque;
    Blend source = Blend::One;
    Blend target = Blend::Zero;
    Cull cull = Cull::None;
    Compare depthTest = Compare::LessEqual;
    bool depthWrite = true;
    bool colorWrite = true;
    // Positive pushes away from the eye: times the depth slope, and in steps of the depth buffer.
    float depthOffsetSlope = 0;
    float depthOffsetSteps = 0;
    Stencil stencil;

    bool operator==(const RenderState&) const = default;
};

}  // namespace Korvane
