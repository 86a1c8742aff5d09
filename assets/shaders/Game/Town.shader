// Towns and scenery: two-sided faces in their vertex colour, without normals. The colour's alpha is
// no opacity but says what the surface is: 1 wall, 0.85 gable end, 0.7 roof, 0.55 shingles,
// 0.4 wood, 0.25 stone.
#pragma queue 1990

#include "world.glsl"

uniform float _NoFog;     // the fog of war does not hide it
uniform float _TownAoOn;  // walls darken towards the ground
uniform vec4 _TownCine;   // on, the ground's z, how much warmer roofs are, and brighter a skyline

VARYING vec4 vVeil;
VARYING vec4 vColor;
VARYING vec4 vFromEye;  // w: the sunlight

#ifdef VERTEX

void main() {
    vec3 fromEye = ObjectToEye(aPosition);
    float height = SeaLevelZ - EyeToWorld(fromEye).z;
    float roof = step(abs(aColor.a - 0.625), 0.15);

    vec3 color = aColor.rgb * mix(vec3(1.0), vec3(1.18, 1.0, 0.86), roof * _TownCine.x * _TownCine.z);
    color *= 1.0 + 0.3 * _TownCine.x * _TownCine.w * Saturate(height / 6.0);
    color *= 1.0 - 0.22 * _TownAoOn * step(0.8, aColor.a) * Saturate(1.0 - height);
    // Tiles and stone catch the sun more than plaster and wood do.
    vColor = vec4(color * Daylight(), 0.12 * roof + 0.05 * step(aColor.a, 0.3));

    vVeil = mix(Veil(fromEye), vec4(HazeColor(fromEye), 1.0) * HazeAmount(fromEye), _NoFog);
    vFromEye = vec4(fromEye, CloudShadow(EyeToWorld(fromEye).xy));
    gl_Position = EyeToClip(Bend(fromEye));
}

#else

void main() {
    vec3 normal = FaceNormal(vFromEye.xyz);
    float glint = Saturate(dot(normal, normalize(LightDirection() - normalize(vFromEye.xyz))));
    glint *= glint;
    vec3 sheen = Daylight() * vColor.a * vFromEye.w * LightStrengths().y * glint * glint * glint;
    fragColor = vec4(Veiled(vColor.rgb * SunShade(normal, vFromEye.w) + sheen, vVeil), 1.0);
}

#endif
