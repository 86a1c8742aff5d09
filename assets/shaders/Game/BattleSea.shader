// The open sea of a battle's film: a plane at sea level, rippled by the battle's wind, which
// mirrors the sky and fades into the haze. It takes the battle's daylight. The sky and the haze are
// found for each vertex, which the curved sea's grid has in plenty near the eye; only the ripples
// and the sun's glint are found for each pixel. It is drawn after the ships and before the sky, so
// that the software renderer skips the pixels that the ships hide, and the sky those of the sea.
#pragma keywords NO_HAZE
#pragma queue 2450
#pragma default _Wind 0 1 0.5 0

#include "world.glsl"

uniform vec4 _Wind;  // where the wind blows to, its strength 0..1

VARYING vec3 vFromEye;
VARYING vec2 vWorld;
VARYING vec3 vSky;
VARYING vec4 vHaze;  // its colour and amount

#ifdef VERTEX
void main() {
    vFromEye = ObjectToEye(aPosition);
    vWorld = EyeToWorld(vFromEye).xy;
    vec3 view = normalize(vFromEye);
    vSky = SkyAbove(vec3(view.xy, min(-view.z, -0.02)));
    vHaze = vec4(HazeColor(vFromEye), HazeAmount(vFromEye));
    gl_Position = EyeToClip(Bend(vFromEye));
}
#else
// The slope of a long swell and a shorter chop, across each other.
vec2 Slope(vec2 world, float seconds) {
    vec2 along = normalize(_Wind.xy + vec2(1e-4));
    vec2 across = vec2(-along.y, along.x);
    float rough = 0.25 + 0.75 * _Wind.z;
    vec2 swell = normalize(along + 0.35 * across);
    vec2 chop = normalize(along - 0.8 * across);
    vec2 cross = normalize(across + 0.3 * along);
    float a = dot(world, swell) * 0.05 - seconds * 0.7;
    float b = dot(world, chop) * 0.17 - seconds * 1.29;
    float c = dot(world, cross) * 0.41 - seconds * 2.0;
    return rough * (swell * 0.10 * cos(a) + chop * 0.07 * cos(b + 0.6 * sin(a)) +
                    cross * 0.05 * cos(c + 1.3 * sin(b)));
}

void main() {
    vec3 normal = normalize(vec3(Slope(vWorld, uTime.x), -1.0));
    vec3 view = normalize(vFromEye);
    vec3 mirrored = reflect(view, normal);

    vec3 light = Daylight();
    vec3 deep = vec3(0.045, 0.17, 0.28) * light + 0.12 * vSky;
    float facing = Saturate(-dot(view, normal));
    float rim = 1.0 - facing;
    float fresnel = 0.02 + 0.98 * rim * rim * rim * rim * rim;
    vec3 color = mix(deep, vSky, min(fresnel, 0.85));

    float sun = Saturate(dot(mirrored, LightDirection()));
    sun *= sun;
    sun *= sun;
    sun *= sun;
    sun *= sun;
    sun *= sun;
    color += sun * sun * sun * LightStrengths().y * 1.6 * light;

    fragColor = vec4(mix(color, vHaze.rgb, vHaze.a), 1.0);
}
#endif
