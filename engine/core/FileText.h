#pragma once
// Reads a whole data file (scene, template, input script, sound) into memory.
// Only a regular file is read, and only up to a size limit: a FIFO, a device or
// a folder named where a file is expected must give an error, never a hang or a
// read without end. The same rule holds for files the game writes (--log,
// --record): a regular file, or a new one.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

struct FileText {
    // Larger data files are refused; real scenes are a few hundred KB.
    static constexpr std::size_t defaultMaxBytes = 16u << 20;

    // True with the file's bytes in `out`; false with the reason in `error`
    // ("it does not exist", "it is not a regular file (a folder)", ...).
    static bool read(const std::string& path, std::string& out, std::string& error,
                     std::size_t maxBytes = defaultMaxBytes);

    // Opens `path` for writing, created when missing, appended to or emptied
    // when it is a regular file; anything else (a FIFO, a device, a folder) is
    // refused without being opened. A descriptor, or -1 with the reason in `error`.
    static int openForWriting(const std::string& path, bool append, std::string& error);
    // Writes every byte of `text` to `fd`; false with the reason ("No space left
    // on device") when the system takes fewer.
    static bool writeAll(int fd, std::string_view text, std::string& error);
    // Replaces the file's contents by `text` (openForWriting, writeAll, close).
    static bool write(const std::string& path, std::string_view text, std::string& error);
};

} // namespace eng
