uniform mat4 uInvViewProj;
// The far-plane point under each corner: linear across the screen, so the
// rasteriser interpolates it instead of every pixel transforming its own.
out vec4 vFar;
void main() {
    // One triangle covering the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vFar = uInvViewProj * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
