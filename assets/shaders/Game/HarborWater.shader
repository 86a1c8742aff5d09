// The water of the docked harbour. Its grid is moved by the harbour's waves, which the game also
// works out for the moored ships, so that they ride on what is drawn: four waves of the swell and
// the wind sea while `_HarborWind.w` is 2, two simple wind waves while it is 1 (with the keyword
// WIND_WAVES, so that each vertex works out only one kind), and none at 0. The first texture
// coordinate says how much of them survives at a vertex: none on land or along the quay's wall. It
// mirrors the sky, glints with the lamps by night (NIGHT), foams along the quay and the piers, and
// fades into the haze.
#pragma default _WaterDeep 0.05 0.19 0.23 1
#pragma keywords NIGHT WIND_WAVES

#include "world.glsl"

uniform vec4 _HarborWind;      // where the wind blows to in the harbour, its strength, the waves' kind
uniform vec4 _HarborWaveD[4];  // direction, wave number, phase
uniform vec4 _HarborWaveA[4];  // amplitude, second harmonic, angular frequency
uniform vec4 _HarborQuay;      // half the quay's length, the main pier's half width and length
uniform vec4 _HarborQuay2;     // the side piers' x, half width and length, and whether they stand
uniform vec4 _HarborLamp[6];   // lamps at the water, in the world, w 1 where there is one
uniform vec4 _HarborWx;        // the night, the wind, and how far one sees near and far
uniform vec4 _HarborWx2;       // rain, storm and cloud, 0..1
uniform vec4 _WaterDeep;

VARYING vec3 vFromEye;
VARYING vec3 vNormal;
VARYING vec3 vSky;
VARYING vec4 vHaze;   // its colour and amount
VARYING vec4 vLocal;  // the harbour's x and y, the damping, the height of the wave

#ifdef VERTEX

// The height of the waves at a point of the harbour, and its slope in xy.
vec3 Waves(vec2 p) {
    vec3 sum = vec3(0.0);
#ifndef WIND_WAVES
    if (_HarborWind.w > 1.5) {
        for (int i = 0; i < 4; ++i) {
            vec4 d = _HarborWaveD[i];
            vec4 a = _HarborWaveA[i];
            float theta = d.z * dot(p, d.xy) - d.w;
            float s = sin(theta);
            sum.x += a.x * (s + a.y * (s * s - 0.5));
            sum.yz += d.xy * (d.z * a.x * cos(theta) * (1.0 + 2.0 * a.y * s));
        }
    }
#else
    if (_HarborWind.w > 0.5) {
        vec2 wd = normalize(_HarborWind.xy + vec2(1e-5));
        float sea = smoothstep(0.0, 1.0, Saturate(_HarborWind.z / 0.8));
        float a0 = 0.14 * sea + 0.04;
        float sharp = 0.35 * sea + 0.25;
        for (int i = 0; i < 2; ++i) {
            vec2 turn = i == 0 ? vec2(1.0, 0.0) : vec2(0.883, 0.469);
            vec2 di = vec2(wd.x * turn.x - wd.y * turn.y, wd.y * turn.x + wd.x * turn.y);
            float len = i == 0 ? 6.0 : 4.2;
            float k = 6.2832 / len;
            float theta = dot(p, di) * k - (i == 0 ? 2.24 : 2.68) * uTime.x + 1.7 * float(i);
            float a = a0 * len * 0.15915 * (i == 0 ? 1.0 : 0.8);
            float s = sin(theta);
            sum.x += a * (s + sharp * (s * s - 0.5));
            sum.yz += di * (k * a * cos(theta) * (1.0 + 2.0 * sharp * s));
        }
    }
#endif
    return sum;
}

void main() {
    float damp = aUv0.x;
    vec3 wave = Waves(aPosition.xy) * damp;
    vec3 position = aPosition - vec3(0.0, 0.0, wave.x);
    vFromEye = ObjectToEye(position);
    vNormal = NormalToWorld(normalize(vec3(wave.yz, -1.0)));
    vLocal = vec4(aPosition.xy, damp, wave.x);
    vec3 view = normalize(vFromEye);
    vSky = SkyAbove(vec3(view.xy, min(-view.z, -0.02)));
    vHaze = vec4(HazeColor(vFromEye), HazeAmount(vFromEye));
    gl_Position = EyeToClip(vFromEye);
}

#else

// Small ripples that the wind raises, on top of the waves.
vec2 Ripples(vec2 p, float seconds) {
    vec2 along = normalize(_HarborWind.xy + vec2(1e-4));
    vec2 across = vec2(-along.y, along.x);
    float rough = 0.15 + 0.5 * _HarborWind.z;
    float a = dot(p, normalize(along + 0.4 * across)) * 1.3 - seconds * 2.1;
    float b = dot(p, normalize(along - 0.7 * across)) * 2.3 - seconds * 2.9;
    return rough * (0.08 * normalize(along + 0.4 * across) * cos(a) +
                    0.05 * normalize(along - 0.7 * across) * cos(b + 0.8 * sin(a)));
}

// Foam where the water meets the quay's wall and the piers.
float Foam(vec2 p) {
    float quay = step(abs(p.x), _HarborQuay.x) * (1.0 - smoothstep(-2.5, -0.3, -p.y));
    float pier = step(-p.y, _HarborQuay.z) * (1.0 - smoothstep(0.0, 1.2, abs(abs(p.x) - _HarborQuay.y)));
    float side = abs(abs(p.x) - _HarborQuay2.x);
    float sides = _HarborQuay2.w * step(-p.y, _HarborQuay2.z) *
                  (1.0 - smoothstep(0.0, 1.2, abs(side - _HarborQuay2.y)));
    return max(quay, max(pier, sides));
}

void main() {
    vec3 normal = normalize(vNormal + vec3(Ripples(vLocal.xy, uTime.x) * (0.3 + 0.7 * vLocal.z), 0.0));
    vec3 view = normalize(vFromEye);
    vec3 mirrored = reflect(view, normal);

    vec3 light = Daylight();
    vec3 deep = _WaterDeep.rgb * light + 0.1 * vSky;
    float facing = Saturate(-dot(view, normal));
    float rim = 1.0 - facing;
    float fresnel = 0.02 + 0.98 * rim * rim * rim * rim * rim;
    vec3 color = mix(deep, vSky, min(fresnel, 0.8));
    color += vec3(0.05, 0.06, 0.05) * light * Saturate(vLocal.w * 2.0);

    float sun = Saturate(dot(mirrored, LightDirection()));
    sun *= sun;
    sun *= sun;
    sun *= sun;
    sun *= sun;
    sun *= sun;
    // Sheltered water glitters less than the open sea, in a narrower path.
    color += sun * sun * sun * sun * LightStrengths().y * 0.8 * light * (1.0 - 0.7 * _HarborWx2.z);
    color *= 1.0 - 0.2 * _HarborWx2.x;

    float foam = Foam(vLocal.xy) * (0.35 + 0.65 * _HarborWx.y) * (1.0 + _HarborWx2.y);
    color = mix(color, vec3(0.82, 0.86, 0.86) * light, 0.45 * foam);

    // Lamps at the water leave a warm streak towards the eye.
#ifdef NIGHT
    {
        vec3 world = EyeToWorld(vFromEye);
        vec3 glow = vec3(0.0);
        for (int i = 0; i < 6; ++i) {
            vec4 lamp = _HarborLamp[i];
            vec2 off = world.xy - lamp.xy;
            float near = lamp.w / (1.0 + 0.02 * dot(off, off));
            glow += vec3(1.0, 0.62, 0.28) * near;
        }
        color += glow * _HarborWx.x * (0.25 + 0.75 * fresnel);
    }
#endif

    fragColor = vec4(mix(color, vHaze.rgb, vHaze.a), 1.0);
}

#endif
