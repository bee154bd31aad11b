#pragma once
// Reads a whole data file (scene, template, input script) into memory. Only a
// regular file is read, and only up to a size limit: a FIFO, a device or a
// folder named where a file is expected must give an error, never a hang or a
// read without end.
#include <cstddef>
#include <string>

namespace eng {

struct FileText {
    // Larger data files are refused; real scenes are a few hundred KB.
    static constexpr std::size_t defaultMaxBytes = 16u << 20;

    // True with the file's bytes in `out`; false with the reason in `error`
    // ("it does not exist", "it is not a regular file (a folder)", ...).
    static bool read(const std::string& path, std::string& out, std::string& error,
                     std::size_t maxBytes = defaultMaxBytes);
};

} // namespace eng
