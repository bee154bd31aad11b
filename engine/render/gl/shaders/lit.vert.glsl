#include "instance.glsl"
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform float uNormalBias;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec3 vEmission;
out vec4 vShadow;
invariant gl_Position;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 w = m * vec4(aPos, 1.0);
    mat3 nm = transpose(inverse(mat3(m)));
    vec3 n = normalize(nm * aNormal);
    vWorld = w.xyz;
    vNormal = n;
    vColor = iColor;
    vEmission = iEmission.rgb;
    vShadow = uShadowMatrix * vec4(w.xyz + n * uNormalBias, 1.0);
    gl_Position = uViewProj * w;
}
