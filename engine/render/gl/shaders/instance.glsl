// A mesh vertex and the instance it belongs to, as GlRenderer::syncMeshes and
// bindInstances lay them out (DrawPlan::Instance: model matrix columns, base
// colour, emission).
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iM0;
layout(location = 3) in vec4 iM1;
layout(location = 4) in vec4 iM2;
layout(location = 5) in vec4 iM3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmission;
