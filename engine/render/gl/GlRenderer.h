#pragma once
// The forward renderer on GL 3.3 core (and the GLES 3.0 subset): per view a
// sun shadow map, a sky gradient, instanced lit meshes with hemisphere
// ambient, up to kMaxLocalLights point and spot lights and distance fog, soft
// halos at lit lamps, then screen-space widgets. Needs a current GL context
// (made by the window) for its whole life.
#include "engine/render/DrawPlan.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/gl/GlProgram.h"

#include <epoxy/gl.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class GlUiRenderer;

class GlRenderer : public RenderBackend {
public:
    static constexpr int kMaxLocalLights = 8;
    // The lit shader's variants by the local lights each sums; a view draws
    // with the smallest that holds the lights reaching it.
    static constexpr int kLocalLightVariants[] = {0, 2, 4, kMaxLocalLights};
    static constexpr int kVariantCount = int(std::size(kLocalLightVariants));
    static int variantFor(int lightCount);
    // Shadow map edge in texels; software GL (llvmpipe, softpipe) gets the
    // smaller one, since it rasterises the map on the CPU every frame.
    static constexpr int kShadowMapSize = 2048;
    static constexpr int kSoftwareShadowMapSize = 1024;
    int shadowMapSize() const { return shadowSize_; }
    // Mesa's software rasteriser (llvmpipe, softpipe): every pixel costs CPU time.
    bool software() const { return software_; }

    // nullptr with the reason in `error` when the context lacks what is needed.
    static std::unique_ptr<GlRenderer> create(std::string& error);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void beginFrame(glm::ivec2 framebufferSize) override;
    void drawScene(const RenderFrame& frame, MeshLibrary& meshes) override;
    void drawScreen(const UiDrawList& list) override;
    Stats stats() const override { return stats_; }

    // The framebuffer as RGBA rows from the top, after the frame's drawing.
    std::vector<unsigned char> readPixels(glm::ivec2& size) const;

private:
    GlRenderer();
    bool init(std::string& error);
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };
    void syncMeshes(MeshLibrary& meshes);
    void drawView(const RenderFrame& frame, const RenderFrame::View& view);
    void bindInstances(GpuMesh& m, std::uint32_t first);
    glm::mat4 shadowMatrix(const RenderFrame::View& view, glm::vec3 sunDir, float distance) const;

    glm::ivec2 framebuffer_{1, 1};
    int shadowSize_ = kShadowMapSize;
    bool software_ = false;
    Stats stats_;
    GlProgram lit_[kVariantCount];
    GlProgram shadow_, depth_, sky_, halo_, lines_;
    std::vector<GpuMesh> meshes_;
    std::uint64_t meshRevision_ = ~std::uint64_t(0);
    GLuint instanceVbo_ = 0;
    GLuint haloVao_ = 0, haloQuadVbo_ = 0, haloInstanceVbo_ = 0;
    GLuint skyVao_ = 0;
    GLuint lineVao_ = 0, lineVbo_ = 0;
    GLuint shadowFbo_ = 0, shadowTex_ = 0;
    DrawPlan plan_;
    std::unique_ptr<GlUiRenderer> ui_;
};

} // namespace eng
