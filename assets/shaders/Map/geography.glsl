// What the coast field, the relief and climate grids and the detail tiles say of a point of the
// map, as src/map/geo/tile_sampling.cpp has it for the game. Either stage may ask.
#include "world.glsl"

uniform sampler2D _GeoSdf;
uniform sampler2D _GeoRelief;  // base height, depth of the sea, ruggedness, peak height
// Dryness, coldness, redness of the soil, forest. Without the grids, the biome map's desert and
// mountain.
uniform sampler2D _GeoClim;
uniform float _GeoOn;

uniform sampler2D _GTPage;
uniform sampler2D _GTCoast;
uniform sampler2D _GTRelief;
uniform sampler2D _GTZones;
uniform vec4 _GTPar;   // coast, relief and zones in use; a tile's side
uniform vec4 _GTPar2;  // columns, rows, slots along the atlas, the coarsest pixel that gets tiles
uniform vec4 _GTPar3;  // samples and apron of the coast plane, then of the other two
uniform vec4 _GTPar4;  // the fade towards an absent neighbour; coarse field units to a tile's

const float FieldPerUnit = 0.0063;
const vec2 GridSize = vec2(40000.0, 18880.0);
const float HighestRelief = 60.0;

struct TileSpot {
    vec2 coast;    // in the coast atlas
    vec2 land;     // in the relief and zones atlases
    float weight;  // 0 where no tile is resident
};

// The map units to the nearest side or corner at which the tile has no neighbour.
float GapToEdge(vec2 local, float side, int neighbours) {
    vec4 gaps = vec4(local.x, 1.0 - local.x, local.y, 1.0 - local.y) * side;
    vec4 sides = gaps + side * vec4(neighbours & ivec4(1, 2, 4, 8));
    vec4 corners = max(gaps.xyxy, gaps.zzww) + side * vec4(neighbours & ivec4(16, 32, 64, 128));
    vec4 least = min(sides, corners);
    return min(min(least.x, least.y), min(least.z, least.w));
}

// `pixel` is the map units that one pixel covers.
TileSpot FindTile(vec2 world, float pixel) {
    // With no tiles these are all zero.
    float side = max(_GTPar.w, 1.0);
    vec3 counts = max(_GTPar2.xyz, 1.0);
    vec2 apron = _GTPar3.yw / max(_GTPar3.xz, 1.0);

    vec2 corner = floor(world / side);
    vec2 local = world / side - corner;
    vec4 page = textureLod(_GTPage, (corner + 0.5) / counts.xy, 0.0);
    vec3 bytes = floor(page.rgb * 255.0 + 0.5);
    vec4 uv = (bytes.xyxy + apron.xxyy + local.xyxy * (1.0 - 2.0 * apron.xxyy)) / counts.z;
    float edge = smoothstep(0.0, max(_GTPar4.x, 1.0), GapToEdge(local, side, int(bytes.b)));
    return TileSpot(uv.xy, uv.zw, page.a * edge * Saturate(_GTPar2.w + 1.0 - pixel));
}

// The texture's own filter keeps eight bits, in which a coast seen close up runs in steps: this one
// weighs the four texels in full precision. It costs four lookups, so only pixels pay for it.
float Smooth(sampler2D field, vec2 uv) {
    vec2 size = vec2(textureSize(field, 0));
    vec2 texel = uv * size - 0.5;
    vec2 corner = floor(texel);
    vec2 f = texel - corner;
    vec2 centre = (corner + 0.5) / size;
    vec2 step = 1.0 / size;
    float a = textureLod(field, centre, 0.0).r;
    float b = textureLod(field, centre + vec2(step.x, 0.0), 0.0).r;
    float c = textureLod(field, centre + vec2(0.0, step.y), 0.0).r;
    float d = textureLod(field, centre + step, 0.0).r;
    return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}

// Map units inland; negative at sea.
float InlandAt(vec2 world, TileSpot tile) {
    float coarse = textureLod(_GeoSdf, world / WorldSize, 0.0).r - 0.5;
#ifdef FRAGMENT
    float fine = Smooth(_GTCoast, tile.coast) - 0.5;
#else
    float fine = textureLod(_GTCoast, tile.coast, 0.0).r - 0.5;
#endif
    float trust = Saturate((0.49 - abs(fine)) / 0.09);
    return mix(coarse, fine * _GTPar4.y, _GTPar.x * tile.weight * trust) / FieldPerUnit;
}

// As the grid has it. `aside` is a step from the spot in map units, within the tile's apron.
vec4 ReliefAt(vec2 world, TileSpot tile, vec2 aside) {
    vec2 inAtlas = aside / max(_GTPar.w * _GTPar2.z, 1.0);
    vec4 coarse = textureLod(_GeoRelief, (world + aside) / GridSize, 0.0) * _GeoOn;
    return mix(coarse, textureLod(_GTRelief, tile.land + inAtlas, 0.0), _GTPar.y * tile.weight);
}

// As the sea's coldness goes, by latitude alone.
float PolarCold(vec2 world) {
    return Saturate((abs(world.y * 0.009 - 85.0) - 10.0) / 70.0);
}

vec4 ClimateAt(vec2 world, TileSpot tile) {
    vec4 coarse = textureLod(_GeoClim, world / GridSize, 0.0);
    vec4 guess = vec4(mix(0.15, 1.0, coarse.r), PolarCold(world) + 0.4 * coarse.g, 0.2, 0.4 - 0.4 * coarse.r);
    return mix(mix(guess, coarse, _GeoOn), textureLod(_GTZones, tile.land, 0.0), _GTPar.z * tile.weight);
}
