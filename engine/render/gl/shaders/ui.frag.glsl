in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vHalf;
in vec2 vRadiusMode;
in vec4 vClip;
uniform sampler2D uSprites;
uniform sampler2D uText;
out vec4 fragColor;
void main() {
    vec2 p = gl_FragCoord.xy;
    if (p.x < vClip.x || p.y < vClip.y || p.x > vClip.z || p.y > vClip.w) discard;
    float a;
    if (vRadiusMode.y < 0.5) {
        float r = vRadiusMode.x;
        vec2 q = abs(vLocal) - vHalf + vec2(r);
        float d = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
        a = clamp(0.5 - d, 0.0, 1.0);
    } else if (vRadiusMode.y < 1.5) {
        a = texture(uSprites, vUv).r;
    } else {
        a = texture(uText, vUv).r;
    }
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
