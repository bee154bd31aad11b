/*
 * Draws the 3D scene and hands the UI list to its own renderer, all through OpenGL. create() sets
 * up programs and buffers; then a frame runs beginFrame(), drawScene() and drawScreen(), with
 * readPixels() for a copy of the result. drawScene() uploads changed meshes and one shared
 * instance buffer, then draws each view in passes: shadow map, depth only, lit, sky, blended,
 * halos and lines. The passes share GL state such as the depth mask, culling and the bound
 * program, so their order matters.
 */
#include "engine/render/gl/GlRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/LocalLights.h"
#include "engine/render/gl/GlUiRenderer.h"

#include "GlShaders.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace eng {

namespace {

// Goes to the GPU as it is laid out here; the line attributes set up in init() follow its size and
// offsets.
struct LineVertex {
    glm::vec3 position;
    glm::vec4 color;
};

// Scene colours are gamma encoded while lighting adds up in linear space; 2.2 approximates the
// curve. Negative parts are cut to 0 first, since a power of a negative base is undefined.
glm::vec3 toLinear(glm::vec3 c)
{
    return glm::pow(glm::max(c, glm::vec3(0.0f)), glm::vec3(2.2f));
}

// Two vec4s of 16 bytes each; init() computes the attribute offsets from that, so a new member
// needs a change there.
struct HaloInstance {
    glm::vec4 centerSize;
    glm::vec4 color;
};

} // namespace

GlRenderer::GlRenderer() = default;

// Needs the GL context still current. The UI renderer goes first, and zero names in the buffer and
// vertex array lists are ignored by GL.
GlRenderer::~GlRenderer()
{
    ui_.reset();
    for (GpuMesh& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    const GLuint buffers[] = {instanceVbo_, haloQuadVbo_, haloInstanceVbo_, lineVbo_};
    glDeleteBuffers(4, buffers);
    const GLuint vaos[] = {haloVao_, skyVao_, lineVao_};
    glDeleteVertexArrays(3, vaos);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
}

// The only way to get a ready renderer: when init() fails, the half-built object is destroyed and
// the reason stays in the error string.
std::unique_ptr<GlRenderer> GlRenderer::create(std::string& error)
{
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    if (!r->init(error)) return nullptr;
    return r;
}

bool GlRenderer::init(std::string& error)
{
    // Epoxy reports the version as major times ten plus minor, so 33 is OpenGL 3.3 and 30 is GLES
    // 3.0.
    if (epoxy_gl_version() < (epoxy_is_desktop_gl() ? 33 : 30)) {
        error = "the GL context is older than OpenGL 3.3 / GLES 3.0; run with a newer driver (Mesa's llvmpipe works)";
        return false;
    }
    const char* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string name = rendererName ? rendererName : "";
    // Software rasterisers are known by name only. This has to be settled before the shadow
    // texture is allocated and the lit shaders are built, as both depend on it.
    software_ = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos;
    if (software_) shadowSize_ = kSoftwareShadowMapSize;
    // Software GL pays for every shadow lookup on the CPU: one filtered tap
    // there, the softer four elsewhere.
    const std::string shadowTaps = software_ ? "#define SHADOW_TAPS 1\n" : "#define SHADOW_TAPS 4\n";
    // One lit program for each light count, so a view with few lights does not pay for the largest
    // loop.
    for (int v = 0; v < kVariantCount; ++v) {
        const std::string defines = shadowTaps + "#define LOCAL_LIGHTS " + std::to_string(kLocalLightVariants[v]) + "\n";
        if (!lit_[v].build("lit", glsl::litVert, glsl::litFrag, error, defines)) return false;
    }
    if (!shadow_.build("shadow", glsl::shadowVert, glsl::depthOnlyFrag, error)) return false;
    if (!depth_.build("depth", glsl::depthVert, glsl::depthOnlyFrag, error)) return false;
    if (!sky_.build("sky", glsl::skyVert, glsl::skyFrag, error)) return false;
    if (!halo_.build("halo", glsl::haloVert, glsl::haloFrag, error)) return false;
    if (!lines_.build("lines", glsl::lineVert, glsl::lineFrag, error)) return false;

    glGenVertexArrays(1, &lineVao_);
    glGenBuffers(1, &lineVbo_);
    // The vertex array records the attribute layout and the buffer bound at the time, so drawing
    // lines later only has to bind it and refill the buffer.
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          reinterpret_cast<const void*>(offsetof(LineVertex, color)));
    glBindVertexArray(0);

    glGenBuffers(1, &instanceVbo_);
    // Stays without attributes: the sky is drawn as three vertices with no buffer, but a core
    // profile still demands a bound vertex array.
    glGenVertexArrays(1, &skyVao_);

    glGenVertexArrays(1, &haloVao_);
    glGenBuffers(1, &haloQuadVbo_);
    glGenBuffers(1, &haloInstanceVbo_);
    glBindVertexArray(haloVao_);
    // Two triangles covering [-1, 1] on both axes, shared by all halos.
    const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glBindBuffer(GL_ARRAY_BUFFER, haloQuadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, haloInstanceVbo_);
    for (GLuint loc = 1; loc <= 2; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, sizeof(HaloInstance),
                              reinterpret_cast<const void*>(std::size_t(loc - 1) * 16));
        // Advances once an instance rather than once a vertex, so all six corners see the same
        // halo.
        glVertexAttribDivisor(loc, 1);
    }
    glBindVertexArray(0);

    glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a lookup return the result of comparing against the stored depth, and linear filtering
    // then blends those results. The shader has to read the texture through a shadow sampler.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    const GLenum none = GL_NONE;
    // The framebuffer has depth alone. Without turning off the colour outputs, some drivers would
    // call it incomplete.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "the shadow map framebuffer is incomplete on this driver";
        return false;
    }

    ui_ = std::make_unique<GlUiRenderer>();
    if (!ui_->init(error)) return false;
    return true;
}

// Takes the first variant that is large enough, which is the smallest as long as the table is in
// rising order. Were the sizes 0, 4 and 8, five lights would get the third. If none is large
// enough, the last one is used.
int GlRenderer::variantFor(int lightCount)
{
    for (int v = 0; v < kVariantCount; ++v)
        if (kLocalLightVariants[v] >= lightCount) return v;
    return kVariantCount - 1;
}

void GlRenderer::beginFrame(glm::ivec2 framebufferSize)
{
    // A minimised window can report a size of 0; at least one pixel a side keeps later sizes and
    // divisions valid.
    framebuffer_ = glm::max(framebufferSize, glm::ivec2(1));
    stats_ = {};
    ui_->beginFrame();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, framebuffer_.x, framebuffer_.y);
    glDisable(GL_SCISSOR_TEST);
    // Clearing obeys the scissor box and the depth mask, so both are reset first, or part of the
    // old frame could remain.
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Brings the GPU copies in step with the library. A mesh id is its index in meshes_, so entries
// are only ever added at the end.
void GlRenderer::syncMeshes(MeshLibrary& meshes)
{
    if (meshRevision_ == meshes.revision() && meshes_.size() == meshes.size()) return;
    meshRevision_ = meshes.revision();
    while (meshes_.size() < meshes.size()) {
        GpuMesh g;
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        meshes_.push_back(g);
    }
    // Re-uploading every mesh on a change is fine: meshes change at load time only.
    for (std::size_t id = 0; id < meshes.size(); ++id) {
        const Mesh& m = meshes.mesh(std::uint32_t(id));
        GpuMesh& g = meshes_[id];
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m.vertices().size() * sizeof(Mesh::Vertex)), m.vertices().data(),
                     GL_STATIC_DRAW);
        // The index buffer binding is stored in the bound vertex array, which is why that is bound
        // before it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices().size() * sizeof(std::uint32_t)),
                     m.indices().data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Mesh::Vertex),
                              reinterpret_cast<const void*>(offsetof(Mesh::Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Mesh::Vertex),
                              reinterpret_cast<const void*>(offsetof(Mesh::Vertex, normal)));
        // Locations 2 to 7 hold the per-instance data. Only the divisor is set here;
        // bindInstances() gives them their pointers before each draw.
        for (GLuint loc = 2; loc <= 7; ++loc) {
            glEnableVertexAttribArray(loc);
            glVertexAttribDivisor(loc, 1);
        }
        g.indexCount = GLsizei(m.indices().size());
    }
    glBindVertexArray(0);
}

// GLES 3.0 has no base-instance draws, so each batch points the instance
// attributes at its own range of the shared buffer.
void GlRenderer::bindInstances(GpuMesh& m, std::uint32_t first)
{
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Byte offset of the batch's first instance. The first 64 bytes of an Instance feed locations
    // 2 to 5 as four vec4s, so the matrix has to stay at its start.
    const std::size_t base = std::size_t(first) * sizeof(DrawPlan::Instance);
    const auto stride = GLsizei(sizeof(DrawPlan::Instance));
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + c * 16));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(DrawPlan::Instance, color)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(DrawPlan::Instance, emission)));
}

// Fits a square orthographic box, seen along the sun's direction, around the area ahead of the
// camera. A distance of 50 gives a radius of 30 and a centre 24 in front of the camera.
glm::mat4 GlRenderer::shadowMatrix(const RenderFrame::View& view, glm::vec3 sunDir, float distance) const
{
    const glm::vec3 forward = glm::normalize(glm::vec3(glm::inverse(view.view) * glm::vec4(0, 0, 1, 0)));
    const float radius = std::max(distance, 1.0f) * 0.6f;
    const glm::vec3 centre = view.position + forward * radius * 0.8f;
    // With the sun almost vertical, the y axis would be parallel to the view direction and leave
    // the light's axes undefined, so z takes its place.
    const glm::vec3 up = std::abs(sunDir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 lightView = glm::lookAtLH(glm::vec3(0.0f), sunDir, up);
    // Snap the centre to whole shadow texels so the edges do not crawl as the camera moves.
    glm::vec3 c = glm::vec3(lightView * glm::vec4(centre, 1.0f));
    // World size of one shadow texel: a radius of 30 on a map 1024 wide gives 60 / 1024, about
    // 0.059.
    const float texel = 2.0f * radius / float(shadowSize_);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // The box reaches three radii back toward the sun and one beyond the centre, so tall things
    // outside the view still cast into it.
    const glm::mat4 proj =
        glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius, c.z - radius * 3.0f, c.z + radius);
    return proj * lightView;
}

// Meshes are synced before the views are drawn, because batches look them up by id. The plan and
// the instance upload are made once and serve every view.
void GlRenderer::drawScene(const RenderFrame& frame, MeshLibrary& meshes)
{
    syncMeshes(meshes);
    plan_.build(frame.draws);
    // One upload of every instance; batches point into it.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(plan_.instances().size() * sizeof(DrawPlan::Instance)),
                 plan_.instances().data(), GL_STREAM_DRAW);
    for (const RenderFrame::View& v : frame.views) drawView(frame, v);
    glBindVertexArray(0);
}

// Draws one view into its part of the window. The shadow map is shared, so it is rendered anew for
// this view before the lit pass reads it.
void GlRenderer::drawView(const RenderFrame& frame, const RenderFrame::View& view)
{
    const RenderFrame::Environment& env = frame.environment;
    ++stats_.views;

    // The sun: the brightest directional light, or a default one so a scene
    // without lights still reads as 3D.
    const RenderFrame::Light* sun = nullptr;
    // Of equally bright lights the first in the list wins, as only a strictly greater intensity
    // replaces it.
    for (const RenderFrame::Light& l : frame.lights)
        if (l.type == RenderFrame::Light::Type::Directional && (!sun || l.intensity > sun->intensity)) sun = &l;
    glm::vec3 sunDir = glm::normalize(glm::vec3(-0.35f, -0.8f, 0.45f));
    glm::vec3 sunColor(1.0f, 0.96f, 0.9f);
    float sunIntensity = 1.0f;
    bool shadows = true;
    if (sun) {
        // A zero direction cannot be normalised, so it falls back to the default one.
        sunDir = glm::length(sun->direction) > 1e-6f ? glm::normalize(sun->direction) : sunDir;
        sunColor = sun->color;
        sunIntensity = sun->intensity;
        shadows = sun->shadows;
    }
    const glm::vec3 sunLinear = toLinear(sunColor) * sunIntensity;
    // When off, the shadow pass is skipped, the light matrix stays the identity and uShadowOn
    // tells the shader so.
    shadows = shadows && sunIntensity > 0.0f && env.shadowDistance > 0.0f;

    const glm::mat4 viewProj = view.projection * view.view;
    const glm::mat4 lightViewProj = shadows ? shadowMatrix(view, sunDir, env.shadowDistance) : glm::mat4(1.0f);

    if (shadows) {
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glViewport(0, 0, shadowSize_, shadowSize_);
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glDisable(GL_CULL_FACE);  // one-sided planes must still cast
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depth away from the light, more so on steep slopes, so surfaces do not
        // shadow themselves.
        glPolygonOffset(2.0f, 4.0f);
        shadow_.use();
        glUniformMatrix4fv(shadow_.uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
        for (const DrawPlan::Batch& b : plan_.batches()) {
            // The draw takes the first shadowCount instances of the batch, so those that cast must
            // come ahead of those that do not.
            if (b.shadowCount == 0 || b.mesh >= meshes_.size()) continue;
            bindInstances(meshes_[b.mesh], b.first);
            glDrawElementsInstanced(GL_TRIANGLES, meshes_[b.mesh].indexCount, GL_UNSIGNED_INT, nullptr,
                                    GLsizei(b.shadowCount));
            ++stats_.drawCalls;
            stats_.triangles += meshes_[b.mesh].indexCount / 3 * int(b.shadowCount);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // The viewport is given in fractions of the framebuffer: (0.5, 0, 0.5, 1) of 1280 by 720
    // becomes 640, 0, 640, 720. At least one pixel a side remains.
    const glm::ivec4 vp(int(view.viewport.x * float(framebuffer_.x)), int(view.viewport.y * float(framebuffer_.y)),
                        std::max(1, int(view.viewport.z * float(framebuffer_.x))),
                        std::max(1, int(view.viewport.w * float(framebuffer_.y))));
    glViewport(vp.x, vp.y, vp.z, vp.w);
    // The viewport does not limit glClear, the scissor box does; without it one view's clear would
    // wipe the others.
    glScissor(vp.x, vp.y, vp.z, vp.w);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (view.clear) {
    case RenderFrame::View::Clear::Color:
        glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case RenderFrame::View::Clear::Sky:
    case RenderFrame::View::Clear::DepthOnly:
        // The colour is left alone: the sky pass will fill what stays uncovered, and a depth-only
        // view draws over the picture already there.
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case RenderFrame::View::Clear::Nothing:
        break;
    }
    // The point and spot lights that reach this view pick the lit variant.
    const std::vector<const RenderFrame::Light*> local =
        LocalLights::forView(frame.lights, view, std::size_t(kMaxLocalLights));
    // The limit passed above is also the size of the fixed arrays filled further down.
    const int variant = variantFor(int(local.size()));
    const int variantLights = kLocalLightVariants[variant];
    GlProgram& lit = lit_[variant];
    // The sky goes in after the opaque batches, at the far plane behind a
    // depth test, so only the pixels nothing covers run its shader.
    bool skyDrawn = view.clear != RenderFrame::View::Clear::Sky;
    // Runs at most once a view, from whichever place comes first: just before the first blended
    // batch, or after the loop when there is none.
    auto drawSky = [&] {
        if (skyDrawn) return;
        skyDrawn = true;
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        sky_.use();
        glUniformMatrix4fv(sky_.uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProj)));
        glUniform3fv(sky_.uniform("uCameraPos"), 1, glm::value_ptr(view.position));
        glUniform3fv(sky_.uniform("uZenith"), 1, glm::value_ptr(toLinear(env.skyZenith)));
        glUniform3fv(sky_.uniform("uHorizon"), 1, glm::value_ptr(toLinear(env.skyHorizon)));
        glUniform3fv(sky_.uniform("uGround"), 1, glm::value_ptr(toLinear(env.groundColor)));
        glUniform3fv(sky_.uniform("uSunDir"), 1, glm::value_ptr(sunDir));
        glUniform3fv(sky_.uniform("uSunColor"), 1, glm::value_ptr(sunLinear));
        glUniform1f(sky_.uniform("uExposure"), env.exposure);
        glBindVertexArray(skyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats_.drawCalls;
        glEnable(GL_CULL_FACE);
        // The call can come in the middle of the lit loop, so the lit program and culling are put
        // back for the batches that follow.
        lit.use();
    };

    glEnable(GL_DEPTH_TEST);
    // Less-or-equal is needed twice: the lit pass meets the very depth the depth pass stored, and
    // the sky lies at the cleared far value.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Left-handed world with an unmirrored projection: outward faces wind
    // clockwise on screen.
    glFrontFace(GL_CW);

    // A depth pass over the opaque batches, so that the costly lit shader runs for the nearest
    // surface only. Blended batches are left out, or they would hide what should show through
    // them.
    depth_.use();
    glUniformMatrix4fv(depth_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    for (const DrawPlan::Batch& b : plan_.batches()) {
        if (b.blended || b.mesh >= meshes_.size()) continue;
        bindInstances(meshes_[b.mesh], b.first);
        glDrawElementsInstanced(GL_TRIANGLES, meshes_[b.mesh].indexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(b.count));
        ++stats_.drawCalls;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The depth is all there: the lit pass only tests it.
    glDepthMask(GL_FALSE);

    lit.use();
    glUniformMatrix4fv(lit.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(lit.uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
    // Twice the shadow radius over the map size, so for distances from 1 up this equals one shadow
    // texel in world units.
    glUniform1f(lit.uniform("uNormalBias"), env.shadowDistance * 1.2f / float(shadowSize_));
    glUniform3fv(lit.uniform("uCameraPos"), 1, glm::value_ptr(view.position));
    glUniform3fv(lit.uniform("uSunDir"), 1, glm::value_ptr(sunDir));
    glUniform3fv(lit.uniform("uSunColor"), 1, glm::value_ptr(sunLinear));
    glUniform1f(lit.uniform("uShadowOn"), shadows ? 1.0f : 0.0f);
    glUniform1f(lit.uniform("uShadowTexel"), 1.0f / float(shadowSize_));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glUniform1i(lit.uniform("uShadowMap"), 0);
    const glm::vec3 skyAmbient = toLinear(glm::mix(env.skyHorizon, env.skyZenith, 0.5f)) * env.ambientIntensity;
    glUniform3fv(lit.uniform("uSkyAmbient"), 1, glm::value_ptr(skyAmbient));
    glUniform3fv(lit.uniform("uGroundAmbient"), 1, glm::value_ptr(toLinear(env.groundColor) * env.ambientIntensity));
    glUniform3fv(lit.uniform("uFogColor"), 1, glm::value_ptr(toLinear(env.fogColor)));
    glUniform1f(lit.uniform("uFogStart"), env.fogStart);
    glUniform1f(lit.uniform("uFogDensity"), std::max(env.fogDensity, 0.0f));
    glUniform1f(lit.uniform("uExposure"), env.exposure);

    if (variantLights > 0) {
        glm::vec4 pos[kMaxLocalLights], col[kMaxLocalLights], dir[kMaxLocalLights];
        float inner[kMaxLocalLights];
        // Every slot of the variant is uploaded, so those beyond the actual lights need harmless
        // values: 5 lights in a variant for 8 leave three to fill.
        for (int i = 0; i < variantLights; ++i) {
            // An unused slot adds nothing: no colour.
            pos[i] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
            col[i] = glm::vec4(0.0f);
            dir[i] = glm::vec4(0.0f, 0.0f, 1.0f, -2.0f);
            inner[i] = -1.0f;
        }
        for (std::size_t i = 0; i < local.size(); ++i) {
            const RenderFrame::Light& l = *local[i];
            pos[i] = glm::vec4(l.position, l.range);
            col[i] = glm::vec4(toLinear(l.color) * l.intensity * 2.0f, 0.0f);
            const glm::vec3 d = glm::length(l.direction) > 1e-6f ? glm::normalize(l.direction) : glm::vec3(0, 0, 1);
            if (l.type == RenderFrame::Light::Type::Spot) {
                // Half the full cone angle. For 60 degrees the light ends at 30 (cosine 0.866) and
                // starts to fade at 22.5 (cosine 0.924), where the inner cone lies.
                const float half = glm::radians(std::clamp(l.spotAngleDeg, 1.0f, 179.0f) * 0.5f);
                dir[i] = glm::vec4(d, std::cos(half));
                inner[i] = std::cos(half * 0.75f);
            } else {
                // A cone wider than every direction: the spot factor is exactly 1.
                dir[i] = glm::vec4(d, -2.0f);
                inner[i] = -1.0f;
            }
        }
        const auto n = GLsizei(variantLights);
        glUniform4fv(lit.uniform("uLightPos[0]"), n, glm::value_ptr(pos[0]));
        glUniform4fv(lit.uniform("uLightColor[0]"), n, glm::value_ptr(col[0]));
        glUniform4fv(lit.uniform("uLightDir[0]"), n, glm::value_ptr(dir[0]));
        glUniform1fv(lit.uniform("uLightInner[0]"), n, inner);
    }

    bool blending = false;
    for (const DrawPlan::Batch& b : plan_.batches()) {
        if (b.mesh >= meshes_.size()) continue;
        // Blending stays on from the first blended batch to the end of the loop, so the plan has
        // to list the opaque batches first. The sky must go in before it, or there would be
        // nothing behind the glass to blend with.
        if (b.blended && !blending) {
            drawSky();
            blending = true;
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        bindInstances(meshes_[b.mesh], b.first);
        glDrawElementsInstanced(GL_TRIANGLES, meshes_[b.mesh].indexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(b.count));
        ++stats_.drawCalls;
        stats_.triangles += meshes_[b.mesh].indexCount / 3 * int(b.count);
    }
    // Without a blended batch the sky has not been drawn yet.
    if (!blending) drawSky();
    glDisable(GL_CULL_FACE);

    // Halos at lit point and spot lights, so lamps (the cars' rear lights) read
    // as lit even where they have nothing near to shine on.
    std::vector<HaloInstance> halos;
    for (const RenderFrame::Light& l : frame.lights) {
        if (l.type == RenderFrame::Light::Type::Directional || !l.glow || l.intensity <= 0.0f) continue;
        float facing = 1.0f;
        if (l.type == RenderFrame::Light::Type::Spot && glm::length(l.direction) > 1e-6f) {
            const glm::vec3 toCam = glm::normalize(view.position - l.position);
            // Dims a spot's halo as it turns away: 1 when facing the camera, 0.55 side-on and
            // never below 0.15 from behind.
            facing = std::clamp(glm::dot(toCam, glm::normalize(l.direction)) * 0.6f + 0.55f, 0.15f, 1.0f);
        }
        // The square root makes size grow slowly: intensity 1 gives 0.22 and intensity 4 gives
        // 0.44.
        const float size = 0.22f * std::sqrt(l.intensity);
        // Pulled toward the camera so a lamp set into a surface is not half hidden by it.
        const glm::vec3 toCam = view.position - l.position;
        const float dist = glm::length(toCam);
        // Moves by 0.8 of the size only when the camera is farther off than the size, so the halo
        // cannot pass the camera and a zero distance is never divided by.
        const glm::vec3 at = dist > size ? l.position + toCam / dist * size * 0.8f : l.position;
        // Intensity counts up to 2 here, so strong lamps grow larger without washing out. The
        // facing factor travels in the fourth component.
        halos.push_back({glm::vec4(at, size), glm::vec4(l.color * std::min(l.intensity, 2.0f) * 0.6f, facing)});
    }
    if (!halos.empty()) {
        glEnable(GL_BLEND);
        // Halos add their light to the picture, so they need no sorting among themselves.
        glBlendFunc(GL_ONE, GL_ONE);
        glDepthMask(GL_FALSE);
        halo_.use();
        // The first two columns of the inverse view matrix are the camera's right and up axes in
        // the world, which turn each quad to face it.
        const glm::mat4 inv = glm::inverse(view.view);
        glUniformMatrix4fv(halo_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(halo_.uniform("uCamRight"), 1, glm::value_ptr(glm::vec3(inv[0])));
        glUniform3fv(halo_.uniform("uCamUp"), 1, glm::value_ptr(glm::vec3(inv[1])));
        glBindVertexArray(haloVao_);
        glBindBuffer(GL_ARRAY_BUFFER, haloInstanceVbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(halos.size() * sizeof(HaloInstance)), halos.data(), GL_STREAM_DRAW);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(halos.size()));
        ++stats_.drawCalls;
    }
    if (!frame.lines.empty()) {
        std::vector<LineVertex> verts;
        verts.reserve(frame.lines.size() * 2);
        for (const RenderFrame::Line& l : frame.lines) {
            verts.push_back({l.from, l.color});
            verts.push_back({l.to, l.color});
        }
        glEnable(GL_BLEND);
        // Set again because the halos may have left additive blending behind.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        lines_.use();
        glUniformMatrix4fv(lines_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        glBindVertexArray(lineVao_);
        glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(LineVertex)), verts.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_LINES, 0, GLsizei(verts.size()));
        ++stats_.drawCalls;
    }
    // The next view and the UI start from this state; a depth mask left off would make the next
    // depth clear do nothing.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
}

// Uses the size stored by beginFrame() and adds its draw calls to the same frame's statistics.
void GlRenderer::drawScreen(const UiDrawList& list)
{
    stats_.drawCalls += ui_->draw(list, framebuffer_, stats_.screenQuads);
}

// Copies the window's picture as RGBA with the top row first. The size is the one given to
// beginFrame(), and the read waits until the GPU has finished drawing.
std::vector<unsigned char> GlRenderer::readPixels(glm::ivec2& size) const
{
    size = framebuffer_;
    std::vector<unsigned char> rows(std::size_t(size.x) * std::size_t(size.y) * 4);
    std::vector<unsigned char> flipped(rows.size());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const std::size_t stride = std::size_t(size.x) * 4;
    for (std::size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;  // the window shows no alpha
    // GL returns the bottom row first, so output row 0 comes from row size.y - 1.
    for (int y = 0; y < size.y; ++y)
        std::copy_n(rows.data() + std::size_t(size.y - 1 - y) * stride, stride, flipped.data() + std::size_t(y) * stride);
    return flipped;
}

} // namespace eng
