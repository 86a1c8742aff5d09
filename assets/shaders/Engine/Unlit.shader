// An opaque surface that takes no light.
#include "Engine/tinted.glsl"
