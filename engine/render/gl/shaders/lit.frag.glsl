// Variants (defines put in front by GlRenderer):
//   LOCAL_LIGHTS  point and spot lights summed at each pixel, 0 for none: the
//                 loop is unrolled to exactly that many, so a view no local
//                 light reaches pays nothing for them
//   SHADOW_TAPS   1: one filtered lookup (2x2 texels); 4: a 3x3 tent
#ifndef LOCAL_LIGHTS
#define LOCAL_LIGHTS 0
#endif
#ifndef SHADOW_TAPS
#define SHADOW_TAPS 4
#endif
#include "color.glsl"
in vec3 vWorld;
in vec3 vNormal;
flat in vec4 vAlbedo;
flat in vec3 vEmission;
in vec3 vShadow;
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
#if LOCAL_LIGHTS > 0
uniform vec4 uLightPos[LOCAL_LIGHTS];    // xyz, range
uniform vec4 uLightColor[LOCAL_LIGHTS];  // linear rgb * intensity (0 for an unused slot)
uniform vec4 uLightDir[LOCAL_LIGHTS];    // xyz, cos of the half angle (below -1 for a point light)
uniform float uLightInner[LOCAL_LIGHTS]; // cos where the spot reaches full strength
#endif
out vec4 fragColor;

float sunShadow() {
    if (uShadowOn < 0.5) return 1.0;
    vec3 p = vShadow;
    if (p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#if SHADOW_TAPS == 1
    return texture(uShadowMap, p);
#else
    // Four filtered taps half a texel out: each compares 2x2 texels, together
    // a 3x3 tent, as soft as nine taps for less than half the lookups.
    vec2 h = vec2(0.5 * uShadowTexel);
    float s = texture(uShadowMap, vec3(p.xy + vec2(-h.x, -h.y), p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(h.x, -h.y), p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(-h.x, h.y), p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(h.x, h.y), p.z));
    return s * 0.25;
#endif
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    light += uSunColor * max(dot(n, -uSunDir), 0.0) * sunShadow();
#if LOCAL_LIGHTS > 0
    for (int i = 0; i < LOCAL_LIGHTS; ++i) {
        vec3 L = uLightPos[i].xyz - vWorld;
        float d = length(L);
        L /= max(d, 1e-4);
        float x = clamp(d / max(uLightPos[i].w, 1e-3), 0.0, 1.0);
        float fall = (1.0 - x * x * x * x);
        float att = fall * fall / (1.0 + d * d);
        // A point light's cone takes in every direction: the factor is 1.
        att *= smoothstep(uLightDir[i].w, uLightInner[i], dot(-L, uLightDir[i].xyz));
        light += uLightColor[i].rgb * max(dot(n, L), 0.0) * att;
    }
#endif
    vec3 c = vAlbedo.rgb * light + vEmission;
    float dist = length(vWorld - uCameraPos);
    float f = max(dist - uFogStart, 0.0) * uFogDensity;
    c = mix(c, uFogColor, 1.0 - exp(-f * f));
    fragColor = vec4(toDisplay(c * uExposure), vAlbedo.a);
}
