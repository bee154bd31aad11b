#include "engine/core/FileText.h"

#include "engine/core/ValueText.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace {

std::string errnoText(int e) { return std::error_code(e, std::generic_category()).message(); }

const char* kindOf(mode_t m)
{
    if (S_ISDIR(m)) return "a folder";
    if (S_ISFIFO(m)) return "a pipe";
    if (S_ISCHR(m) || S_ISBLK(m)) return "a device";
    if (S_ISSOCK(m)) return "a socket";
    return "not a plain file";
}

std::string tooLarge(std::size_t maxBytes, std::uint64_t size = 0)
{
    std::string text = "it is larger than " + byteSizeText(maxBytes);
    if (size > maxBytes) text += " (" + byteSizeText(size) + ")";
    return text;
}

} // namespace

bool FileText::read(const std::string& path, std::string& out, std::string& error, std::size_t maxBytes)
{
    // stat before open: opening a FIFO would wait for a writer, a device may act on open.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        const int e = errno;
        error = e == ENOENT || e == ENOTDIR ? "it does not exist" : "it cannot be examined (" + errnoText(e) + ")";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = std::string("it is not a regular file (") + kindOf(st.st_mode) + ")";
        return false;
    }
    if (std::size_t(st.st_size) > maxBytes) {
        error = tooLarge(maxBytes, std::uint64_t(st.st_size));
        return false;
    }
    // O_NONBLOCK: the path may have been swapped for a FIFO since the stat.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = "it cannot be opened (" + errnoText(errno) + ")";
        return false;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "it is not a regular file";
        return false;
    }
    out.clear();
    out.reserve(std::size_t(st.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = "reading it failed (" + errnoText(errno) + ")";
            return false;
        }
        if (n == 0) break;
        out.append(buffer, std::size_t(n));
        if (out.size() > maxBytes) {  // grew while being read
            error = tooLarge(maxBytes);
            out.clear();
            return false;
        }
    }
    return true;
}

int FileText::openForWriting(const std::string& path, bool append, std::string& error)
{
    // lstat-free on purpose: a link to a regular file is fine, a link to a FIFO is not.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = std::string("it is not a regular file (") + kindOf(st.st_mode) + ")";
        return -1;
    }
    // O_NONBLOCK: a FIFO swapped in since the stat fails to open instead of waiting for a reader.
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | (append ? O_APPEND : 0);
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) {
        error = "it cannot be opened for writing (" + errnoText(errno) + ")";
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = "it is not a regular file";
        return -1;
    }
    if (!append && ::ftruncate(fd, 0) != 0) {
        error = "it cannot be emptied (" + errnoText(errno) + ")";
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, append ? O_APPEND : 0);
    return fd;
}

bool FileText::writeAll(int fd, std::string_view text, std::string& error)
{
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            error = "writing it failed (" + errnoText(errno) + ")";
            return false;
        }
        if (n == 0) {
            error = "writing it failed (nothing was written)";
            return false;
        }
        text.remove_prefix(std::size_t(n));
    }
    return true;
}

bool FileText::write(const std::string& path, std::string_view text, std::string& error)
{
    const int fd = openForWriting(path, false, error);
    if (fd < 0) return false;
    const bool written = writeAll(fd, text, error);
    // A network or quota file system may report the failure only here.
    if (::close(fd) != 0 && written) {
        error = "writing it failed (" + errnoText(errno) + ")";
        return false;
    }
    return written;
}

} // namespace eng
