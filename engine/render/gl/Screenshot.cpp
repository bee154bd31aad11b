/*
 * Checks that an RGBA buffer matches its stated size, then hands it to stb_image_write, whose
 * implementation is compiled into this unit.
 */
#include "engine/render/gl/Screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace eng {

bool Screenshot::writePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba,
                          std::string& error)
{
    // Each factor is widened first so the product is not computed in int; 2 x 2 needs exactly 16
    // bytes.
    if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * std::size_t(height) * 4) {
        error = "screenshot: the pixel buffer does not match its size";
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "screenshot: cannot write " + path + " (does its folder exist and is it writable?)";
        return false;
    }
    return true;
}

} // namespace eng
