#pragma once
// Files a data reader must refuse without reading: a FIFO (a read would block),
// one past a size bound (sparse, so it costs no disk) and brackets nested far
// past any limit. Each is made inside DIR and its path returned.
#include "tests/support/TempDir.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <sys/stat.h>

namespace testsupport {

inline std::string makeFifo(const TempDir& dir, const std::string& name)
{
    const std::string path = dir.file(name);
    if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("cannot make the FIFO " + path);
    return path;
}

// HEAD, then zeros up to BYTES.
inline std::string makeOversized(const TempDir& dir, const std::string& name, std::uintmax_t bytes,
                                 const std::string& head = "[")
{
    const std::string path = dir.file(name);
    std::ofstream(path, std::ios::binary) << head;
    std::filesystem::resize_file(path, bytes);
    return path;
}

inline std::string makeDeepBrackets(const TempDir& dir, const std::string& name, std::size_t depth = 100000)
{
    const std::string path = dir.file(name);
    std::ofstream(path) << std::string(depth, '[');
    return path;
}

} // namespace testsupport
