// The cloud over the map view: white where it is thin, and slate where it rains.
#pragma queue 3100
#pragma blend source_alpha one_minus_source_alpha
#pragma depth_write off

#include "Sky/dome.glsl"

uniform vec4 _WxM;  // x: the opacity

VARYING vec2 vUv;

#ifdef VERTEX

void main() {
    vUv = aUv0.xy;
    gl_Position = ObjectToClip(aPosition);
}

#else

void main() {
    vec2 world = _WxTexP.xy + vUv / _WxTexP.zw;
    float mottle = Mottle(vec3(world * 0.031, uTime.x * 0.03));
    mottle = 0.7 * mottle + 0.5 * Mottle(vec3(world.yx * 0.087 + world * 0.04, mottle));
    vec4 weather = textureLod(_WxTex, vUv, 0.0);
    float cover = Saturate(dot(weather.rgb, vec3(1.0, 0.55, 0.2)));
    vec2 inset = min(vUv, 1.0 - vUv);
    float opacity = smoothstep(0.15, 0.75, cover * (1.0 + 0.4 * mottle)) * (1.3 + weather.a);
    vec3 color = mix(vec3(1.0), vec3(0.36, 0.4, 0.48), weather.a) * (0.94 + 0.06 * mottle);
    fragColor = vec4(color * sqrt(Daylight()), _WxM.x * opacity * Saturate(min(inset.x, inset.y) * 12.0));
}

#endif
