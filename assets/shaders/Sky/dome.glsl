// For what is infinitely far away. It is drawn after everything solid, at the very back of the
// depth buffer, so that only the pixels that show sky are shaded.
#include "world.glsl"

uniform vec4 _AtmoExt;  // what one air mass absorbs, and the most air masses

vec4 SkyToClip(vec3 direction) {
    vec4 clip = uViewProjection * vec4(direction, 0.0);
    return vec4(clip.xy, clip.w * 0.9999998, clip.w);
}

// The reverse of AboveHorizon, for a dip given as its sine and cosine.
vec3 Dipped(vec3 direction, vec2 dip) {
    float level = max(length(direction.xy), 1e-4);
    return vec3(direction.xy * (dip.y - direction.z * dip.x / level),
                direction.z * dip.y + level * dip.x);
}

// What the air leaves of white light, from the sine of its elevation.
vec3 ThroughAir(float height) {
    height = max(height, 0.0);
    float airMass = min(1.0 / (height + 0.025 * exp(-11.0 * height)), _AtmoExt.w);
    return exp(-_AtmoExt.rgb * (airMass - 1.0));
}

// Within half a level of the screen, to break up the bands of a smooth gradient.
float Dither(vec2 pixel) {
    return (fract(52.9829189 * fract(dot(pixel, vec2(0.06711056, 0.00583715)))) - 0.5) / 255.0;
}

// Smooth noise, about -1 to 1, that needs no texture.
float Mottle(vec3 point) {
    point += 0.9 * sin(point.yzx * 1.31 + 1.7);
    return dot(sin(point), sin(point.zxy * 1.17 + 0.6)) * 0.67;
}
