/*
 * Keeps the entries in a map and moves them to and from disk. The first read, store or delete
 * loads the file through ensureOpen; later reads touch only the map. Changes set dirty_, and
 * saveNow turns a dirty store into a snapshot for the writer, which it creates when first needed.
 * The writer's messages wait with it until a save, flush, frame end, reopening or stop passes them
 * to the log. An empty path_ on an opened store means memory only.
 */
#include "engine/prefs/Preferences.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/internal/PreferenceFile.h"
#include "engine/prefs/internal/PreferenceWriter.h"

#include <cstring>

namespace eng {

namespace {

// Equal values are not a change; floats compare by bits so that re-storing a
// NaN is not a change and 0.0 to -0.0 is.
bool sameValue(const PreferenceValue& a, const PreferenceValue& b)
{
    // Int 1 and float 1.0 count as different; the check also keeps std::get<float> below from
    // throwing.
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof(float)) == 0;
    }
    return a == b;
}

} // namespace

Preferences::Preferences() = default;

// Does not save: changes made since the last save are lost unless quit() ran first.
Preferences::~Preferences() { stopWriter(); }

Preferences& Preferences::instance() { return Engine::current().module<Preferences>(); }

std::string Preferences::defaultPath() { return PreferenceFile::defaultPath(); }

void Preferences::ensureOpen()
{
    // open() and openInMemory() set opened_ too, so calling either one first keeps the default
    // file from being read.
    if (opened_) return;
    std::string path = defaultPath();
    if (path.empty()) {
        path = "preferences.json";
        Log::line("Preferences: no home folder is known (HOME and XDG_DATA_HOME are unset), so the "
                  "store uses preferences.json in the working folder; set HOME or pass --prefs FILE");
    }
    open(path);
}

void Preferences::open(const std::string& path)
{
    if (writer_) {
        // A save still queued may be for this same path; reading before it lands would load older
        // values.
        writer_->flush();
        logWriterMessages();
    }
    path_ = path;
    opened_ = true;
    dirty_ = false;
    entries_.clear();

    // A missing file leaves the map empty but path_ set, so the next save with changes can create
    // it.
    PreferenceFile::ReadResult file = PreferenceFile::read(path);
    using Status = PreferenceFile::ReadResult::Status;
    if (file.status == Status::Loaded) {
        entries_.reserve(file.entries.size());
        for (auto& [key, value] : file.entries) entries_.insert_or_assign(std::move(key), std::move(value));
    } else if (file.status == Status::NotAFile) {
        // Never renamed or replaced: it may be a device or a folder the user needs.
        Log::format("Preferences: {} is not a regular file ({}); the game runs with default settings and "
                    "saves nothing. Pass --prefs with the path of a file",
                    path, file.problem);
        path_.clear();
        return;
    } else if (file.status == Status::Bad) {
        std::string error;
        if (auto moved = PreferenceFile::moveAside(path, error))
            Log::format("Preferences: could not read {}: {}. Moved it to {}; the game starts from "
                        "default settings",
                        path, file.problem, *moved);
        else
            Log::format("Preferences: could not read {}: {}, and could not move it aside ({}); the game "
                        "starts from default settings and the next save replaces it",
                        path, file.problem, error);
    }
    PreferenceFile::removeStaleTemps(path);
}

void Preferences::openInMemory()
{
    if (writer_) {
        writer_->flush();
        logWriterMessages();
    }
    path_.clear();
    opened_ = true;
    dirty_ = false;
    entries_.clear();
}

// The pointer lasts only until the entry is erased or the store is cleared or reopened; the
// getters copy the value at once.
const Preferences::Value* Preferences::find(const std::string& key)
{
    ensureOpen();
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

void Preferences::store(const std::string& key, Value value)
{
    ensureOpen();
    // The value is copied here, not moved, since it is still needed for the comparison when the
    // key exists.
    auto [it, inserted] = entries_.try_emplace(key, value);
    if (!inserted) {
        if (sameValue(it->second, value)) return;
        it->second = std::move(value);
    }
    dirty_ = true;
}

std::int32_t Preferences::getInt(const std::string& key, std::int32_t def)
{
    // A missing key and a key of another type both end as a null pointer and give def; hasKey
    // tells them apart.
    const Value* v = instance().find(key);
    const std::int32_t* i = v ? std::get_if<std::int32_t>(v) : nullptr;
    return i ? *i : def;
}

float Preferences::getFloat(const std::string& key, float def)
{
    const Value* v = instance().find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : def;
}

std::string Preferences::getString(const std::string& key, std::string def)
{
    const Value* v = instance().find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : def;
}

void Preferences::setInt(const std::string& key, std::int32_t value) { instance().store(key, value); }

void Preferences::setFloat(const std::string& key, float value) { instance().store(key, value); }

void Preferences::setString(const std::string& key, const std::string& value)
{
    instance().store(key, value);
}

bool Preferences::hasKey(const std::string& key) { return instance().find(key) != nullptr; }

void Preferences::deleteKey(const std::string& key)
{
    Preferences& p = instance();
    // Without loading first, the delete would find nothing and a later load would bring the key
    // back.
    p.ensureOpen();
    if (p.entries_.erase(key) > 0) p.dirty_ = true;
}

void Preferences::deleteAll()
{
    Preferences& p = instance();
    p.ensureOpen();
    if (p.entries_.empty()) return;
    p.entries_.clear();
    p.dirty_ = true;
}

void Preferences::save() { instance().saveNow(); }

void Preferences::saveNow()
{
    // The per-frame path: nothing changed means two loads and a return.
    if (!dirty_) {
        if (writer_ && writer_->hasMessages()) logWriterMessages();
        return;
    }
    if (path_.empty()) { // in memory only
        dirty_ = false;
        return;
    }
    // A copy, so the game can go on changing entries_ while the writer works on the snapshot.
    PreferenceSnapshot snapshot;
    snapshot.path = path_;
    snapshot.entries.reserve(entries_.size());
    for (const auto& entry : entries_) snapshot.entries.emplace_back(entry);
    if (!writer_) writer_ = std::make_unique<PreferenceWriter>();
    writer_->submit(std::move(snapshot));
    // Cleared at the hand-over, not when the file is written, so later saves stay cheap while the
    // writer is busy.
    dirty_ = false;
    if (writer_->hasMessages()) logWriterMessages();
}

void Preferences::flush()
{
    if (!writer_) return;
    writer_->flush();
    logWriterMessages();
}

std::uint64_t Preferences::filesWritten() const
{
    // A writer's own count goes away with it: 3 files from a stopped writer and 2 from the current
    // one give 5.
    return filesWrittenBefore_ + (writer_ ? writer_->filesWritten() : 0);
}

void Preferences::endFrame()
{
    if (writer_ && writer_->hasMessages()) logWriterMessages();
}

// An orderly quit keeps what the player did, saved or not.
void Preferences::quit()
{
    // Saving comes first because it may create a writer, which stopWriter then ends.
    save();
    stopWriter();
}

void Preferences::stopWriter()
{
    if (!writer_) return;
    // Stopping may still write a file and leave messages, so both messages and count are taken
    // after it, and before reset() destroys the writer.
    writer_->stop();
    logWriterMessages();
    filesWrittenBefore_ += writer_->filesWritten();
    writer_.reset();
}

void Preferences::logWriterMessages()
{
    if (!writer_) return;
    for (const std::string& line : writer_->takeMessages()) Log::line(line);
}

} // namespace eng
