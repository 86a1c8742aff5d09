// A picture that is blended over what lies behind it.
#pragma queue 3000
#pragma blend source_alpha one_minus_source_alpha
#pragma depth_write off

#include "Engine/tinted.glsl"
