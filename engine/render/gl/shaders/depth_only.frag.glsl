// The shadow map and the depth pre-pass write depth only; GL still wants a
// fragment stage.
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
