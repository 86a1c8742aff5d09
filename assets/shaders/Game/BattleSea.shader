// The open sea of a battle's film: a plane at sea level, rippled by the battle's wind, which
// mirrors the sky and fades into the haze. It takes the battle's daylight.
#pragma default _Wind 0 1 0.5 0

#include "world.glsl"

uniform vec4 _Wind;  // where the wind blows to, its strength 0..1

VARYING vec3 vFromEye;
VARYING vec2 vWorld;

#ifdef VERTEX
void main() {
    vFromEye = ObjectToEye(aPosition);
    vWorld = EyeToWorld(vFromEye).xy;
    gl_Position = EyeToClip(Bend(vFromEye));
}
#else
// The slope of a few long swells and short ripples, along and across the wind.
vec2 Slope(vec2 world, float seconds) {
    vec2 along = normalize(_Wind.xy + vec2(1e-4));
    vec2 across = vec2(-along.y, along.x);
    float rough = 0.25 + 0.75 * _Wind.z;
    vec2 slope = vec2(0.0);
    const int Waves = 5;
    for (int i = 0; i < Waves; ++i) {
        float k = 0.04 * pow(1.9, float(i));
        vec2 direction = normalize(along + across * (1.3 * sin(2.4 * float(i) + 0.5)));
        float phase = dot(world, direction) * k - seconds * sqrt(9.8 * k) + 1.7 * float(i);
        slope += direction * cos(phase) * 0.11 * rough / (1.0 + 0.6 * float(i));
    }
    return slope;
}

void main() {
    vec2 slope = Slope(vWorld, uTime.x);
    vec3 normal = normalize(vec3(slope, -1.0));
    vec3 view = normalize(vFromEye);
    vec3 mirrored = reflect(view, normal);
    mirrored.z = min(mirrored.z, -0.02);

    vec3 light = Daylight();
    vec3 deep = vec3(0.030, 0.115, 0.190) * light;
    float facing = Saturate(dot(-view, -normal));
    float fresnel = 0.02 + 0.98 * pow(1.0 - facing, 5.0);
    vec3 color = mix(deep, SkyAbove(mirrored), clamp(fresnel, 0.0, 0.85));

    vec3 sun = LightDirection();
    float glint = pow(Saturate(dot(mirrored, sun)), 220.0) * LightStrengths().y;
    color += glint * light * 1.6;

    float haze = HazeAmount(vFromEye);
    fragColor = vec4(mix(color, HazeColor(vFromEye), haze), 1.0);
}
#endif
