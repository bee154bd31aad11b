// Shared by the lit and sky shaders so fog meets the sky seamlessly.
vec3 toLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
// Linear up to the knee, then a soft shoulder toward 1: flat colours keep
// their hue and brightness under normal light, highlights do not clip hard.
vec3 tonemap(vec3 c) {
    const float knee = 0.6;
    vec3 over = max(c - knee, vec3(0.0));
    vec3 soft = knee + (1.0 - knee) * (1.0 - exp(-over / (1.0 - knee)));
    return mix(c, soft, step(vec3(knee), c));
}
vec3 toDisplay(vec3 c) { return pow(tonemap(c), vec3(1.0 / 2.2)); }
