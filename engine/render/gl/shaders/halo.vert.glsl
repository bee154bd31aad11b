layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCenterSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = iColor;
    vec3 w = iCenterSize.xyz + (uCamRight * aCorner.x + uCamUp * aCorner.y) * iCenterSize.w;
    gl_Position = uViewProj * vec4(w, 1.0);
}
