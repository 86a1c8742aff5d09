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
    vec3 sky = SkyAbove(normalize(vec3(direction.xy, min(direction.z, 0.0) - 0.25)));
    float sunHeight = -_AtmoSky0.z + lift;
    float sunUp = smoothstep(-0.07, 0.02, sunHeight);
    vec3 sunColor = mix(vec3(1.0, 0.34, 0.26), vec3(1.0, 0.66, 0.36), smoothstep(-0.03, 0.1, sunHeight));
    sunColor = mix(sunColor, vec3(1.0, 0.99, 0.96), smoothstep(0.08, 0.42, sunHeight));

    bool byMoon = sunHeight < -0.1;
    vec3 toLight = byMoon ? _AtmoMoon0.xyz : _AtmoSky0.xyz;
    float toward = Saturate(dot(direction, toLight));
    float forward = pow(toward, 10.0);
    vec3 direct = sunColor * sunUp * (1.0 + 0.25 * forward) * mix(0.8 + 0.2 * toward, 1.0, Saturate(sunHeight * 4.0));
    direct += _AtmoHalo.rgb * (2.2 + 9.0 * forward) * smoothstep(-0.1, -0.16, sunHeight);

    vec3 shade = mix(sky, vec3(Luminance(sky)) * vec3(0.98, 0.98, 1.08), 0.55) * 0.98;
    vec3 lit = max(direct, shade * 1.25);
    // Under a closed sky nothing faces the sun.
    lit = mix(lit, Gloomy(mix(Daylight() * 0.95, shade * 1.3, 0.5) + 0.12 * direct), _WxGloom.x * 0.85);
    return CloudLight(toLight, lit, shade);
}

// On a cloud at that offset from the sky's centre.
vec3 Lightning(vec2 offset) {
    vec2 miss = (offset - _WxFl.xy) / max(_WxFl.z, 1.0);
    return _WxFlC.rgb * _WxFl.w * (0.1 + 1.0 / (1.0 + 2.5 * dot(miss, miss)));
}

// Low, middle and high cloud, and precipitation.
vec4 CoverAt(vec2 world) {
    return textureLod(_WxTex, (world - _WxTexP.xy) * _WxTexP.zw, 0.0);
}
