#include "engine/render/gl/GlUiRenderer.h"

#include "engine/core/Log.h"

#include <cstddef>

namespace eng {

namespace {

const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalf;
layout(location = 5) in vec2 aRadiusMode;
layout(location = 6) in vec4 aClip;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec2 vHalf;
out vec2 vRadiusMode;
out vec4 vClip;
void main() {
    vUv = aUv; vColor = aColor; vLocal = aLocal; vHalf = aHalf; vRadiusMode = aRadiusMode; vClip = aClip;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(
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
)";

} // namespace

GlUiRenderer::~GlUiRenderer()
{
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (spriteTex_) glDeleteTextures(1, &spriteTex_);
}

bool GlUiRenderer::init(std::string& error)
{
    if (!program_.build("ui", kVertex, kFragment, error)) return false;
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
    glGenerateMipmap(GL_TEXTURE_2D);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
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

int GlUiRenderer::draw(const UiDrawList& list, glm::ivec2 framebuffer, int& quads)
{
    batcher_.clear();
    batcher_.add(list, *text_);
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
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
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
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return 1;
}

} // namespace eng
