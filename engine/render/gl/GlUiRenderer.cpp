/*
 * Draws a list of screen-space widgets with a single indexed draw call. init() must succeed first,
 * as it builds the program, the text cache, the sprite texture and the vertex layout. Each draw()
 * then batches the list into quads, uploads them whole and samples sprites from texture unit 0 and
 * text from unit 1.
 */
#include "engine/render/gl/GlUiRenderer.h"

#include "engine/core/Log.h"

#include "GlShaders.h"

#include <cstddef>

namespace eng {

GlUiRenderer::~GlUiRenderer()
{
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (spriteTex_) glDeleteTextures(1, &spriteTex_);
}

bool GlUiRenderer::init(std::string& error)
{
    // Comes first so that a shader failure returns before any texture or buffer exists.
    if (!program_.build("ui", glsl::uiVert, glsl::uiFrag, error)) return false;
    text_ = std::make_unique<GlTextCache>();
    glGenTextures(1, &spriteTex_);
    glBindTexture(GL_TEXTURE_2D, spriteTex_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, sprites_.width(), sprites_.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 sprites_.pixels().data());
    // The minifying filter reads mipmaps; without them the texture would be incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array records this binding, so draw() gets the index buffer back by binding vao_
    // alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    using V = UiBatcher::Vertex;
    const auto stride = GLsizei(sizeof(V));
    auto attrib = [&](GLuint loc, GLint n, std::size_t offset) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    attrib(0, 2, offsetof(V, position));
    attrib(1, 2, offsetof(V, uv));
    attrib(2, 4, offsetof(V, color));
    attrib(3, 2, offsetof(V, local));
    attrib(4, 2, offsetof(V, halfSize));
    attrib(5, 2, offsetof(V, radius));  // radius, mode: adjacent floats
    attrib(6, 4, offsetof(V, clip));
    glBindVertexArray(0);
    return true;
}

// Returns the number of draw calls, 0 or 1, and adds to quads instead of setting it, so a caller
// can sum over several lists.
int GlUiRenderer::draw(const UiDrawList& list, glm::ivec2 framebuffer, int& quads)
{
    batcher_.clear();
    // Looking up text can upload to the atlas and change the bound texture, so this precedes the
    // texture binds below.
    batcher_.add(list, *text_);
    // Logs only names past the count already reported: with 2 reported and 3 listed, just index 2.
    if (batcher_.unknownSprites().size() > reportedUnknown_) {
        for (std::size_t i = reportedUnknown_; i < batcher_.unknownSprites().size(); ++i)
            Log::format("ui: no sprite named '{}' (known: wheel, arrow-left, arrow-right, arrow-up, arrow-down, "
                        "pedal, brake, circle, ring, check, knob); drawn as a plain rectangle",
                        batcher_.unknownSprites()[i]);
        reportedUnknown_ = batcher_.unknownSprites().size();
    }
    if (batcher_.indices().empty()) return 0;
    quads += int(batcher_.quadCount());

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batcher_.vertices().size() * sizeof(UiBatcher::Vertex)),
                 batcher_.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(batcher_.indices().size() * sizeof(std::uint32_t)),
                 batcher_.indices().data(), GL_STREAM_DRAW);

    glViewport(0, 0, framebuffer.x, framebuffer.y);
    glDisable(GL_SCISSOR_TEST);
    // Without depth testing, later quads cover earlier ones, so index order is the layering.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses factor GL_ONE so coverage accumulates: 0.5 drawn over 0.5 leaves 0.75, where
    // GL_SRC_ALPHA would leave 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    glUniform2f(program_.uniform("uScreen"), float(framebuffer.x), float(framebuffer.y));
    glUniform1i(program_.uniform("uSprites"), 0);
    glUniform1i(program_.uniform("uText"), 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, spriteTex_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, text_->texture());
    glDrawElements(GL_TRIANGLES, GLsizei(batcher_.indices().size()), GL_UNSIGNED_INT, nullptr);
    // Texture binds go to the active unit, so later code that binds without choosing one gets unit
    // 0.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // Depth clears obey this mask too; left off, the next clear would keep old depths. Depth
    // testing and culling stay off on return.
    glDepthMask(GL_TRUE);
    return 1;
}

} // namespace eng
