// The sun with its halo or, with MOON, the moon in its phase.
#pragma queue 2491
#pragma blend one one_minus_source_alpha
#pragma depth_write off
#pragma keywords MOON

#include "Sky/dome.glsl"

uniform vec4 _BodyDir;
uniform vec4 _BodyPar;  // x: the quad's radius in radians; y: 1 for the moon; w: the disc's share of it
uniform vec4 _BodyCol;  // alpha is the strength
uniform vec4 _BodySun;  // for the moon, towards the sun; for the sun, w is the halo's strength
uniform vec4 _BodySky;  // what lies behind the moon when no air is drawn over it

VARYING vec2 vDisc;  // of length 1 at the rim
VARYING vec3 vLight;
VARYING vec3 vToSun;  // right, up and towards the eye

#ifdef VERTEX

void main() {
    vec3 body = AboveHorizon(_BodyDir.xyz);
    vec3 right = normalize(cross(SkyUp, body) + vec3(1e-5, 0.0, 0.0));
    vec3 up = cross(body, right);
    vToSun = _BodySun.xyz * mat3(right, up, -body);
    vDisc = aPosition.xy / _BodyPar.w;
    vLight = _BodyCol.rgb * _BodyCol.a * mix(vec3(1.0), ThroughAir(-body.z), _AtmoH.a * (1.0 - 0.3 * _BodyPar.y));
    vLight *= 1.0 - _WxGloom.y;

    // Laid flat on the screen, or a wide lens would stretch it towards the edges.
    vec3 onScreenRight = normalize(right - uCameraForward * dot(right, uCameraForward));
    vec3 onScreenUp = cross(uCameraForward, onScreenRight);
    vec2 corner = aPosition.xy * _BodyPar.x * max(dot(_BodyDir.xyz, uCameraForward), 0.0) * 1.35;
    gl_Position = SkyToClip(_BodyDir.xyz + onScreenRight * corner.x + onScreenUp * corner.y);
}

#else

// The dark plains of the moon's face.
float Maria(vec2 point) {
    const vec3 plains[6] = vec3[](vec3(-0.28, 0.48, 0.3), vec3(0.24, 0.42, 0.2), vec3(0.44, 0.12, 0.24),
                                  vec3(0.78, 0.28, 0.12), vec3(-0.62, 0.08, 0.36), vec3(-0.26, -0.36, 0.22));
    float depth = 0.0;
    for (int i = 0; i < 6; ++i) {
        depth = max(depth, smoothstep(1.3, 0.6, length(point - plains[i].xy) / plains[i].z));
    }
    return depth;
}

void main() {
    float radius = length(vDisc);
    float disc = Saturate((1.0 - radius) / fwidth(radius) + 0.5);
#ifdef MOON
    vec3 normal = vec3(vDisc, sqrt(Saturate(1.0 - radius * radius)));
    float albedo = 1.0 - 0.33 * Maria(vDisc) + 0.05 * Mottle(normal * 9.0);
    float lit = smoothstep(-0.04, 0.2, dot(normal, vToSun));
    float earthshine = 0.03 * (1.0 - _BodySky.a);
    vec3 behind = _BodySky.rgb * (1.0 - _AtmoH.a);
    fragColor = vec4(vLight * albedo * max(lit, earthshine) * 1.12 + behind, 1.0 - _BodySky.a * _AtmoH.a) * disc;
#else
    float edge = Saturate(1.0 - radius * _BodyPar.w);
    float halo = _BodySun.w * edge * edge * 2.4 / max(radius, 1.0);
    fragColor = vec4(vLight * (disc * 3.5 + halo), 0.0);
#endif
}

#endif
