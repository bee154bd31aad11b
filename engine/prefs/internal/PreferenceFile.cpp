#include "engine/prefs/internal/PreferenceFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace {

namespace fs = std::filesystem;

// number_float_t = float: the lexer reads floats with strtof and dump() writes
// the shortest text that reads back as the same float ("0.1", "40.0").
using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

constexpr const char* nanText = "NaN";
constexpr const char* infText = "Infinity";
constexpr const char* negInfText = "-Infinity";

std::string errnoText(int e) { return std::error_code(e, std::generic_category()).message(); }

// A key or value as it appears in a log line: JSON-quoted, control bytes escaped.
std::string logText(const std::string& s)
{
    return Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The parser's message without its "[json.exception...] " prefix and with
// anything unprintable from the file replaced, so it fits on one log line.
std::string parseMessage(const char* what)
{
    std::string m(what);
    if (auto close = m.find("] "); m.rfind("[json.exception", 0) == 0 && close != std::string::npos)
        m.erase(0, close + 2);
    for (char& c : m)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
    return m;
}

PreferenceFile::ReadResult bad(std::string problem)
{
    PreferenceFile::ReadResult r;
    r.status = PreferenceFile::ReadResult::Status::Bad;
    r.problem = std::move(problem);
    return r;
}

std::optional<std::int32_t> asInt(const Json& v)
{
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u <= std::uint64_t(std::numeric_limits<std::int32_t>::max())) return std::int32_t(u);
        return std::nullopt;
    }
    if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max())
            return std::int32_t(i);
    }
    return std::nullopt;
}

std::optional<float> asFloat(const Json& v)
{
    if (v.is_number_float()) {
        float f = v.get<float>();
        if (std::isfinite(f)) return f; // strtof gives infinity for out-of-range text
        return std::nullopt;
    }
    if (v.is_number_unsigned()) return float(v.get<std::uint64_t>());
    if (v.is_number_integer()) return float(v.get<std::int64_t>());
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s == nanText) return std::numeric_limits<float>::quiet_NaN();
        if (s == infText) return std::numeric_limits<float>::infinity();
        if (s == negInfText) return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

// The file a save replaces: the end of the chain of links at `path`, so that a
// preferences file kept elsewhere behind a link is updated where it lives and
// the link stays a link. A missing target is created.
fs::path followLinks(const std::string& path)
{
    fs::path p(path);
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) break;
        const fs::path target = fs::read_symlink(p, ec);
        if (ec) break;
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    return p;
}

} // namespace

namespace {

// Arrays and objects inside each other, as many as a scene file may hold. A
// good file needs two; the limit only bounds what a bad one costs to read.
constexpr int maxDepth = 256;

// Reads the file's events as the parser meets them and keeps only the entries,
// so no document is ever built: a 16 MiB file costs about its entries. The
// first wrong-shaped value is remembered and the rest only checked as JSON,
// so a file that is not JSON at all is reported as such wherever it breaks.
class EntryReader {
public:
    PreferenceEntries entries;
    std::string syntaxError; // set: not valid JSON
    std::string shapeError;  // set: valid so far, but not a preferences file

    bool null() { return scalar(Json()); }
    bool boolean(bool v) { return scalar(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return scalar(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return scalar(Json(v)); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return scalar(Json(v)); }
    bool string(Json::string_t& v)
    {
        if (!shapeError.empty()) return true;
        if (depth_ == 2 && kind_ == Kind::String) {
            entries.emplace_back(std::move(key_), std::move(v));
            return true;
        }
        return scalar(Json(std::move(v)));
    }
    bool binary(Json::binary_t&) { return scalar(Json()); }
    bool start_array(std::size_t) { return open(false); }
    bool end_array() { return close(); }
    bool start_object(std::size_t) { return open(true); }
    bool end_object() { return close(); }
    bool key(Json::string_t& k)
    {
        if (!shapeError.empty()) return true;
        if (depth_ == 1) {
            if (k == "int")
                kind_ = Kind::Int;
            else if (k == "float")
                kind_ = Kind::Float;
            else if (k == "string")
                kind_ = Kind::String;
            else
                wrong("it has an unknown section " + logText(k) +
                      " (the sections are \"int\", \"float\" and \"string\")");
            section_ = k;
        } else if (depth_ == 2) {
            key_ = std::move(k);
        }
        return true;
    }
    template <class Exception> bool parse_error(std::size_t, const std::string&, const Exception& e)
    {
        syntaxError = "it is not valid JSON (" + parseMessage(e.what()) + ")";
        return false;
    }

private:
    enum class Kind { Int, Float, String };

    void wrong(std::string problem)
    {
        if (shapeError.empty()) shapeError = std::move(problem);
    }
    std::string where() const { return "\"" + section_ + "\"." + logText(key_); }

    // A value where the file may have one: the top level, a section, an entry.
    void misplaced()
    {
        if (depth_ == 0)
            wrong("its top level is not an object of the sections \"int\", \"float\" and \"string\"");
        else if (depth_ == 1)
            wrong("its section \"" + section_ + "\" is not an object");
        else if (kind_ == Kind::Int)
            wrong(where() + " is not a whole number from -2147483648 to 2147483647");
        else if (kind_ == Kind::Float)
            wrong(where() + " is not a number within the 32-bit float range "
                            "(or \"NaN\", \"Infinity\", \"-Infinity\")");
        else
            wrong(where() + " is not a string");
    }

    bool scalar(const Json& v)
    {
        if (!shapeError.empty()) return true;
        if (depth_ != 2) {
            misplaced();
            return true;
        }
        if (kind_ == Kind::Int) {
            if (auto i = asInt(v)) {
                entries.emplace_back(std::move(key_), *i);
                return true;
            }
        } else if (kind_ == Kind::Float) {
            if (auto f = asFloat(v)) {
                entries.emplace_back(std::move(key_), *f);
                return true;
            }
        }
        misplaced();
        return true;
    }

    bool open(bool object)
    {
        if (depth_ >= maxDepth) {
            shapeError = "its arrays and objects nest deeper than " + std::to_string(maxDepth) + " levels";
            return false;
        }
        // Only the top level and the sections are objects.
        if (shapeError.empty() && (!object || depth_ >= 2)) misplaced();
        ++depth_;
        return true;
    }
    bool close()
    {
        --depth_;
        return true;
    }

    int depth_ = 0;
    Kind kind_ = Kind::Int;
    std::string section_;
    std::string key_;
};

} // namespace

PreferenceFile::ReadResult PreferenceFile::parse(std::string_view text)
{
    EntryReader reader;
    const bool parsed = Json::sax_parse(text.begin(), text.end(), &reader);
    if (!reader.syntaxError.empty()) return bad(std::move(reader.syntaxError));
    if (!reader.shapeError.empty()) return bad(std::move(reader.shapeError));
    if (!parsed) return bad("it is not valid JSON");

    // A key repeated in one section keeps its last value, as a JSON object
    // does; a key in two sections is an error.
    PreferenceEntries& entries = reader.entries;
    std::vector<std::uint32_t> order(entries.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return entries[a].first < entries[b].first; });
    std::vector<bool> dropped(entries.size(), false);
    for (std::size_t i = 1; i < order.size(); ++i) {
        const auto& before = entries[order[i - 1]];
        const auto& here = entries[order[i]];
        if (before.first != here.first) continue;
        if (before.second.index() != here.second.index())
            return bad("the key " + logText(here.first) + " appears in more than one section");
        dropped[order[i - 1]] = true;
    }
    order = {};
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!dropped[i]) {
            if (kept != i) entries[kept] = std::move(entries[i]);
            ++kept;
        }
    entries.resize(kept);
    ReadResult r;
    r.status = ReadResult::Status::Loaded;
    r.entries = std::move(entries);
    return r;
}

PreferenceFile::ReadResult PreferenceFile::read(const std::string& path)
{
    // Looked at before it is opened: opening a FIFO waits, a device may act on open.
    struct stat before {};
    if (::stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) {
        ReadResult r;
        r.status = ReadResult::Status::NotAFile;
        r.problem = S_ISDIR(before.st_mode)    ? "it is a folder"
                    : S_ISFIFO(before.st_mode) ? "it is a FIFO"
                    : S_ISCHR(before.st_mode) || S_ISBLK(before.st_mode) ? "it is a device"
                                                                            : "it is not a regular file";
        return r;
    }
    // O_NONBLOCK: a FIFO put at the path since the look must not hang the start-up.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        int e = errno;
        if (e == ENOENT || e == ENOTDIR) return {};
        return bad("it cannot be opened (" + errnoText(e) + ")");
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat st {};
    if (::fstat(fd, &st) != 0) return bad("it cannot be examined (" + errnoText(errno) + ")");
    if (!S_ISREG(st.st_mode)) return bad("it is not a regular file");
    if (std::uint64_t(st.st_size) > maxFileBytes)
        return bad("it is larger than " + std::to_string(maxFileBytes >> 20) + " MiB");

    std::string text;
    text.reserve(std::size_t(st.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return bad("reading it failed (" + errnoText(errno) + ")");
        }
        if (n == 0) break;
        text.append(buffer, std::size_t(n));
        if (text.size() > maxFileBytes)
            return bad("it is larger than " + std::to_string(maxFileBytes >> 20) + " MiB");
    }
    return parse(text);
}

std::string PreferenceFile::serialize(const PreferenceEntries& entries)
{
    Json doc = {{"int", Json::object()}, {"float", Json::object()}, {"string", Json::object()}};
    Json& ints = doc["int"];
    Json& floats = doc["float"];
    Json& strings = doc["string"];
    for (const auto& [key, value] : entries) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            ints[key] = *i;
        } else if (const auto* f = std::get_if<float>(&value)) {
            if (std::isnan(*f))
                floats[key] = nanText;
            else if (std::isinf(*f))
                floats[key] = *f > 0 ? infText : negInfText;
            else
                floats[key] = *f;
        } else {
            strings[key] = std::get<std::string>(value);
        }
    }
    std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace);
    text += '\n';
    if (text.size() > maxFileBytes) {
        text = doc.dump(-1, ' ', false, Json::error_handler_t::replace);
        text += '\n';
    }
    return text;
}

std::string PreferenceFile::writeAtomically(const std::string& linkOrFile, std::string_view text)
{
    const fs::path target = followLinks(linkOrFile);
    const std::string path = target.string();
    const fs::path dir = target.parent_path();
    if (!dir.empty()) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec) return "cannot create the folder " + dir.string() + " (" + ec.message() + ")";
    }

    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot create " + temp + " (" + errnoText(errno) + ")";

    auto fail = [&](const std::string& what, int e) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return what + " " + temp + " (" + errnoText(e) + ")";
    };
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write", errno);
        }
        p += n;
        left -= std::size_t(n);
    }
    if (::fsync(fd) != 0) return fail("cannot flush", errno);
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return fail("cannot close", errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int e = errno;
        ::unlink(temp.c_str());
        return "cannot replace " + path + " (" + errnoText(e) + ")";
    }
    // Makes the rename itself durable. Some file systems refuse fsync on a
    // directory; the file is in place either way, so that is not a failure.
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        (void)::fsync(dfd);
        ::close(dfd);
    }
    return {};
}

std::optional<std::string> PreferenceFile::moveAside(const std::string& path, std::string& error)
{
    for (int n = 1; n <= 100000; ++n) {
        const std::string dest = path + ".bad-" + std::to_string(n);
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, dest.c_str(), RENAME_NOREPLACE) == 0) return dest;
        int e = errno;
        if (e == EEXIST) continue;
        if (e == EINVAL || e == ENOSYS) {
            // A file system without no-replace renames: check, then rename.
            struct stat st {};
            if (::lstat(dest.c_str(), &st) == 0) continue;
            if (::rename(path.c_str(), dest.c_str()) == 0) return dest;
            e = errno;
        }
        error = errnoText(e);
        return std::nullopt;
    }
    error = "every name up to " + path + ".bad-100000 is taken";
    return std::nullopt;
}

void PreferenceFile::removeStaleTemps(const std::string& path)
{
    const fs::path target = followLinks(path);
    const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string prefix = target.filename().string() + ".tmp-";
    std::error_code ec;
    fs::directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const long pid = std::strtol(digits.c_str(), nullptr, 10);
        if (pid <= 0 || pid == long(::getpid())) continue;
        if (::kill(pid_t(pid), 0) == -1 && errno == ESRCH) {
            std::error_code removeError;
            fs::remove(it->path(), removeError);
        }
    }
}

std::string PreferenceFile::defaultPath()
{
    std::string base;
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        std::string home;
        if (const char* h = std::getenv("HOME"); h && h[0] != '\0') {
            home = h;
        } else {
            struct passwd pw {};
            struct passwd* found = nullptr;
            std::vector<char> buf(16384);
            if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && pw.pw_dir)
                home = pw.pw_dir;
        }
        if (home.empty()) return {};
        base = home + "/.local/share";
    }
    return base + "/clearance/preferences.json";
}

} // namespace eng
