#include "instance.glsl"
#include "color.glsl"
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform float uNormalBias;
out vec3 vWorld;
out vec3 vNormal;
// An instance's colours are the same at every vertex: converted to linear
// here, not at every pixel, and not interpolated.
flat out vec4 vAlbedo;    // linear rgb, alpha
flat out vec3 vEmission;  // linear
out vec3 vShadow;         // shadow map coordinates and depth, 0..1
invariant gl_Position;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 w = m * vec4(aPos, 1.0);
    mat3 nm = transpose(inverse(mat3(m)));
    vec3 n = normalize(nm * aNormal);
    vWorld = w.xyz;
    vNormal = n;
    vAlbedo = vec4(toLinear(iColor.rgb), iColor.a);
    vEmission = toLinear(iEmission.rgb);
    // The sun's projection is orthographic (w is 1): mapped here, once a vertex.
    vec4 s = uShadowMatrix * vec4(w.xyz + n * uNormalBias, 1.0);
    vShadow = s.xyz / s.w * 0.5 + 0.5;
    gl_Position = uViewProj * w;
}
