#pragma once
// A linked GL shader program. Sources are written in the GLSL subset shared by
// "#version 330 core" and "#version 300 es"; the version line is added here.
#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // Compiles and links; false with the driver's log in `error` (which names
    // `label` and the stage). `defines` ("#define NAME VALUE" lines) go in
    // front of both stages, after the version line: one source, several
    // variants.
    bool build(std::string_view label, std::string_view vertex, std::string_view fragment, std::string& error,
               std::string_view defines = {});
    void use() const { glUseProgram(id_); }
    GLuint id() const { return id_; }
    // -1 for a uniform the driver optimised away (setting it is then a no-op).
    GLint uniform(const char* name);

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

} // namespace eng
