#include "color.glsl"
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec3 vEmission;
in vec4 vShadow;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uShadowOn;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogDensity;
uniform float uExposure;
uniform int uLightCount;
uniform vec4 uLightPos[8];    // xyz, range
uniform vec4 uLightColor[8];  // linear rgb * intensity, type (1 point, 2 spot)
uniform vec4 uLightDir[8];    // xyz, cos of the half angle
uniform float uLightInner[8]; // cos where the spot reaches full strength
out vec4 fragColor;

float sunShadow() {
    if (uShadowOn < 0.5) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Four filtered taps half a texel out: each compares 2x2 texels, together
    // a 3x3 tent, as soft as nine taps for less than half the lookups.
    vec2 h = vec2(0.5 * uShadowTexel);
    float s = texture(uShadowMap, vec3(p.xy + vec2(-h.x, -h.y), p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(h.x, -h.y), p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(-h.x, h.y), p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(h.x, h.y), p.z));
    return s * 0.25;
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 albedo = toLinear(vColor.rgb);
    vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    light += uSunColor * max(dot(n, -uSunDir), 0.0) * sunShadow();
    for (int i = 0; i < 8; ++i) {
        if (i >= uLightCount) break;
        vec3 L = uLightPos[i].xyz - vWorld;
        float d = length(L);
        L /= max(d, 1e-4);
        float x = clamp(d / max(uLightPos[i].w, 1e-3), 0.0, 1.0);
        float fall = (1.0 - x * x * x * x);
        float att = fall * fall / (1.0 + d * d);
        if (uLightColor[i].w > 1.5)
            att *= smoothstep(uLightDir[i].w, uLightInner[i], dot(-L, uLightDir[i].xyz));
        light += uLightColor[i].rgb * max(dot(n, L), 0.0) * att;
    }
    vec3 c = albedo * light + toLinear(vEmission);
    float dist = length(vWorld - uCameraPos);
    float f = max(dist - uFogStart, 0.0) * uFogDensity;
    c = mix(c, uFogColor, 1.0 - exp(-f * f));
    fragColor = vec4(toDisplay(c * uExposure), vColor.a);
}
