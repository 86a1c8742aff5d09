// The streets and squares of a city: a repeating surface texture on a ribbon laid over the ground.
// uv1 holds how far across the street a point lies (-1 to 1), 0 where an end fades out, and how
// much of the distance haze it takes. The ribbon's edges and faded ends blend into the ground.
#pragma queue 2450
#pragma blend source_alpha one_minus_source_alpha
#pragma depth_write off
#pragma depth_offset -1 -2
#pragma default _Bright 1

#include "world.glsl"

uniform sampler2D _MainTex;
uniform float _Bright;

VARYING vec2 vUv;
VARYING vec4 vEdge;  // across, fade, haze
VARYING vec4 vColor;

#ifdef VERTEX

void main() {
    vec3 fromEye = ObjectToEye(aPosition);
    vUv = aUv0.xy;
    vEdge = aUv1;
    vColor = vec4(aColor.rgb * Daylight() * _Bright, 1.0);
    gl_Position = EyeToClip(Bend(fromEye));
}

#else

void main() {
    vec3 paint = texture(_MainTex, vUv).rgb * vColor.rgb;
    paint = mix(paint, vec3(0.62, 0.76, 0.9), vEdge.z);
    float edge = 1.0 - smoothstep(0.8, 1.0, abs(vEdge.x));
    fragColor = vec4(paint, edge * Saturate(vEdge.y));
}

#endif
