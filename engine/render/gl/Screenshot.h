#pragma once
// PNG files from RGBA pixel rows (top row first).
#include <string>
#include <vector>

namespace eng {

class Screenshot {
public:
    // False with the reason in `error` (size mismatch, unwritable path).
    static bool writePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba,
                         std::string& error);
};

} // namespace eng
