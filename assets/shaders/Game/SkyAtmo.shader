// The air, and the Milky Way. It adds its light to the stars, the sun and the moon behind it.
// The dome's vertices are directions above a level horizon; the gradient is worked out for each
// pixel, as the sphere is too coarse to carry it.
#pragma queue 2493
#pragma blend one one
#pragma depth_write off
#pragma keywords MILKY_WAY

#include "Sky/dome.glsl"

uniform mat4 _MilkyRot;  // from the scene to the galaxy: x to its centre, z to its pole
uniform vec4 _MilkyPar;  // brightness, the bulge, the dark rift, patchiness
uniform vec4 _WxFl;
uniform vec4 _WxFlC;

VARYING vec3 vDirection;

#ifdef VERTEX

void main() {
    vDirection = aPosition;
    gl_Position = SkyToClip(Dipped(aPosition, _AtmoPar.xy));
}

#else

vec3 MilkyWay(vec3 direction) {
    vec3 galactic = mat3(_MilkyRot) * direction;
    float clouds = 0.6 * Mottle(galactic * vec3(17.0, 17.0, 29.0)) + 0.4 * Mottle(galactic * 67.0);
    float inward = 0.5 + 0.5 * galactic.x;
    float core = inward * inward * inward * inward;
    float across = galactic.z / (0.13 + 0.08 * core);
    float lane = (galactic.z - 0.015 + 0.03 * clouds) / 0.04;
    float glow = exp(-across * across) * (0.55 + 0.45 * inward + 1.3 * _MilkyPar.y * core);
    glow *= 1.0 + 1.5 * _MilkyPar.w * clouds;
    glow *= 1.0 - _MilkyPar.z * inward / (1.0 + lane * lane);
    return mix(vec3(0.75, 0.86, 1.0), vec3(1.0, 0.93, 0.86), core) * glow * _MilkyPar.x * 2.6;
}

void main() {
    vec3 direction = normalize(vDirection);
    vec3 sky = SkyAbove(direction) + _WxFlC.rgb * _WxFl.w * 0.08;
#ifdef MILKY_WAY
    sky += MilkyWay(direction) * smoothstep(0.0, 0.16, -direction.z);
#endif
    fragColor = vec4(sky + Dither(gl_FragCoord.xy), 1.0);
}

#endif
