/*
 * Moves saving onto one background thread. submit() leaves a snapshot in a single slot, and run()
 * takes it out, writes it with the mutex released, then records the result under the mutex again.
 * Two condition variables carry the signals: one wakes the thread for work or stop, the other
 * tells flush() that an attempt has ended. Text for the log is queued under the same mutex until
 * the owner collects it.
 */
#include "engine/prefs/internal/PreferenceWriter.h"

#include "engine/prefs/internal/PreferenceFile.h"
#include "engine/core/ValueText.h"

#include <algorithm>

namespace eng {

namespace {
constexpr std::chrono::milliseconds firstBackoff{1000};
constexpr std::chrono::milliseconds maxBackoff{8000};
} // namespace

// thread_ is declared last in the class, so the mutex, conditions and flags that run() uses exist
// before the thread starts.
PreferenceWriter::PreferenceWriter() : thread_([this] { run(); }) {}

PreferenceWriter::~PreferenceWriter() { stop(); }

void PreferenceWriter::submit(PreferenceSnapshot snapshot)
{
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        pending_ = std::move(snapshot);
    }
    wake_.notify_one();
}

void PreferenceWriter::flush()
{
    std::unique_lock lock(mutex_);
    // A snapshot too large to write also ends the wait, since it is dropped without setting
    // failing_.
    idle_.wait(lock, [this] { return !writing_ && (!pending_ || failing_); });
}

void PreferenceWriter::stop()
{
    {
        std::lock_guard lock(mutex_);
        if (stopping_ && !thread_.joinable()) return;
        stopping_ = true;
    }
    // Cuts short a retry wait, so the last attempt starts at once instead of up to 8 s later.
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(mutex_);
    if (!lost_.empty()) {
        note("Preferences: the changes since the last successful save could not be written to " + lost_ +
             " and are lost");
        lost_.clear();
    }
}

std::vector<std::string> PreferenceWriter::takeMessages()
{
    std::lock_guard lock(mutex_);
    hasMessages_.store(false, std::memory_order_release);
    return std::move(messages_);
}

// The caller must hold mutex_; locking here would deadlock, as run() and stop() already own it.
void PreferenceWriter::note(std::string message)
{
    messages_.push_back(std::move(message));
    hasMessages_.store(true, std::memory_order_release);
}

void PreferenceWriter::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        const bool mayWrite = !failing_ || stopping_ || std::chrono::steady_clock::now() >= retryAt_;
        if (!pending_ || !mayWrite) {
            // Stopping makes mayWrite true, so this point is reached while stopping only when
            // nothing is pending.
            if (stopping_) return;
            idle_.notify_all();
            if (pending_)
                wake_.wait_until(lock, retryAt_);
            else
                wake_.wait(lock);
            continue;
        }
        PreferenceSnapshot snapshot = std::move(*pending_);
        // Moving out of an optional leaves it engaged, so without the reset the emptied snapshot
        // would be written next.
        pending_.reset();

        writing_ = true;
        lock.unlock();
        const std::string text = PreferenceFile::serialize(snapshot.entries);
        // A file the reader would refuse is never written: the old one stays, readable.
        const bool tooLarge = text.size() > PreferenceFile::maxFileBytes;
        const std::string error = tooLarge ? std::string() : PreferenceFile::writeAtomically(snapshot.path, text);
        lock.lock();
        writing_ = false;

        // Must come before the error test: error is empty here too and would count as a successful
        // save.
        if (tooLarge) {
            if (!tooLarge_)
                note("Preferences: not saved to " + snapshot.path + ": the settings would take " +
                     byteSizeText(text.size()) + ", more than the " + byteSizeText(PreferenceFile::maxFileBytes) +
                     " the game reads back; the file keeps its last saved contents. Delete some entries");
            tooLarge_ = true;
            idle_.notify_all();
            continue;
        }
        tooLarge_ = false;

        if (error.empty()) {
            filesWritten_.fetch_add(1, std::memory_order_release);
            if (failing_) note("Preferences: saved to " + snapshot.path + " again");
            failing_ = false;
            backoff_ = firstBackoff;
        } else {
            // One line when saving starts to fail, not one per attempt.
            if (!failing_)
                note("Preferences: could not save " + snapshot.path + " (" + error +
                     "); the changes stay in memory and saving is retried. Free some space or make "
                     "the folder writable, or start the game with --prefs pointing to a writable file");
            failing_ = true;
            retryAt_ = std::chrono::steady_clock::now() + backoff_;
            // The wait is set before doubling: 1000 ms after the first failure, then 2000, 4000,
            // 8000, and 8000 from there on.
            backoff_ = std::min(backoff_ * 2, maxBackoff);
            if (stopping_)
                lost_ = snapshot.path;
            else if (!pending_)
                pending_ = std::move(snapshot);
        }
        idle_.notify_all();
    }
}

} // namespace eng
