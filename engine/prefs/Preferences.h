#pragma once
// The preferences store: typed 32-bit integer, 32-bit float and string entries
// that outlive the process, kept in one JSON file that a person or a test can
// read and prepare:
//   {"int": {"Coin": 150}, "float": {"savePitch": 40.0}, "string": {"Bonus24Time": "..."}}
//
// Game code uses the static facade, which works on the current Engine's module.
// Main thread only. A key holds one type at a time: setting an int replaces a
// float of the same key, and reading a key as another type gives the default.
//
// Writes change memory only; save() hands a snapshot of the whole store to a
// background writer, which replaces the file atomically (a crash at any moment
// leaves the old or the new file whole). A write not followed by a save reaches
// the file with the next save anyone makes. Setting a value equal to the stored
// one is not a change, and a save with no change since the last one does
// nothing, so saving every frame is free. An orderly quit (the application's
// quit notification) saves whatever is still unsaved, so nothing a player did
// is lost.
//
// The file is read when the store is first used: the one given to open(), else
// defaultPath(). A missing file is an empty store. A file that cannot be read or
// has the wrong shape is renamed to <file>.bad-<n>, one log line says so, and
// the store starts empty. A path holding something other than a regular file
// (a folder, a device) is left alone and the store runs in memory. The exact file rules are in engine/prefs/README.md.
#include "engine/core/Module.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>

namespace eng {

class PreferenceWriter;

class Preferences : public Module {
public:
    Preferences();
    // Waits for saves already handed to the writer (see quit()).
    ~Preferences() override;
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The current Engine's store.
    static Preferences& instance();

    static std::int32_t getInt(const std::string& key, std::int32_t def = 0);
    static void setInt(const std::string& key, std::int32_t value);
    static float getFloat(const std::string& key, float def = 0.0f);
    static void setFloat(const std::string& key, float value);
    static std::string getString(const std::string& key, std::string def = "");
    static void setString(const std::string& key, const std::string& value);
    // True whatever the key's type.
    static bool hasKey(const std::string& key);
    static void deleteKey(const std::string& key);
    static void deleteAll();
    static void save();

    // Uses `path` from now on and loads it, replacing what is in memory (saves
    // already made still go to the previous file; unsaved changes are dropped).
    // The application calls it with --prefs before the game starts.
    void open(const std::string& path);
    // Starts an empty store backed by no file: saves do nothing. For tests of
    // code that uses the store and must not touch the user's file.
    void openInMemory();
    // The file in use; empty until the store is first used or opened, and in memory.
    const std::string& path() const { return path_; }
    // Blocks until every save made so far is on disk; while saving fails (and
    // is retried every few seconds) it returns at once.
    void flush();
    // Files written by this store since it was created (not counting failures).
    std::uint64_t filesWritten() const;

    // $XDG_DATA_HOME/clearance/preferences.json, else
    // $HOME/.local/share/clearance/preferences.json.
    static std::string defaultPath();

    // Passes the writer's messages to the log.
    void endFrame() override;
    // Waits for the writer, which makes one last attempt if saving was failing,
    // and ends its thread; a later save starts a new one.
    void quit() override;

private:
    using Value = std::variant<std::int32_t, float, std::string>;

    void ensureOpen();
    const Value* find(const std::string& key);
    void store(const std::string& key, Value value);
    void saveNow();
    void stopWriter();
    void logWriterMessages();

    std::string path_;
    bool opened_ = false;
    bool dirty_ = false; // changed since the last save
    std::unordered_map<std::string, Value> entries_;
    std::unique_ptr<PreferenceWriter> writer_; // started by the first save that has work
    std::uint64_t filesWrittenBefore_ = 0;     // by writers already stopped
};

} // namespace eng
