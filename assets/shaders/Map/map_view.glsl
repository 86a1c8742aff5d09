// The world from straight above, with the fog of war over it as a bank of cloud.
#include "Map/water.glsl"

// The map is for finding the way, so night never quite puts it out.
const vec3 LeastLight = vec3(0.36, 0.42, 0.55);
const float CloudTiles = 50.0;  // round the world

VARYING vec3 vFromEye;

#ifdef VERTEX

void main() {
    vFromEye = ObjectToEye(aPosition);
    vec2 world = EyeToWorld(vFromEye).xy;
    PlaceRipples(SeaFromAnchor(vFromEye), 1.0 / uProjection[1][1]);
    vBody = BodyColor(world, max(-CoastDistance(world, 0.1), 0.0));
    gl_Position = EyeToClip(vFromEye);
}

#else

vec3 UnderFog(vec3 color, vec2 world) {
    vec2 uv = world * (CloudTiles / WorldSize.x) + vec2(fract(uTime.x * 0.001), 0.0);
    vec4 billow = textureLod(_SeaDetailNorm, uv.yx, 2.0) * 2.0 - 1.0;
    billow *= _SeaDetailK.x;
    float depth = Unexplored(world);
    float cover = smoothstep(0.25, 0.8, depth + 0.3 * billow.a * Saturate(depth * 4.0) * (1.0 - depth * depth));
    vec3 cloud = vec3(0.62, 0.645, 0.68) + 0.07 * billow.a + 0.035 * (billow.y - billow.x);
    return mix(color * (1.0 - 0.25 * Saturate(depth * 2.0)), cloud, cover);
}

void main() {
    vec2 world = EyeToWorld(vFromEye).xy;
    Water water = WaterHere();
    vec3 color = vBody * 1.12 + 0.025;
    float foam = 0.8 * Whitecaps(water);

#ifdef SHORE
    float pixel = 2.0 * uViewport.w / uProjection[1][1];
    float inland = CoastDistance(world, pixel);
    color = Shallows(color, max(-inland, 0.0), vec3(1.0));
    foam = max(foam, Surf(water, max(-inland, 0.0)));
#endif

    float lit = -dot(water.slope, ToWindFrame(LightDirection().xy));
    color += vec3(0.12, 0.2, 0.22) * (lit + 0.1 * water.height);
    color = mix(color, FoamColor, 0.85 * Foam(foam, water.lace));

#ifdef SHORE
    color = mix(color, LandColor(world, inland, pixel), Ashore(water, inland, pixel));
#endif

    fragColor = vec4(SeaDebugView(UnderFog(color, world) * max(Daylight(), LeastLight)), 1.0);
}

#endif
