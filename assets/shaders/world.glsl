// What every shader of the open world shares: the earth's curve, the daylight, the sky's colour,
// the haze and the fog of war. Before anything sets their globals it is a clear noon.
//
//     vec3 fromEye = ObjectToEye(aPosition);
//     vVeil = Veil(fromEye);                       // per vertex: it is not cheap
//     gl_Position = EyeToClip(Bend(fromEye));
//     ...
//     fragColor.rgb = Veiled(paint * SunShade(normal, vShadow) * Daylight(), vVeil);
//
// Positions are relative to the eye and NOT yet bent, and directions have z down.
//
// A scene that never has them may switch the fog of war, the cloud shadows and the haze off with
// the keywords NO_FOG_OF_WAR, NO_CLOUD_SHADOW and NO_HAZE, set among the globals, in the shaders
// that list them. The software renderer does the work of every branch for every vertex, so a
// uniform that turns them off saves nothing. The battle's camera sets them as its uniforms stand.

const float SeaLevelZ = 10.0;
const vec2 WorldSize = vec2(40000.0, 18890.0);
const vec3 SkyUp = vec3(0.0, 0.0, -1.0);

float Saturate(float value) {
    return clamp(value, 0.0, 1.0);
}

float Luminance(vec3 color) {
    return dot(color, vec3(0.2126, 0.7152, 0.0722));
}

// ---- The curve ----

uniform float _Curve;   // 1 / (2 * the earth's radius), or 0 for a flat world
uniform vec4 _CurveHz;  // eye height, haze at the horizon, where far haze starts and is complete

vec3 Bend(vec3 fromEye) {
    return vec3(fromEye.xy, fromEye.z + _Curve * dot(fromEye.xy, fromEye.xy));
}

// ---- Daylight ----

uniform vec4 _GeoDay;  // the light's colour; alpha 1 while day and night run
uniform vec4 _BatDay;  // the same for a battle
uniform vec4 _GeoSun;  // towards the light with z UP, and the ambient light
uniform vec4 _GeoPar;  // x: the direct light
uniform vec4 _WxGloom;  // how closed the sky is, how heavy with rain, and how thick the air

vec3 Daylight() {
    vec3 light = mix(mix(vec3(1.0), _GeoDay.rgb, _GeoDay.a), _BatDay.rgb, _BatDay.a);
    // A true night is too dark to play in: it keeps a little blue light.
    light += vec3(0.17, 0.22, 0.32) * Saturate(1.0 - 1.5 * light.g);
    return light * (1.0 - 0.25 * _WxGloom.y);
}

// Towards the sun, or the moon at night.
vec3 LightDirection() {
    return _GeoSun.w > 0.0 ? _GeoSun.xyz * vec3(1.0, 1.0, -1.0) : vec3(0.579, -0.579, -0.574);
}

// Ambient and direct strength.
vec2 LightStrengths() {
    return _GeoSun.w > 0.0 ? vec2(_GeoSun.w, _GeoPar.x) : vec2(0.45, 0.75);
}

// How brightly a matt surface is lit. `sunlit` is 1, or what CloudShadow gives.
float SunShade(vec3 normal, float sunlit) {
    vec2 light = LightStrengths();
    return light.x + light.y * sunlit * max(dot(normal, LightDirection()), 0.0);
}

// ---- The sky ----

uniform vec4 _AtmoH;      // the horizon's colour; alpha 1 while the atmosphere is on
uniform vec4 _AtmoA;      // the same opposite the sun
uniform vec4 _AtmoZ;      // the zenith over the horizon, and the width of the horizon's band
uniform vec4 _AtmoPar;    // sine and cosine of the horizon's dip, the gradient's exponent
uniform vec4 _AtmoSky0;   // towards the sun
uniform vec4 _AtmoMoon0;  // towards the moon
uniform vec4 _AtmoGlow;   // round the sun
uniform vec4 _AtmoHalo;   // round the moon
uniform vec4 _AtmoAz;     // how far twilight has sides, and the strength of the warm and the cold one
uniform vec4 _NightTr;    // y: how bright and high the moon is
uniform vec4 _GeoSky;     // the sky's plain colour

// On the small globe the horizon lies well below eye level. This lifts a direction of the scene
// so that the horizon is level again, as SkyAbove wants it.
vec3 AboveHorizon(vec3 direction) {
    vec2 dip = _AtmoPar.y > 0.0 ? _AtmoPar.xy : vec2(0.0, 1.0);
    float level = max(length(direction.xy), 1e-4);
    return vec3(direction.xy * (dip.y + direction.z * dip.x / level),
                direction.z * dip.y - level * dip.x);
}

// A colour of the sky as bad weather leaves it.
vec3 Gloomy(vec3 color) {
    vec3 leaden = Luminance(color) * vec3(0.93, 1.0, 1.08);
    return mix(color, leaden, 0.8 * _WxGloom.x) * (1.0 - 0.36 * _WxGloom.y);
}

// The sky under a low sun: gold and red on its side, a rosy belt over the earth's shadow opposite,
// and blue overhead. `toward` is 1 on the sun's bearing and 0 against it.
vec3 Twilight(float height, float toward) {
    float risen = smoothstep(-0.13, 0.16, -_AtmoSky0.z);
    vec3 zenith = mix(vec3(0.07, 0.16, 0.36), vec3(0.27, 0.44, 0.74), risen);
    vec3 gold = mix(vec3(1.0, 0.72, 0.44), vec3(1.0, 0.86, 0.62), risen);
    vec3 ember = mix(vec3(1.1, 0.32, 0.1), vec3(1.05, 0.66, 0.32), risen);
    vec3 belt = mix(vec3(0.36, 0.27, 0.42), vec3(0.92, 0.72, 0.68), risen);
    vec3 shadow = mix(vec3(0.1, 0.14, 0.3), vec3(0.66, 0.6, 0.68), risen) * (1.9 - _AtmoAz.z);

    float warm = toward * toward;
    warm *= Saturate(warm * _AtmoAz.y + 0.2);
    float above = height / (_AtmoMoon0.w * (0.55 + 0.3 * warm) + 0.01);
    vec3 low = mix(mix(shadow, ember, warm), mix(belt, gold, warm), above / (above + 0.32));
    return mix(zenith, low, 1.0 / (1.0 + above * above));
}

// The sky in a direction of unit length, without the sun, moon and stars themselves.
vec3 SkyAbove(vec3 direction) {
    float height = Saturate(-direction.z);
    float rise = sqrt(height);
    float band = _AtmoZ.w / (_AtmoZ.w + height);
    float toward = Saturate(0.5 + 0.5 * dot(direction.xy, _AtmoSky0.xy));
    vec3 sky = mix(_AtmoA.rgb, _AtmoH.rgb, toward * toward) * mix(vec3(1.0), _AtmoZ.rgb, rise);
    sky *= 1.0 + vec3(0.22, 0.14, 0.1) * band;
    // Airglow, and the moonlight in the air.
    float night = Saturate(1.0 - 3.0 * _AtmoH.g);
    sky += (vec3(0.032, 0.058, 0.11) + _NightTr.y * vec3(0.035, 0.075, 0.13)) * (0.8 + 1.4 * band) * night;
    sky = mix(sky, Twilight(height, toward), _AtmoAz.x);

    float sun = Saturate(dot(direction, _AtmoSky0.xyz));
    float moon = Saturate(dot(direction, _AtmoMoon0.xyz));
    sky += _AtmoGlow.rgb * vec3(0.8, 0.62, 0.8) * sun / (1.0 + 36.0 * (1.0 - sun));
    sky += (_AtmoHalo.rgb * 3.0 + night * _NightTr.y * vec3(0.2, 0.24, 0.3)) * moon / (1.0 + 90.0 * (1.0 - moon));

    vec3 plain = _GeoSky.b > 0.0 ? _GeoSky.rgb : vec3(0.62, 0.76, 0.9);
    return Gloomy(mix(plain * mix(vec3(1.0), vec3(0.42, 0.63, 0.93), rise), sky, _AtmoH.a));
}

// ---- Cloud shadows ----

uniform sampler2D _WxTex;  // low, middle and high cloud, and rain
uniform vec4 _WxTexP;      // its south-west corner and the reciprocals of its size
uniform vec4 _WxSh;        // on, strength, floor
uniform vec4 _WxShW;       // the weight of each layer, and how far the clouds have faded in
uniform vec4 _WxShH;       // each layer's height, and how far at most a shadow falls from its cloud
uniform vec4 _WxShR;       // how far each layer is seen, and the share of that where it starts to fade
uniform vec4 _WxDr;        // how far the low and the middle clouds have drifted
uniform vec4 _WxDr2;       // xy: how far the high clouds have drifted
uniform vec4 _WxNs;        // the size of each layer's banks of cloud
uniform vec4 _WxCap;       // how thickly cloud caps high ground, how cover and rain lower it, its edge

// One layer's shadow on a point of the map, 0 to 1.
float LayerShadow(vec2 world, float cover, vec2 drift, float banks) {
    vec2 drifted = (world - drift) * (6.2831853 / (6.4 * max(banks, 1.0)));
    vec2 waves = sin(drifted + 1.7 * sin(drifted.yx * 0.6 + vec2(1.0, 4.0)));
    return smoothstep(-0.3, 0.3, cover * 1.6 - 0.8 + 0.5 * waves.x * waves.y);
}

// The share of direct light that reaches a point of the map. Each layer's shadow falls away from
// the sun by as much as the layer is high, and fades where its clouds are no longer drawn.
float CloudShadow(vec2 world) {
#ifdef NO_CLOUD_SHADOW
    return 1.0;
#else
    if (_WxSh.x <= 0.0) return 1.0;
    vec2 away = _GeoSun.xy / max(_GeoSun.z, 0.05);
    float reach = length(away);
    away *= min(reach, _WxShH.w / max(_WxShH.x, 0.01)) / max(reach, 0.0001);
    float far = length(world - uEye.xy);
    vec2 drifts[3] = vec2[3](_WxDr.xy, _WxDr.zw, _WxDr2.xy);
    float shadow = 0.0;
    for (int layer = 0; layer < 3; ++layer) {
        vec2 under = world + away * min(_WxShH[layer], _WxShH.x);
        float cover = textureLod(_WxTex, (under - _WxTexP.xy) * _WxTexP.zw, 0.0)[layer];
        float seen = 1.0 - smoothstep(_WxShR.w * _WxShR[layer], _WxShR[layer], far);
        float falls = LayerShadow(under, cover, drifts[layer], _WxNs[layer]) * _WxShW[layer] * seen;
        shadow = max(shadow, falls);
    }
    return max(1.0 - _WxSh.x * _WxSh.y * _WxShW.w * shadow, _WxSh.z);
#endif
}

// How much of ground at this height above the sea is lost in low cloud, 0 to 1.
float CloudCap(vec2 world, float height) {
    if (_WxCap.x <= 0.0) return 0.0;
    vec4 weather = textureLod(_WxTex, (world - _WxTexP.xy) * _WxTexP.zw, 0.0);
    float base = _WxShH.x * max(1.0 - 0.3 * _WxCap.y * weather.r - 0.1 * _WxCap.z * weather.a, 0.2);
    return _WxCap.x * weather.r * smoothstep(base * (1.0 - _WxCap.w), base, height);
}

// ---- Haze, and the fog of war ----

uniform float _SeaFog;  // 1 where the view has haze
uniform vec4 _AtmoLit;  // xy: how much near and far haze the light brings out
uniform float _FogOn;
uniform sampler2D _FogTex;  // opaque where the player has not been
uniform vec4 _GeoFog;       // x: the unexplored land lies under a blanket of fog
uniform float _GeoWorld;    // 1 while the camera that draws looks at the open world

uniform vec4 _HarborHaze;  // while the docked harbour draws: where its haze starts and is whole, on, its most

// 0 for clear air, 1 where nothing shows through.
float HazeAmount(vec3 fromEye) {
#ifdef NO_HAZE
    return 0.0;
#endif
    float range = length(fromEye.xy);
    // The harbour's land reaches far inland, and its haze with it.
    if (_HarborHaze.z > 0.0) return _SeaFog * smoothstep(_HarborHaze.x, _HarborHaze.y, range) * _HarborHaze.w;
    bool curved = _Curve > 0.0;
    float toHorizon = Saturate(range * (curved ? sqrt(_Curve / _CurveHz.x) : 1.0 / 900.0));
    vec3 haze = curved ? _CurveHz.yzw : vec3(0.6, 310.0, 1800.0);
    vec2 lit = _AtmoLit.y > 0.0 ? _AtmoLit.xy : vec2(1.0);
    // The haze lies low, so high ground stands out of it.
    float height = max(SeaLevelZ - uEye.z - fromEye.z, 0.0);
    float near = haze.x * mix(0.5, 1.0, lit.x) * smoothstep(0.1, 1.0, toHorizon) / (1.0 + 0.08 * height);
    float far = smoothstep(haze.y * 0.3, haze.z, range);
    return _SeaFog * (1.0 - (1.0 - near) * (1.0 - far));
}

vec3 HazeColor(vec3 fromEye) {
    return SkyAbove(vec3(fromEye.xy * inversesqrt(dot(fromEye.xy, fromEye.xy) + 1e-6), 0.0));
}

// 1 where the player has never been.
float Unexplored(vec2 world) {
    return _FogOn * textureLod(_FogTex, world / WorldSize, 0.0).a;
}

// All that lies between the eye and a point: its colour, premultiplied, and its opacity.
vec4 Veil(vec3 fromEye) {
    // The fog of war lies only where there is haze.
#ifdef NO_HAZE
    return vec4(0.0);
#endif
    vec3 haze = HazeColor(fromEye);
#ifdef NO_FOG_OF_WAR
    return vec4(haze, 1.0) * HazeAmount(fromEye);
#else
    vec3 cloud = mix(haze, vec3(0.66, 0.69, 0.73) * Daylight(), 0.35);
    float blanket = _SeaFog * _GeoFog.x * _GeoWorld;
    float fog = blanket * smoothstep(0.3, 0.95, Unexplored(EyeToWorld(fromEye).xy));
    return mix(vec4(cloud, 1.0) * fog, vec4(haze, 1.0), HazeAmount(fromEye));
#endif
}

vec3 Veiled(vec3 color, vec4 veil) {
    return color * (1.0 - veil.a) + veil.rgb;
}
