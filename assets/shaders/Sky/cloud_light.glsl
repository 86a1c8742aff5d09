// How clouds are lit. Directions are as above a level horizon.
#include "Sky/dome.glsl"

uniform vec4 _WxFl;  // lightning: where from the sky's centre, its radius and its strength
uniform vec4 _WxFlC;

struct CloudLight {
    vec3 toLight;
    vec3 lit;    // a side that faces the sun or the moon
    vec3 shade;  // one that only the sky lights
};

// `lift` is how much longer than the sea the cloud sees the sun, as the sine of an angle.
CloudLight LightOnCloud(vec3 direction, float lift) {
    float sunHeight = -_AtmoSky0.z + lift;
    float day = smoothstep(0.08, 0.4, sunHeight);
    vec3 sunColor = mix(vec3(0.85, 0.27, 0.13), vec3(0.85, 0.5, 0.16), smoothstep(-0.01, 0.15, sunHeight));
    sunColor = mix(sunColor, vec3(0.56, 0.5, 0.39), day) * smoothstep(-0.09, 0.02, sunHeight);

    bool byMoon = sunHeight < -0.1;
    vec3 toLight = byMoon ? _AtmoMoon0.xyz : _AtmoSky0.xyz;
    float toward = Saturate(dot(direction, toLight));
    float forward = pow(toward, 14.0);
    vec3 direct = sunColor * mix(0.68 + 0.25 * toward, 1.0, day) + sunColor.rrg * vec3(0.2, 0.22, 0.3) * forward;
    // Starlight alone still gives them a shape.
    direct += (0.13 + _NightTr.y * (0.9 + 2.5 * forward)) * vec3(0.26, 0.3, 0.35) * smoothstep(-0.1, -0.16, sunHeight);

    vec3 sky = SkyAbove(normalize(vec3(direction.xy, min(direction.z, 0.0) - 0.35)));
    vec3 shade = mix(sky, Luminance(sky) * vec3(0.98, 1.0, 1.1), 0.5) * mix(0.85, 1.15, day);
    // Under a closed sky nothing faces the sun.
    vec3 lit = mix(shade * mix(1.05, 0.85, day) + direct, shade * 1.45 + 0.1 * Gloomy(direct), _WxGloom.x * 0.9);
    return CloudLight(toLight, lit, shade);
}

// On a cloud at that offset from the sky's centre.
vec3 Lightning(vec2 offset) {
    vec2 miss = (offset - _WxFl.xy) / max(_WxFl.z, 1.0);
    return _WxFlC.rgb * _WxFl.w * (0.14 + 1.5 / (1.0 + 3.0 * dot(miss, miss)));
}

// Low, middle and high cloud, and precipitation.
vec4 CoverAt(vec2 world) {
    return textureLod(_WxTex, (world - _WxTexP.xy) * _WxTexP.zw, 0.0);
}
