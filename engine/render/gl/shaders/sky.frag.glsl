#include "color.glsl"
in vec4 vFar;
uniform vec3 uCameraPos;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uExposure;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vFar.xyz / vFar.w - uCameraPos);
    vec3 c;
    if (dir.y >= 0.0) c = mix(uHorizon, uZenith, pow(dir.y, 0.6));
    else c = mix(uHorizon, uGround, clamp(-dir.y * 6.0, 0.0, 1.0));
    float s = max(dot(dir, -uSunDir), 0.0);
    c += uSunColor * (pow(s, 800.0) * 4.0 + pow(s, 12.0) * 0.12);
    fragColor = vec4(toDisplay(c * uExposure), 1.0);
}
