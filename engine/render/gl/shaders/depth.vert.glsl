// Depth of the opaque batches before they are shaded, so each pixel runs the
// lit shader once however much overlaps it; the position is computed exactly
// as the lit vertex shader does (invariant), so the shaded pass meets it.
#include "instance.glsl"
uniform mat4 uViewProj;
invariant gl_Position;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 w = m * vec4(aPos, 1.0);
    gl_Position = uViewProj * w;
}
