// Towns and scenery: two-sided faces in their vertex colour, without normals. The colour's alpha is
// no opacity but says what the surface is: 1 wall, 0.85 gable end, 0.7 roof, 0.55 shingles,
// 0.4 wood, 0.25 stone.
#pragma queue 1990
#pragma keywords _TOWN_TEX NO_FOG NO_FOG_OF_WAR NO_CLOUD_SHADOW

#include "world.glsl"

uniform float _TownAoOn;  // walls darken towards the ground
uniform vec4 _TownCine;   // on, the ground's z, how much warmer roofs are, and brighter a skyline

VARYING vec4 vVeil;
VARYING vec4 vColor;
VARYING vec4 vFromEye;  // w: the sunlight

#ifdef _TOWN_TEX
// Packaged textures for the surfaces, repeating once a town unit; only where all five were found.
uniform float _TownTexOn;
uniform float _TownTile;
uniform sampler2D _TownT1;  // roof tiles
uniform sampler2D _TownT2;  // plaster
uniform sampler2D _TownT3;  // shingles
uniform sampler2D _TownT4;  // planks
uniform sampler2D _TownT5;  // light stone
VARYING vec4 vTown;  // where the surface lies, in tiles; w: its tag
#endif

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

    // A town the player knows is never hidden by the fog of war.
#ifdef NO_FOG
    vVeil = vec4(HazeColor(fromEye), 1.0) * HazeAmount(fromEye);
#else
    vVeil = Veil(fromEye);
#endif
    vFromEye = vec4(fromEye, CloudShadow(EyeToWorld(fromEye).xy));
    gl_Position = EyeToClip(Bend(fromEye));
#ifdef _TOWN_TEX
    vec3 world = EyeToWorld(fromEye);
    vTown = vec4(vec2(world.x + 0.7 * world.z, world.y - 0.7 * world.z) / max(_TownTile, 0.001), 0.0, aColor.a);
#endif
}

#else

#ifdef _TOWN_TEX
vec3 TownTexture() {
    vec2 uv = vTown.xy;
    float tag = vTown.w;
    if (tag > 0.8) return texture(_TownT2, uv).rgb;
    if (tag > 0.62) return texture(_TownT1, uv).rgb;
    if (tag > 0.47) return texture(_TownT3, uv).rgb;
    if (tag > 0.32) return texture(_TownT4, uv).rgb;
    return texture(_TownT5, uv).rgb;
}
#endif

void main() {
    vec3 normal = FaceNormal(vFromEye.xyz);
    float glint = Saturate(dot(normal, normalize(LightDirection() - normalize(vFromEye.xyz))));
    glint *= glint;
    vec3 sheen = Daylight() * vColor.a * vFromEye.w * LightStrengths().y * glint * glint * glint;
    vec3 paint = vColor.rgb;
#ifdef _TOWN_TEX
    if (_TownTexOn > 0.5) paint *= TownTexture();
#endif
    fragColor = vec4(Veiled(paint * SunShade(normal, vFromEye.w) + sheen, vVeil), 1.0);
}

#endif
