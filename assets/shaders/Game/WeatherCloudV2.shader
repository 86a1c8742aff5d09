// The three layers of cloud on one dome: cumulus with bulk, a dappled sheet above it, and cirrus.
//
// The cumulus stands on a flat base, as tall at each point as the pattern exceeds what the cover
// asks for. A ray is tested against it at a few heights, and what lies between two tests is taken
// as a straight slope, so no slices show. The dome's vertices are directions above a level horizon.
//
//   FLAT  the fewest tests, and no upper layers
//   FINE  the most
#pragma queue 2494
#pragma blend one one_minus_source_alpha
#pragma depth_write off
#pragma keywords FLAT FINE
#pragma relay_uniforms

#include "Sky/cloud_light.glsl"

uniform sampler2D _CvTex;  // round cells, two soft fractals, fine cells
uniform vec4 _CvA;         // yz: the sine and cosine of the horizon's dip; w: the eye's height
uniform vec4 _CvB;         // where far clouds begin to fade, the light's strength, the opacity
uniform vec4 _CvH;         // the layers' heights
uniform vec4 _CvR;         // how far each is seen, and how far the weather is known
uniform vec4 _CvP;         // after what distance each repeats
uniform vec4 _CvO0;        // the pattern's offset for the low and the middle layer
uniform vec4 _CvO1;        // for the high one, and the sky's centre on the map
uniform vec4 _CvW;         // downwind, and how far the shapes have evolved
uniform vec4 _CvK3;        // the heights below which clouds fade and grow hazy, and the most haze
uniform vec4 _CvC;         // the layers' opacities

// The layers curve down to meet the horizon, which a flat one would only do at no size.
const float Curvature = 0.16;
// Clouds are drawn this much wider than their pattern has them.
const float Breadth = 1.25;
// The tallest cumulus over the height of its base.
const float Thickness = 0.62;

#if defined(FLAT)
const int Tests = 3;
#elif defined(FINE)
const int Tests = 9;
#else
const int Tests = 6;
#endif

VARYING vec3 vDirection;
VARYING vec3 vToLight;
VARYING vec3 vLit;
VARYING vec3 vShade;
VARYING vec3 vHighLit;
VARYING vec3 vHaze;

#ifdef VERTEX

void main() {
    vDirection = aPosition;
    CloudLight light = LightOnCloud(aPosition, 0.02);
    vToLight = light.toLight;
    vShade = light.shade;
    vLit = mix(light.shade, light.lit, _CvB.y);
    vHighLit = LightOnCloud(aPosition, 0.07).lit;
    vHaze = SkyAbove(aPosition);
    gl_Position = SkyToClip(Dipped(aPosition, _CvA.yz));
}

#else

vec4 Pattern(vec2 uv) {
    return textureLod(_CvTex, uv, 0.0);
}

// Where the ray meets a layer, in periods of the pattern for each unit of `outward`.
vec2 Periods(int layer, vec2 outward) {
    return outward * (_CvH[layer] - min(_CvA.w, 0.8 * _CvH[layer])) / (_CvP[layer] * Breadth);
}

vec4 Over(vec4 front, vec4 back) {
    return front + back * (1.0 - front.a);
}

// Cells make the clouds, and two fractals take turns to make them grow and dissolve.
float Swell(vec2 uv, float turn) {
    vec4 pattern = Pattern(uv);
    return 0.62 * pattern.r + 0.38 * mix(pattern.g, pattern.b, turn);
}

vec4 Cumulus(vec3 direction, vec2 outward, vec4 cover) {
    float turn = abs(fract(_CvW.z) * 2.0 - 1.0);
    vec2 ray = Periods(0, outward);
    // Far clouds are kept low, or the tests would step clean over them.
    vec2 climb = ray * min(Thickness, 0.27 / length(ray));

    // Billows, as round on the screen wherever they lie, and lit from the light's side.
    vec2 bulge = direction.xy / (1.0 - direction.z) * 2.0 + _CvW.xy * _CvW.z;
    vec2 toLight = vToLight.xy / (1.0 - min(vToLight.z, 0.0)) * 2.0 + _CvW.xy * _CvW.z - bulge;
    vec4 billow = Pattern(bulge);
    vec4 beside = Pattern(bulge + normalize(toLight) * 0.009);
    float bump = dot(billow.ra, vec2(0.5, 0.5));
    float relief = bump - dot(beside.ra, vec2(0.5, 0.5));

    // Banks of cloud with clear lanes between, which also hide that the pattern repeats.
    float banks = Pattern(vec2(ray.y, -ray.x) * 0.21 + vec2(_CvW.z * 0.2, 0.0)).g - 0.5;
    float threshold = mix(0.9, 0.69, Saturate(cover.r * 6.0)) - cover.r * (0.14 + 0.42 * cover.r) - 0.2 * banks * Saturate(cover.r * 8.0) - 0.13 * (bump - 0.55);

    float base = Swell(_CvO0.xy + ray, turn) - threshold;
    float last = base;
    float depth = 0.0;
    float clear = 1.0;
    float entry = 0.0;
    for (int test = 1; test < Tests; ++test) {
        float rise = float(test) / float(Tests - 1);
        float here = Swell(_CvO0.xy + ray + climb * rise, turn) - threshold - 0.4 * rise * rise;
        float high = max(max(here, last), 0.0);
        float low = min(min(here, last), high);
        float inside = high * (high + max(low, 0.0)) / (high - min(low, 0.0) + 1e-4);
        float taken = clear * Saturate(inside * 95.0 / float(Tests));
        entry += taken * (rise - Saturate(0.5 + 6.0 * (last - here)) / float(Tests - 1));
        clear -= taken;
        depth += inside;
        last = here;
    }
    float opacity = 1.0 - clear;
    entry /= opacity + 1e-4;
    depth /= float(Tests);

    vec2 struck = _CvO0.xy + ray + climb * entry;
    float sunward = Swell(struck + vToLight.xy * 0.06, turn) - threshold - 0.2 * entry;
    float underside = smoothstep(-0.07, 0.13, base);
    float lowSun = 1.0 - Saturate(-vToLight.z * 5.0);
    float light = 0.8 + 0.45 * entry - 0.45 * underside - max(sunward, -0.06) * (1.1 + 1.8 * lowSun);
    // Against the light only the thin edges glow.
    float backlit = Saturate(dot(direction, vToLight));
    light += relief * mix(1.5, 0.35, underside) + backlit * backlit * (0.2 - min(9.0 * depth, 0.55));

    // Rain falls from the thickest.
    float heavy = Saturate(base * 1.6 - 0.1) * (0.3 + 0.45 * cover.a);
    vec3 color = mix(vShade, vLit, Saturate(light)) * (1.0 - heavy);
    color += Lightning(outward * _CvH.x * 2.0) * (1.15 - Saturate(base * 1.3));
    return vec4(color, 1.0) * opacity * min(_CvC.x + cover.r, 1.0);
}

vec4 Sheet(vec2 outward, float cover) {
    vec2 uv = _CvO0.zw + Periods(1, outward);
    vec4 broad = Pattern(uv);
    vec4 dapples = Pattern(uv * 2.0 + 0.05 * broad.gb);
    float excess = 0.72 * broad.g + 0.16 * dapples.r + 0.12 * dapples.a - mix(0.86, 0.14, cover);
    vec3 color = mix(vHighLit, vShade, Saturate(0.1 + excess * 1.5));
    return vec4(color, 1.0) * smoothstep(0.0, 0.16, excess) * _CvC.y;
}

vec4 Cirrus(vec2 outward, float cover) {
    vec2 uv = _CvO1.xy + Periods(2, outward);
    vec4 broad = Pattern(uv);
    float fibres = Pattern(vec2(uv.x + uv.y, 4.0 * (uv.y - uv.x)) + 0.22 * broad.gb).b;
    float excess = 0.55 * broad.b + 0.45 * fibres - mix(0.62, 0.22, cover);
    return vec4(vHighLit, 1.0) * smoothstep(0.0, 0.42, excess) * _CvC.z * Saturate(cover * 12.0);
}

void main() {
    vec3 direction = normalize(vDirection);
    float height = max(-direction.z, 0.0);
    vec2 outward = direction.xy / (height + Curvature);

    // The cover is looked up as far off as the ray would meet a flat layer.
    float range = min(_CvH.x / (height + _CvH.x / _CvR.x), _CvR.w);
    vec4 cover = CoverAt(_CvO1.zw + direction.xy * range * 1.3);

    vec4 cloud = Cumulus(direction, outward, cover);
#ifndef FLAT
    cloud = Over(cloud, Over(Sheet(outward, cover.g), Cirrus(outward, cover.b)));
#endif

    float hazy = _CvK3.z / (1.0 + 0.3 * height * height / (_CvK3.y * _CvK3.y));
    float lost = smoothstep(_CvK3.x * (1.0 + 10.0 * (1.0 - _CvB.x)) * (1.0 + 3.0 * _WxGloom.z), 0.0, height);
    cloud.rgb = mix(cloud.rgb, vHaze * cloud.a, hazy);
    fragColor = cloud * (1.0 - lost) * _CvB.z;
}

#endif
