#pragma once
// The preferences file on disk: reading and checking it, writing it so that a
// crash at any moment leaves the old or the new file whole, and moving a bad
// one aside. No state; every call is safe on any thread. Internal to engine/prefs.
//
// Form (keys sorted, two-space indent when written):
//   {"int": {"Coin": 150}, "float": {"savePitch": 40.0}, "string": {"Bonus24Time": "..."}}
// Every section is optional when read. "int" values are JSON integers in the
// 32-bit range; "float" values are numbers within the 32-bit float range or one
// of the strings "NaN", "Infinity", "-Infinity" (how non-finite floats are
// written); "string" values are strings. A key may appear in one section only.
// Anything else is a wrong-shaped file.
#include "engine/prefs/internal/PreferenceSnapshot.h"

#include <optional>
#include <string>
#include <string_view>

namespace eng {

class PreferenceFile {
public:
    struct ReadResult {
        // NotAFile: something else than a regular file is at the path (a folder,
        // a device, a FIFO); it must be left alone, not moved aside or replaced.
        enum class Status { Missing, Loaded, Bad, NotAFile };
        Status status = Status::Missing;
        PreferenceEntries entries; // when Loaded
        std::string problem;       // when Bad or NotAFile: what is wrong, for the log
    };

    // Files above this size are treated as unreadable rather than loaded, and
    // the writer never writes a larger one (what it writes must read back).
    static constexpr std::size_t maxFileBytes = 16u << 20;

    // Missing covers a path with no file or whose directory does not exist.
    static ReadResult read(const std::string& path);
    // Parses and checks file text; status is Loaded or Bad.
    static ReadResult parse(std::string_view text);
    // File text for the entries; floats are written so that they read back as
    // the same 32-bit value; invalid UTF-8 in keys or strings becomes U+FFFD.
    // Indented for people; compact when the indented text would pass
    // maxFileBytes. The caller checks the result against maxFileBytes.
    static std::string serialize(const PreferenceEntries& entries);

    // Writes `text` to a temporary file beside `path`, flushes it to the device,
    // renames it over `path` and flushes the directory. Creates missing parent
    // directories. A symbolic link at `path` is followed: the file it leads to
    // is replaced and the link stays. Returns an empty string on success,
    // otherwise the reason.
    static std::string writeAtomically(const std::string& path, std::string_view text);

    // Renames `path` to the first free `<path>.bad-<n>` (n from 1; never replaces
    // a file). Returns the new path, or nullopt with `error` set.
    static std::optional<std::string> moveAside(const std::string& path, std::string& error);

    // Removes `<path>.tmp-<pid>` files left by writers that died mid-save
    // (beside the file a link at `path` leads to).
    static void removeStaleTemps(const std::string& path);

    // $XDG_DATA_HOME/clearance/preferences.json, else
    // $HOME/.local/share/clearance/preferences.json (HOME from the password
    // database when unset); empty when no home directory can be found.
    static std::string defaultPath();
};

} // namespace eng
