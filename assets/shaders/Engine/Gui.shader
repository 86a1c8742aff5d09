// What the GUI pass draws with: a plain colour, a tinted picture, or glyphs from the atlas.
#pragma blend source_alpha one_minus_source_alpha
#pragma depth_write off
#pragma depth_test always
#pragma keywords PICTURE GLYPHS

uniform sampler2D _MainTex;

VARYING vec2 vUv;
VARYING vec4 vColor;

#ifdef VERTEX
void main() {
    vUv = aUv0.xy;
#ifdef GLYPHS
    vUv /= vec2(textureSize(_MainTex, 0));  // The atlas may grow after a glyph has been placed.
#endif
    vColor = aColor;
    gl_Position = EyeToClip(aPosition);
}
#else
void main() {
#if defined(GLYPHS)
    fragColor = vec4(vColor.rgb, vColor.a * texture(_MainTex, vUv).r);
#elif defined(PICTURE)
    fragColor = vColor * texture(_MainTex, vUv);
#else
    fragColor = vColor;
#endif
}
#endif
