// The unseen tub that keeps the sea out of a hull. It sets the stencil's bit 2, where no sea is
// drawn, but only over pixels of a ship (bit 4): where it stands proud of her it leaves no hole.
#pragma queue 2005
#pragma color_write off
#pragma depth_write off
#pragma stencil equal 6 replace 4 2

#include "world.glsl"

#ifdef VERTEX
void main() {
    gl_Position = EyeToClip(Bend(ObjectToEye(aPosition)));
}
#else
void main() {
    fragColor = vec4(0.0);
}
#endif
