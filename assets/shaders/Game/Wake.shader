// A ship's wake, laid over the sea.
//
// A vertex's colour is its age (0 to 1), its kind, its foam and its opacity. The kinds are 0 flat
// foam, 0.3 the hull's shadow, 0.6 a flat arm, 0.8 a ridge of water and 1 the slick. Its uv runs
// along the wake and across it (-1 to 1), then gives its age in seconds, and on a ridge its height.
//
//   _Q  the foam has a second, finer layer
#pragma keywords _Q NO_FOG_OF_WAR NO_CLOUD_SHADOW NO_HAZE
#pragma queue 2900
#pragma blend one one_minus_source_alpha
#pragma depth_write off
#pragma depth_offset -1 -3
// Not inside a hull.
#pragma stencil equal 0 keep 2 0
#pragma default _V2 0.9 0.38 0.5 0.7

#include "Map/waves.glsl"

uniform vec4 _Wake;  // xy: the ship's place in the foam's pattern; z: its cells to a unit; w: 1 on waves
uniform vec4 _V2;    // the strength of a ridge's water, and of the slick's gloss, eddies and edges

VARYING vec4 vWater;    // premultiplied
VARYING vec4 vFoam;     // its colour and opacity
VARYING vec4 vPattern;  // xy: in the texture; z: how much foam there is; w: across the slick, else 0

#ifdef VERTEX

void main() {
    float age = aColor.r;
    float kind = aColor.g;
    float shadow = step(abs(kind - 0.3), 0.1);
    float ridge = step(abs(kind - 0.8), 0.1);
    float slick = step(0.9, kind);

    vec3 fromEye = ObjectToEye(aPosition);
    fromEye.z -= _Wake.w * Lift(TrainCycles(FromAnchor(fromEye)), length(fromEye.xy));
    vec3 view = mix(normalize(fromEye), uCameraForward, uLens.z);
    vec3 normal = normalize(aNormal);
    vec3 daylight = Daylight();
    float sunlit = CloudShadow(EyeToWorld(fromEye).xy);
    float seen = aColor.a * (1.0 - Veil(fromEye).a);

    // A ridge is lighter where it is thin and faces the sun, and darker on its far side.
    float tilt = dot(normal.xy, LightDirection().xy - view.xy);
    vec3 green = mix(vec3(0.03, 0.16, 0.27), vec3(0.3, 0.6, 0.66), Saturate(0.45 + 1.4 * tilt + 0.25 * aUv0.w));
    vec3 water = mix(vec3(0.0, 0.04, 0.08), mix(green, vec3(0.3, 0.62, 0.68), slick), ridge + slick);
    float cover = shadow + ridge * _V2.x * 0.5 * aUv0.w + slick * _V2.y * (1.3 - age);
    vWater = vec4(water * daylight * SunShade(SkyUp, sunlit), 1.0) * cover * seen;
    vFoam = vec4(vec3(0.95, 0.98, 1.0) * daylight * min(0.25 + SunShade(normal, sunlit), 1.0), min(1.5 * seen, 1.0) * (1.0 - shadow));

    float flatFoam = (1.0 - ridge - slick) * 0.5 * (1.0 - age);
    float foam = aColor.b * 0.5 + flatFoam + (ridge * 0.32 + slick * 0.7 * _V2.z) * (1.0 - age);
    vPattern = vec4((aPosition.xy + _Wake.xy) * _Wake.z / 16.0, foam, slick * aUv0.y);

    // The sea's grid cuts corners, so the wake comes a little towards the eye to stay above it.
    vec3 nearer = view * (0.35 / _Wake.z);
    gl_Position = EyeToClip(Bend(fromEye) - nearer);
}

#else

uniform sampler2D _FoamTex;  // noise, and the distances to a bubble's middle and to its wall
uniform float _TexAmt;

void main() {
    vec3 pattern = texture(_FoamTex, vPattern.xy).rgb;
    float lace = 0.85 * pattern.r + 0.35 * pattern.b;
#ifdef _Q
    vec3 fine = texture(_FoamTex, vPattern.yx * 3.375 + pattern.rg * vec2(0.16, 0.03)).rgb;
    lace = 0.55 * lace + 0.4 * fine.r + 0.17 * fine.b;
#endif
    lace = mix(0.5, lace, _TexAmt);

    // The slick has foam along its edges, and ends softly beyond them.
    float across = abs(vPattern.w);
    float inside = 1.0 - smoothstep(0.7, 1.0, across + 0.3 * (pattern.r - 0.5));
    float amount = vPattern.z + 0.2 * _V2.w * smoothstep(0.3, 0.7, across);
    float foam = smoothstep(-0.3, 0.42, amount - lace) * vFoam.a;
    fragColor = mix(vWater, vec4(vFoam.rgb, 1.0), foam) * inside * min((1.0 - across) * 8.0, 1.0);
}

#endif
