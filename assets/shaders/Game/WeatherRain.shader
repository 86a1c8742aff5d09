// Streaks of rain or flakes of snow. Each keeps its place in the world within a box that repeats,
// and the copy before the camera is drawn. A vertex has a corner, and its drop's dice.
#pragma queue 2960
#pragma blend source_alpha one_minus_source_alpha
#pragma depth_write off

#include "world.glsl"

uniform vec4 _WxR;       // the box's side, a drop's length and width, the share that fall
uniform vec4 _WxV;       // their velocity, and w: the seconds the rain has fallen, wrapping hourly
uniform vec4 _WxFallen;  // how far they have come, in boxes
uniform vec4 _WxC;
uniform vec4 _WxS;   // 1 for snow, its sway, the distance within which drops fade
uniform vec4 _WxFl;  // w: lightning

VARYING vec2 vCorner;
VARYING vec4 vColor;

#ifdef VERTEX

void main() {
    // Two drops in three keep to smaller boxes near the camera, where they count most.
    float tiers = 1.0 + floor(aColor.a * 2.999);
    float side = _WxR.x / tiers;
    vec3 ahead = uCameraForward * side * 0.5;
    vec3 dice = vec3(aUv0.xy, aColor.r);
    vec3 inBox = fract(dice + _WxFallen.xyz * tiers - fract(uEye / side) - ahead / side) - 0.5;
    vec3 fromEye = ahead + inBox * side;
    fromEye.xy += _WxS.y * sin(uTime.x * vec2(1.3, 0.9) + 40.0 * dice.xy);

    float range = length(fromEye);
    float pixel = range * 2.0 * uViewport.w / uProjection[1][1];
    float width = max(_WxR.z * 0.35, pixel * 0.9);
    vec3 along = normalize(_WxV.xyz - fromEye * dot(_WxV.xyz, fromEye) / (range * range) * _WxS.x);
    vec3 across = normalize(cross(along, fromEye));
    float falling = step(aColor.g, _WxR.w);
    vCorner = aPosition.xy;
    fromEye += (across * vCorner.x * width + along * (vCorner.y - 0.5) * 2.0 * max(_WxR.y * (0.35 + 0.3 * aColor.b), width)) * falling;

    float edge = 2.0 * max(max(abs(inBox.x), abs(inBox.y)), abs(inBox.z));
    float fade = smoothstep(_WxS.z, 3.0 * _WxS.z, range) * smoothstep(1.0, 0.8, edge);
    vColor = vec4(_WxC.rgb * (sqrt(Daylight()) + _WxFl.w), _WxC.a * fade * (0.6 + 0.7 * aColor.b));
    gl_Position = EyeToClip(fromEye);
}

#else

void main() {
    // The streak runs from its drop, at y = 0, to y = 1.
    vec2 centred = vec2(vCorner.x, 2.0 * vCorner.y - 1.0);
    vec2 inside = 1.0 - centred * centred;
    float flake = Saturate(1.6 * (inside.x + inside.y - 1.0));
    fragColor = vec4(vColor.rgb, vColor.a * mix(inside.x * inside.y, flake, _WxS.x));
}

#endif
