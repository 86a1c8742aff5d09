// The ground, as the map shader asks about it. `pixel` is the map units that one pixel covers.
#include "Map/ground.glsl"

uniform vec4 _GeoPar3;  // x: how much the map steepens the hills

const float DeepestSea = 11000.0;

// Map units inland; negative at sea.
float CoastDistance(vec2 world, float pixel) {
    return InlandAt(world, FindTile(world, pixel));
}

// In metres. The vertex stage asks too.
float SeaDepth(vec2 world) {
    float depth = textureLod(_GeoRelief, world / GridSize, 0.0).g;
    float offshore = (0.5 - textureLod(_GeoSdf, world / WorldSize, 0.0).r) / FieldPerUnit;
    return mix(max(offshore, 0.0) * 12.0, depth * depth * DeepestSea, _GeoOn);
}

#ifdef DISK

// The terrain covers all but the water's edge, so this is little more than the beach.
vec3 LandColor(vec2 world, float inland, float pixel) {
    return WithBeach(vec3(0.38, 0.48, 0.24), BeachColor(world), inland, 0.0) * SunShade(SkyUp, 1.0);
}

#else

// As on a chart, the light is from the north-west at any hour.
const vec2 TowardsChartLight = vec2(-0.707, 0.707);
const float ShadeStep = 2.5;

float HeightOf(vec4 relief) {
    return mix(relief.x, relief.w, 0.3) * HighestRelief;
}

// Shaded, but before Daylight and the haze.
vec3 LandColor(vec2 world, float inland, float pixel) {
    TileSpot tile = FindTile(world, pixel);
    vec4 relief = ReliefAt(world, tile, TowardsChartLight * ShadeStep);
    float height = HeightOf(relief);
    float rise = HeightOf(ReliefAt(world, tile, -TowardsChartLight * ShadeStep)) - height;
    float rugged = smoothstep(0.0, _GeoPar2.w, (relief.w - relief.x) * HighestRelief);

    float level = log2(max(pixel, 0.01) * 512.0 / 80.0);
    vec3 crags = Crags(textureLod(_RockDetailNorm, mat2(0.8, 0.6, -0.6, 0.8) * world / 80.0, level));
    Cover cover = CoverOf(ClimateAt(world, tile), height);
    cover.snow -= 2.0 * crags.z;

    float wooded = smoothstep(-0.14, 0.14, Woodedness(cover.forest, 0.42 - 1.2 * crags.z));
    float rocky = smoothstep(0.45, 1.0, rugged + crags.z) * 0.7;
    vec3 color = GroundColor(cover, 0.85 * wooded, rocky, 0.6 * crags.z);
    color = WithBeach(color, BeachColor(world), inland * 1.5, crags.z);

    float lit = rise / (2.0 * ShadeStep) * 1.6 * _GeoPar3.x * Saturate(inland / 6.0);
    lit += dot(crags.xy, TowardsChartLight) * (0.25 + 1.2 * rugged);
    return color * (1.0 + 0.6 * lit / (1.0 + abs(lit)));
}

#endif
