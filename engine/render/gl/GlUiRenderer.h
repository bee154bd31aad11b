#pragma once
// Draws UiDrawLists: one dynamic vertex buffer, the sprite atlas and the text
// atlas bound together, so a whole list is one draw call.
#include "engine/render/SpriteAtlas.h"
#include "engine/render/UiBatcher.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTextCache.h"

#include <epoxy/gl.h>

#include <string>

namespace eng {

class GlUiRenderer {
public:
    GlUiRenderer() = default;
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    bool init(std::string& error);
    void beginFrame() { text_->beginFrame(); }
    // Returns the number of draw calls issued (0 for an empty list).
    int draw(const UiDrawList& list, glm::ivec2 framebuffer, int& quads);

private:
    GlProgram program_;
    SpriteAtlas sprites_;
    UiBatcher batcher_{sprites_};
    std::unique_ptr<GlTextCache> text_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, spriteTex_ = 0;
    std::size_t reportedUnknown_ = 0;
};

} // namespace eng
