// The chart of the world on a quad of the GUI, as a globe or by Mercator, under the fog of war.
// It inverts the projections of ui/game/sea/projection.h, so that what they place sits on it.
#pragma blend source_alpha one_minus_source_alpha
#pragma depth_write off
#pragma depth_test always
#pragma keywords MERCATOR WAVES
#pragma relay_uniforms

uniform sampler2D _MainTex;  // all three cover the world's frame
uniform sampler2D _GlobeFog;
uniform sampler2D _GlobeWave;
uniform vec4 _GView;  // half the quad and the disc's radius, in sphere radii; 1 with fog
uniform vec4 _GCen;   // sine and cosine of the centre's latitude, then of its longitude
uniform vec4 _GMerc;  // the centre's longitude and ordinate; the highest latitude
uniform vec4 _GData;  // how much the disc darkens towards its edge; the rim's width in pixels
uniform vec4 _GIce;   // beyond the chart, round the poles
uniform vec4 _GRim;

VARYING vec2 vView;  // from the centre, in sphere radii

#ifdef VERTEX
void main() {
    vView = (aUv0.xy * 2.0 - 1.0) * _GView.xy;
    gl_Position = EyeToClip(aPosition);
}
#else
const float HalfTurn = 3.14159265;
const float ChartLatitude = 1.48353;  // 85 degrees
const float ChartSpan = 2.96723;      // from its southern edge to its northern

vec3 Chart(float latitude, float longitude) {
    vec2 uv = vec2(fract(longitude / (2.0 * HalfTurn) + 0.5), (latitude + ChartLatitude) / ChartSpan);
    vec3 color = textureLod(_MainTex, uv, 0.0).rgb;
#ifndef MERCATOR
    color = mix(color, _GIce.rgb, smoothstep(ChartLatitude - 0.02, ChartLatitude, abs(latitude)));
#endif
#ifdef WAVES
    vec4 waves = textureLod(_GlobeWave, uv, 0.0);
    color = mix(color, waves.rgb, waves.a);
#endif
    vec4 fog = textureLod(_GlobeFog, uv, 0.0);
    return mix(color, fog.rgb, fog.a * _GView.w);
}

#ifdef MERCATOR
void main() {
    float latitude = 2.0 * atan(exp(vView.y + _GMerc.y)) - HalfTurn / 2.0;
    fragColor = vec4(Chart(latitude, vView.x + _GMerc.x), step(abs(latitude), _GMerc.z));
}
#else
void main() {
    float radius = length(vView);
    float ahead = sqrt(max(1.0 - radius * radius, 0.0));

    // Tilted to the centre's latitude, then turned to its longitude.
    float polar = ahead * _GCen.x + vView.y * _GCen.y;
    float outward = ahead * _GCen.y - vView.y * _GCen.x;
    vec2 level = outward * _GCen.wz + vView.x * vec2(-_GCen.z, _GCen.w);
    vec3 color = Chart(atan(polar, length(level)), atan(level.y, level.x));

    float share = min(radius / _GView.z, 1.0);
    color *= 1.0 - _GData.x * (1.0 - sqrt(1.0 - share * share));
    float pixelsInside = (_GView.z - radius) / abs(dFdx(vView.x));
    color = mix(color, _GRim.rgb, _GRim.a * clamp(_GData.y + 0.5 - pixelsInside, 0.0, 1.0));
    fragColor = vec4(color, clamp(pixelsInside, 0.0, 1.0));
}
#endif
#endif
