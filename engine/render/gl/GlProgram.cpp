/*
 * Compiles and links a vertex and a fragment shader into a program, and remembers its uniform
 * locations. build() puts the version line and the defines before each source, and swaps the new
 * program in only once it has linked. A current GL context is needed for each call, the destructor
 * included.
 */
#include "engine/render/gl/GlProgram.h"

#include <fmt/format.h>

#include <vector>

namespace eng {

namespace {

// GLES needs default precisions; desktop GL ignores none of this.
std::string versioned(std::string_view body, bool fragment, std::string_view defines)
{
    const bool es = !epoxy_is_desktop_gl();
    // GLSL wants the version line ahead of everything else, so the defines can only follow it.
    std::string s = es ? "#version 300 es\n" : "#version 330 core\n";
    if (es) s += fragment ? "precision highp float;\nprecision highp sampler2DShadow;\n" : "precision highp float;\n";
    s += defines;
    if (!defines.empty() && defines.back() != '\n') s += '\n';
    s += body;
    return s;
}

GLuint compile(GLenum stage, const std::string& source, std::string& log)
{
    const GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // Zero-filled and at least one byte long, so an empty log still reads as a terminated
        // string.
        std::vector<char> buf(size_t(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, buf.data());
        log = buf.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

GlProgram::~GlProgram()
{
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(std::string_view label, std::string_view vertex, std::string_view fragment, std::string& error,
                      std::string_view defines)
{
    std::string log;
    const GLuint vs = compile(GL_VERTEX_SHADER, versioned(vertex, false, defines), log);
    if (!vs) {
        error = fmt::format("shader '{}': vertex stage does not compile: {}", label, log);
        return false;
    }
    const GLuint fs = compile(GL_FRAGMENT_SHADER, versioned(fragment, true, defines), log);
    if (!fs) {
        glDeleteShader(vs);
        error = fmt::format("shader '{}': fragment stage does not compile: {}", label, log);
        return false;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // The program keeps the attached shaders alive; marking them for deletion here frees them
    // along with it, on the failure path too.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> buf(size_t(len > 1 ? len : 1));
        glGetProgramInfoLog(p, len, nullptr, buf.data());
        glDeleteProgram(p);
        error = fmt::format("shader '{}': does not link: {}", label, buf.data());
        return false;
    }
    // Reached only after a good link, so a failed rebuild leaves the old program and its locations
    // usable. The cache is emptied because locations belong to one program.
    if (id_) glDeleteProgram(id_);
    id_ = p;
    uniforms_.clear();
    return true;
}

GLint GlProgram::uniform(const char* name)
{
    // A missing uniform's -1 is cached as well, so the driver is asked once a name for each
    // program.
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const GLint loc = glGetUniformLocation(id_, name);
    uniforms_.emplace(name, loc);
    return loc;
}

} // namespace eng
