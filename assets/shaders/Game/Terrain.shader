// The land of the deck view. Its normals have z up. The climate is looked up per vertex, and one
// texture at two scales gives the grain. It is drawn before the sea, which it often hides.
#pragma queue 1990
#pragma relay_uniforms

#include "Map/ground.glsl"

VARYING vec4 vVeil;
VARYING vec4 vPlace;   // the point of the map, the distance inland, the sunlight
VARYING vec4 vNormal;  // w: how rocky
VARYING vec4 vOpen;    // w: how wooded
VARYING vec4 vWood;    // w: how snowy
VARYING vec3 vRock;
VARYING float vCap;  // how much low cloud hides the ground

#ifdef VERTEX

// The same as GlHash in src/map/terrain/groves.cpp, so that woods lie under the trees.
float GroveHash(vec2 point) {
    vec3 p = fract(point.xyx * 0.1031);
    p += dot(p, p.yzx + 33.33);
    return fract((p.x + p.y) * p.z);
}

float GroveNoise(vec2 point) {
    vec2 cell = floor(point);
    vec2 share = smoothstep(0.0, 1.0, point - cell);
    return mix(mix(GroveHash(cell), GroveHash(cell + vec2(1.0, 0.0)), share.x),
               mix(GroveHash(cell + vec2(0.0, 1.0)), GroveHash(cell + 1.0), share.x), share.y);
}

// Keeps a town's level ground clear of the waves, and lets the shore slip under them just where
// the sea's own shader draws the coast.
float Settled(float height, float inland) {
    return inland > 0.0 ? height + min(0.12 * inland, 0.4) - 0.12 : min(height, 0.0) * 0.2 - 0.12;
}

void main() {
    vec3 fromEye = ObjectToEye(aPosition);
    vec2 world = EyeToWorld(fromEye).xy;
    TileSpot tile = FindTile(world, 0.0);
    float inland = InlandAt(world, tile);
    float height = -aPosition.z;
    fromEye.z += height - Settled(height, inland);

    Cover cover = CoverOf(ClimateAt(world, tile), height);
    vec2 grove = world / _GeoForest.z;
    float noise = 0.65 * GroveNoise(grove) + 0.35 * GroveNoise(grove * 2.7 + 13.1);
    // The far rings are too coarse for single groves.
    noise = mix(noise, 0.5, 0.6 * smoothstep(100.0, 400.0, length(fromEye.xy)));
    float slope = length(aNormal.xy) / aNormal.z;

    vPlace = vec4(world, inland, CloudShadow(world));
    vCap = CloudCap(world, height);
    vNormal = vec4(aNormal, (slope - _GeoSurf3.z) / (_GeoSurf3.w - _GeoSurf3.z) - 1.2 * cover.forest);
    vOpen = vec4(cover.open, Woodedness(cover.forest, noise));
    vWood = vec4(cover.wood, cover.snow);
    vRock = cover.rock;
    vVeil = Veil(fromEye);
    gl_Position = EyeToClip(Bend(fromEye));
}

#else

void main() {
    vec2 world = vPlace.xy;
    vec3 broad = Crags(texture(_RockDetailNorm, world / 100.0));
    vec3 fine = Crags(texture(_RockDetailNorm, world.yx / 20.0)).yxz;
    float grain = broad.z * 0.8 + fine.z + 0.15;

    float wooded = smoothstep(-0.07, 0.07, vOpen.w + 0.25 * grain);
    float rocky = smoothstep(0.0, 1.0, vNormal.w + 1.6 * grain);
    vec3 color = GroundColor(Cover(vOpen.rgb, vWood.rgb, vRock, 0.0, vWood.w), wooded, rocky, grain);
    color = WithBeach(color, BeachColor(world), vPlace.z, grain);

    float steep = length(vNormal.xy);
    vec2 tilt = broad.xy * (0.25 + 2.6 * steep) + fine.xy * (0.2 + 0.7 * wooded + 1.2 * rocky);
    vec3 normal = normalize(vNormal.xyz + vec3(tilt * Saturate(vPlace.z / _GeoSurf.z), 0.0));
    vec3 lit = color * GroundShade(normal, vPlace.w) * Daylight();
    lit = mix(lit, Gloomy(vec3(0.7, 0.72, 0.76) * Daylight()), vCap);
    fragColor = vec4(Veiled(lit, vVeil), 1.0);
}

#endif
