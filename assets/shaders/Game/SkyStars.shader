// The stars. Each is a quad whose four corners hold its direction among the fixed stars.
#pragma queue 2490
#pragma blend one one
#pragma depth_write off

#include "Sky/dome.glsl"

uniform mat4 _SkyRot;
uniform vec4 _SkyPar;   // y: the horizon's dip; z: the faintest magnitude; w: a star's pixels
uniform vec4 _SkyPar2;  // the clear share of the sky, seconds, and twilight's boost and wash

VARYING vec2 vCorner;
VARYING vec3 vLight;

#ifdef VERTEX

void main() {
    vec3 direction = mat3(_SkyRot) * aPosition;
    float height = -direction.z;
    // At dusk they come out first opposite the sun.
    float away = Saturate(0.5 - 0.5 * dot(direction, _AtmoSky0.xyz));
    float limit = _SkyPar.z + _SkyPar2.z * away - _SkyPar2.w * (1.0 - away);
    float margin = limit - aUv1.x;

    float flutter = sin(_SkyPar2.y * 7.0 + aUv1.y) * sin(_SkyPar2.y * 11.3 + 3.0 * aUv1.y);
    float twinkle = 1.0 + flutter * 0.35 / (1.0 + 5.0 * max(height, 0.0));
    float strength = Saturate(margin * 0.8) * (0.3 + 0.16 * margin) * twinkle;
    strength *= sqrt(_SkyPar2.x) * smoothstep(0.0, 0.07, height);
    vLight = aColor.rgb * mix(vec3(0.92, 0.97, 1.1), ThroughAir(height), 0.3) * strength;

    float pixels = _SkyPar.w * (1.7 + 0.06 * margin * margin) * step(0.004, strength);
    vCorner = aUv0.xy;
    gl_Position = SkyToClip(Dipped(direction, vec2(sin(_SkyPar.y), cos(_SkyPar.y))));
    gl_Position.xy += vCorner * pixels * 2.0 * uViewport.zw * gl_Position.w;
}

#else

void main() {
    float falloff = Saturate(1.0 - dot(vCorner, vCorner));
    fragColor = vec4(vLight * falloff * falloff * falloff * 1.3, 1.0);
}

#endif
