// Hands a shader's uniforms to its fragment stage as flat varyings.
//
// The software renderer fetches a uniform apart for every pixel, at some twenty instructions a
// number, but a flat varying once for eight pixels. In return each triangle carries more, so this
// pays only where triangles are large.
#pragma once

#include "engine/assets/shader_source.h"

namespace Korvane {

// Relays each float and vector that is declared in the first column, but no array or matrix. The
// linker drops those that the fragment stage does not read. Lines keep their numbers.
ShaderSource WithUniformsRelayed(ShaderSource source);

}  // namespace Korvane
