// The ground, as the map shader asks about it. `pixel` is the map units that one pixel covers.
#include "world.glsl"

uniform sampler2D _SeaRealSdf;  // the coast field of the whole world
uniform vec4 _Land;

// Map units inland; negative at sea.
float CoastDistance(vec2 world, float pixel) {
    return (textureLod(_SeaRealSdf, world / WorldSize, 0.0).r - 0.5) / 0.0063;
}

// In metres. The vertex stage asks too.
float SeaDepth(vec2 world) {
    return max(-CoastDistance(world, 1.0), 0.0) * 12.0;
}

// Shaded by the sun, but before Daylight and the haze.
vec3 LandColor(vec2 world, float inland, float pixel) {
    vec3 ground = mix(vec3(0.80, 0.74, 0.56), _Land.rgb, smoothstep(0.5, 3.5, inland));
    return ground * SunShade(SkyUp, 1.0);
}
