// The sea from the deck. Whatever changes slowly across the picture is worked out per vertex.
#include "Map/mirror.glsl"
#include "Map/water.glsl"

const vec3 Starlight = vec3(0.06, 0.085, 0.15);  // the least sky that the water mirrors

uniform float _SeaShoal;
uniform float _WaterA;   // the opacity of water over a hull
uniform vec4 _WaterFar;  // the distances between which it turns opaque
uniform float _SeaFar;   // 1: no water is drawn beyond the horizon
uniform vec4 _WFres;     // on, reflectance straight down, balance, cap

// Each light's direction; its colour in the glitter, with alpha 1 when it is up.
uniform vec4 _SeaSunD;
uniform vec4 _SeaSunC;
uniform vec4 _SeaMoonD;
uniform vec4 _SeaMoonC;
// Its strength (w), and the colour with which it shines through a crest.
uniform vec4 _SeaLV2;
uniform vec4 _SeaLV2S;
uniform vec4 _SeaLV2SS;
uniform vec4 _SeaLV2M;
uniform vec4 _SeaLV2MS;
uniform vec4 _NightPar;  // y: how much brighter the night sky is mirrored
uniform vec4 _WxFl;      // w: lightning
uniform vec4 _WxFlC;
uniform vec4 _ShoreShipA[4];  // xy: where a ship is
uniform vec4 _ShoreShipB[4];  // x: the strength of her wake; z: its reach

VARYING vec3 vFromEye;
VARYING vec3 vView;  // from the eye, in the wind's frame, as if the earth were flat here
VARYING vec4 vVeil;
VARYING vec3 vSkyLow;
VARYING vec3 vSkyHigh;
VARYING vec3 vGlitter;
VARYING vec4 vLight;  // xy: the slope that mirrors the light; zw: the slope that it falls on best
VARYING vec3 vThrough;
VARYING float vWash;  // from ships that pass close inshore
VARYING vec3 vFoamLight;

#ifdef VERTEX

vec2 Heading(vec3 view) {
    return view.xy * inversesqrt(dot(view.xy, view.xy) + 1e-6);
}

void LightWater(vec3 view, float sunlit) {
    bool byMoon = Luminance(_SeaMoonC.rgb) > Luminance(_SeaSunC.rgb);
    vec3 toLight = byMoon ? _SeaMoonD.xyz : _SeaSunD.xyz;
    vec3 halfway = toLight - view;
    // A low light's path would be a thread, so its width is held.
    vec2 ahead = Heading(view);
    vec2 along = ahead * dot(halfway.xy, ahead);
    vLight.xy = ToWindFrame(along / min(halfway.z, -0.12) + (halfway.xy - along) / min(halfway.z, -0.75));
    vLight.zw = -ToWindFrame(LightDirection().xy) * max(LightStrengths().y * sunlit, 0.5);
    // Water mirrors a low light far better than a high one.
    float grazing = Saturate(0.5 + 0.5 * dot(toLight, view));
    vGlitter = (byMoon ? _SeaMoonC.rgb : _SeaSunC.rgb) * sunlit * sunlit * (0.75 + 1.0 * grazing * grazing);

    vec3 scattered = _SeaLV2SS.rgb * _SeaLV2S.w + _SeaLV2MS.rgb * _SeaLV2M.w;
    float backlit = 0.45 + 0.55 * Saturate(dot(toLight.xy, view.xy));
    vThrough = _SeaLV2.z * scattered * backlit * sunlit * 0.55 + vec3(0.02, 0.09, 0.08) * SeaLight();
}

void MirrorSky(vec3 view, vec3 flash) {
    vec2 ahead = Heading(view);
    float gain = 1.0 + 0.6 * _NightPar.y;
    vSkyLow = max(SkyAbove(vec3(ahead * 0.998, -0.06)) * gain, Starlight * 1.3) + flash;
    vSkyHigh = max(SkyAbove(vec3(ahead * 0.8, -0.6)) * gain, Starlight * 2.2) + flash;
}

float Wash(vec2 world) {
    float wash = 0.0;
    for (int i = 0; i < 4; ++i) {
        wash += _ShoreShipB[i].x * Saturate(1.0 - distance(world, _ShoreShipA[i].xy) / (_ShoreShipB[i].z + 1e-3));
    }
    return wash;
}

// The earth hides the water beyond the horizon, so it is gathered onto the horizon's ring, where
// its triangles have no area left to fill.
vec3 ClipFar(vec3 fromEye) {
    if (_SeaFar < 0.5 || _Curve <= 0.0) return fromEye;
    float horizon = 1.05 * sqrt(max(_CurveHz.x, 1.0) / _Curve);
    float range = length(fromEye.xy);
    return range > horizon ? vec3(fromEye.xy * (horizon / range), fromEye.z) : fromEye;
}

void main() {
    vec3 fromEye = ClipFar(ObjectToEye(aPosition));
    vec2 world = EyeToWorld(fromEye).xy;
    float range = length(fromEye.xy);
    float offshore = max(-CoastDistance(world, 0.1), 0.0);

    PlaceRipples(SeaFromAnchor(fromEye), range);
    float afloat = smoothstep(_SeaShoreR.x * _SeaShoal, mix(0.5, _SeaShoreR.y, _SeaShoal), offshore);
    vTrains.xz *= 0.3 + 0.7 * afloat;
    vec3 view = normalize(vec3(fromEye.xy, max(fromEye.z - _Curve * range * range, 0.01)));
    fromEye.z -= Lift(vCycles, range) * afloat;

    float sunlit = CloudShadow(world);
    vec3 flash = _WxFlC.rgb * _WxFl.w * 0.25;
    // A low sun glances off the water, and little of it comes back from below.
    float lowSun = _SeaSunC.a * (1.0 - smoothstep(0.0, 0.35, -_SeaSunD.z));
    vBody = BodyColor(world, offshore) * (SeaLight() * (0.55 + 0.45 * sunlit) + flash);
    vBody *= mix(vec3(1.0), vec3(0.9, 0.66, 0.8), lowSun);
    vFoamLight = Daylight() * min(0.8 + SunShade(SkyUp, sunlit) * 0.3, 1.0) + Starlight + flash;
    vFoamLight = min(vFoamLight, 1.0);
    LightWater(view, sunlit);
    MirrorSky(view, flash);
    vView = ToWindFrame(view);
    vVeil = Veil(fromEye) * _SeaVis.x;
    vWash = Wash(world);
    vFromEye = fromEye;
    gl_Position = EyeToClip(Bend(fromEye));
}

#else

float Fresnel(float facing) {
    vec3 figures = _WFres.x > 0.0 ? _WFres.yzw : vec3(0.02, 1.0, 0.95);
    float slant = 1.0 - facing;
    // Gentler than the true fifth power, so that ripples still show below the camera.
    return min(figures.x + figures.y * slant * slant * slant * (0.55 + 0.3 * slant), figures.z);
}

// Sparks where a ripple mirrors the light exactly, within a broad path.
float Glitter(vec2 slope) {
    vec2 miss = slope + vLight.xy;
    float missed = dot(miss, miss);
    float spark = 1.0 / (1.0 + missed * 700.0);
    float path = 1.0 / (1.0 + missed * 22.0);
    return 2.6 * spark * spark + 0.26 * path * path;
}

void main() {
    Water water = WaterHere();
    // With z down, the surface's normal leans away from its rise.
    vec3 normal = normalize(vec3(-water.slope, -1.0));
    // Far off, only the sides of the ripples that face the eye are seen.
    float facing = max(-dot(vView, normal) + 0.06 * (1.0 - vView.z), 0.02);
    float rise = Saturate(-vView.z - 2.0 * facing * normal.z);
    vec3 sky = mix(vSkyLow, vSkyHigh, Saturate(rise * 1.7));

    float crest = Saturate(water.height * 0.45 + 0.2 + 1.2 * dot(water.slope, vView.xy));
    float shade = 1.0 + _SeaDetailK.z * (1.1 * dot(water.slope, vLight.zw) + 0.16 * water.height);
    vec3 body = vBody * shade + vThrough * crest * crest;
    vec3 glitter = vGlitter * Glitter(water.slope);
    float foam = Whitecaps(water);

#ifdef SHORE
    vec2 world = EyeToWorld(vFromEye).xy;
    float pixel = length(vFromEye) * 1.1 * uViewport.w;
    float inland = CoastDistance(world, pixel);
    body = Shallows(body, max(-inland, 0.0), vFoamLight - Starlight * 0.8);
    foam = max(foam, Surf(water, max(-inland, 0.0)) * (1.0 + vWash));
#endif

#ifdef MIRROR
    vec2 wind = Downwind();
    vec2 aside = vView.xy + 2.0 * facing * normal.xy;
    aside = mat2(wind.x, wind.y, -wind.y, wind.x) * aside;
    vec3 toLight = LightDirection();
    vec2 cover = HullCover(vFromEye.xy, aside / max(rise, 0.3), toLight.xy / max(-toLight.z, 0.35));
    sky = mix(sky, vec3(0.10, 0.07, 0.05) * vFoamLight, cover.x);
    body *= 1.0 - 0.55 * cover.y - 0.15 * cover.x;
    glitter *= 1.0 - max(cover.x, cover.y);
#ifdef LAMPS
    glitter += LampStreaks(vFromEye, normalize(vec3(aside, -rise)));
#endif
#endif

    // Glitter takes the water's place, or a golden path would turn green.
    vec3 color = mix(body, sky, Fresnel(facing)) * Saturate(1.0 - 0.55 * glitter.r) + glitter;
    // Bubbles lighten the water round the foam.
    color += vec3(0.07, 0.14, 0.14) * vFoamLight * Saturate(foam * 1.5 + 0.1);
    color = mix(color, FoamColor * vFoamLight, Foam(foam, water.lace));

#ifdef SHORE
    color = mix(color, LandColor(world, inland, pixel) * Daylight(), Ashore(water, inland, pixel * 3.0));
#endif

    float far = smoothstep(_WaterFar.x, _WaterFar.y, abs(vFromEye.x) + abs(vFromEye.y));
    color = SeaDebugView(Veiled(color, vVeil));
    fragColor = vec4(color, mix(_WaterA, 1.0, far));
}

#endif
