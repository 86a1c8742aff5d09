// The colours of the land, for the map view and the terrain alike.
#include "Map/geography.glsl"

uniform sampler2D _RockDetailNorm;
uniform float _RockNormOn;
uniform vec4 _GeoShore;   // w: the ground shows its climate
uniform vec4 _GeoSurf;    // z: the width of a beach
uniform vec4 _GeoSurf3;   // zw: the slopes between which rock shows
uniform vec4 _GeoPar2;    // zw: the same for the height of the peaks over the valleys
uniform vec4 _GeoForest;  // trees are drawn, how far, the size of a grove

const vec3 Snow = vec3(0.93, 0.95, 0.99);
const vec4 MildClimate = vec4(0.15, 0.3, 0.2, 0.4);

// White sand in the tropics, shingle in the north, ice at the poles.
vec3 BeachColor(vec2 world) {
    float cold = PolarCold(world);
    vec3 sand = mix(vec3(0.93, 0.86, 0.66), vec3(0.80, 0.73, 0.54), Saturate(cold * 2.5));
    sand = mix(sand, vec3(0.50, 0.49, 0.45), Saturate(cold * 5.0 - 3.0));
    return mix(sand, Snow, Saturate(cold * 12.0 - 10.6));
}

// What grows and lies on the land in one place.
struct Cover {
    vec3 open;  // grass, steppe, sand or moss
    vec3 wood;
    vec3 rock;
    float forest;  // the share of it that is wooded
    float snow;    // below 0 under the snow line, above 0 over it
};

Cover CoverOf(vec4 climate, float height) {
    climate = mix(MildClimate, climate, _GeoShore.w);
    float dry = climate.x;
    float cold = climate.y;
    vec3 soil = mix(vec3(0.84, 0.73, 0.50), vec3(0.76, 0.47, 0.28), smoothstep(0.35, 1.0, climate.z));

    vec3 grass = mix(vec3(0.27, 0.52, 0.19), vec3(0.39, 0.53, 0.24), smoothstep(0.1, 0.45, cold));
    vec3 open = mix(grass, mix(vec3(0.56, 0.56, 0.29), soil, 0.15), smoothstep(0.2, 0.62, dry));
    open = mix(open, soil, smoothstep(0.55, 0.92, dry));
    open = mix(open, vec3(0.45, 0.45, 0.33), smoothstep(0.68, 0.9, cold));

    vec3 wood = mix(vec3(0.10, 0.34, 0.13), vec3(0.19, 0.36, 0.16), smoothstep(0.1, 0.45, cold));
    wood = mix(wood, vec3(0.13, 0.27, 0.18), smoothstep(0.55, 0.72, cold));
    wood = mix(wood, vec3(0.33, 0.39, 0.19), smoothstep(0.2, 0.6, dry));

    vec3 rock = mix(vec3(0.50, 0.48, 0.45), soil * 0.72, smoothstep(0.15, 0.7, dry));
    float treeLine = mix(26.0, 6.0, cold);
    float snowLine = mix(_GeoPar.w, _GeoPar.z, cold);
    float snow = max(_GeoOn * (height - snowLine + 1.0) / 5.0 - dry + _GeoOn - 1.0, (cold - 0.95) * 22.0);
    // Above the trees the grass thins out to stone.
    open = mix(open, mix(open, rock, 0.6), Saturate((height - treeLine - 2.0) / 12.0));
    return Cover(open, wood, rock, climate.w * Saturate((treeLine + 9.0 - height) / 7.0), snow);
}

// -1..1: the downhill slope east and north, and the bulge.
vec3 Crags(vec4 texel) {
    return (texel.rgb * 2.0 - 1.0) * _RockNormOn;
}

// Above 0 within a wood, for a `noise` of 0..1.
float Woodedness(float forest, float noise) {
    return noise - mix(0.78, 0.22, forest) - Saturate(0.12 - forest) * 3.0;
}

// `wooded` and `rocky` are shares, and `grain` is a fine noise of about -0.5..0.5.
vec3 GroundColor(Cover cover, float wooded, float rocky, float grain) {
    vec3 color = mix(cover.open * (1.0 + 0.22 * grain), cover.wood * (1.0 + 0.6 * grain), wooded);
    color = mix(color, cover.rock * (1.0 + 0.55 * grain), rocky);
    return mix(color, Snow, Saturate((cover.snow - 0.45 * rocky - grain) * 3.0 + 0.5));
}

vec3 WithBeach(vec3 color, vec3 beach, float inland, float grain) {
    return mix(beach, color, smoothstep(0.3, 0.75, inland / _GeoSurf.z + 0.5 * grain));
}

// For a normal with z up.
float GroundShade(vec3 normal, float sunlit) {
    return SunShade(normal * vec3(1.0, 1.0, -1.0), sunlit);
}
