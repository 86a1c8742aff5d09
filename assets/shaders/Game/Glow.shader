// A lamp: a hot core in a soft halo, facing the camera. The vertices are as NightLights::Put makes
// them: uv0 is the corner, the radius and the least pixels; uv1 the flicker's phase and depth, and
// the night factor and share of windows at which it is lit.
#pragma queue 3050
#pragma blend one one_minus_source_color
#pragma depth_write off

#include "world.glsl"

uniform vec4 _NLamp;   // the night factor, seconds, 1 if flames flicker, the share of lit windows
uniform vec4 _NLamp2;  // brightness, the most pixels, pixels to a point

// The quad over the lamp's radius.
const float HaloRoom = 2.2;

VARYING vec2 vCorner;
VARYING vec3 vLight;
VARYING float vFlame;

#ifdef VERTEX

void main() {
    float phase = aUv1.x * 40.0;
    float flutter = 0.6 * sin(phase + _NLamp.y * 9.0) + 0.4 * sin(2.3 * phase + _NLamp.y * 23.0);
    float lit = smoothstep(aUv1.z, aUv1.z + 0.08, _NLamp.x) * step(aUv1.w, _NLamp.w);
    float strength = aColor.a * _NLamp2.x * lit * (1.0 + 0.5 * max(aUv1.y, 0.0) * _NLamp.z * flutter);

    vec3 fromEye = ObjectToEye(aPosition);
    vLight = aColor.rgb * strength * (1.0 - 0.6 * HazeAmount(fromEye));
    vFlame = step(0.0, aUv1.y);
    vCorner = aUv0.xy;

    vec3 bent = Bend(fromEye);
    float pixel = 2.0 * EyeToClip(bent).w * uViewport.w / uProjection[1][1];
    float most = _NLamp2.y * _NLamp2.z * (4.0 - 3.0 * vFlame);
    float pixels = clamp(aUv0.z / pixel, aUv0.w * _NLamp2.z, most) * HaloRoom * step(0.002, strength);

    // Brought forward, so that its own lantern or the ground it stands on does not cut it.
    vec3 away = mix(normalize(bent), uCameraForward, uLens.z);
    float clearance = min(aUv0.z * 1.5 + 0.04 * length(bent), 0.5 * length(bent));
    gl_Position = EyeToClip(bent - away * clearance);
    gl_Position.xy += vCorner * pixels * 2.0 * uViewport.zw * gl_Position.w;
}

#else

void main() {
    float squared = dot(vCorner, vCorner);
    float edge = Saturate(1.0 - squared);
    float core = vFlame * exp(-squared * 26.0);
    float halo = edge * edge * mix(1.0, 0.75 / (1.0 + 12.0 * squared), vFlame);
    fragColor = vec4(vLight * (halo + core) + vLight.ggg * core * 0.7, 1.0);
}

#endif
