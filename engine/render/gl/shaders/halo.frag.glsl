in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r2 = dot(vCorner, vCorner);
    float a = exp(-r2 * 5.0) * (1.0 - smoothstep(0.8, 1.0, r2)) + exp(-r2 * 40.0) * 0.8;
    fragColor = vec4(vColor.rgb * a * vColor.a, 0.0);
}
