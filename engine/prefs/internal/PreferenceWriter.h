#pragma once
// The background thread that puts preferences snapshots on disk, so that a save
// never makes the frame wait for the file system. Internal to engine/prefs.
//
// Snapshots coalesce: one handed over while another waits replaces it, since
// only the newest state matters. When a write fails, the snapshot (or a newer
// one) waits and is tried again after 1 s, then 2, 4 and 8 s, at most that
// often however many saves come in meanwhile; stop() makes one last attempt.
// The writer never logs (the log belongs to the main thread); it queues
// messages that the owner drains with takeMessages().
#include "engine/prefs/internal/PreferenceSnapshot.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace eng {

class PreferenceWriter {
public:
    PreferenceWriter();
    // Writes what is queued, then ends the thread (see stop()).
    ~PreferenceWriter();
    PreferenceWriter(const PreferenceWriter&) = delete;
    PreferenceWriter& operator=(const PreferenceWriter&) = delete;

    void submit(PreferenceSnapshot snapshot);
    // Blocks until the writer is idle: everything submitted is on disk, or
    // writing is failing and the newest snapshot waits for its retry.
    void flush();
    // Makes one last attempt at a waiting snapshot, then ends the thread; what
    // cannot be written is dropped with a message. Idempotent; submit() after
    // stop() is ignored.
    void stop();

    // Cheap enough for every frame.
    bool hasMessages() const { return hasMessages_.load(std::memory_order_acquire); }
    std::vector<std::string> takeMessages();

    std::uint64_t filesWritten() const { return filesWritten_.load(std::memory_order_acquire); }

private:
    void run();
    void note(std::string message);

    mutable std::mutex mutex_;
    std::condition_variable wake_; // work, retry time or stop
    std::condition_variable idle_; // an attempt finished
    std::optional<PreferenceSnapshot> pending_; // the newest state not yet on disk
    std::chrono::steady_clock::time_point retryAt_{};
    std::chrono::milliseconds backoff_{1000};
    bool writing_ = false;
    bool failing_ = false; // the last attempt failed: wait for retryAt_, report the next success
    bool stopping_ = false;
    bool tooLarge_ = false; // the last snapshot was too large to write (said once)
    std::string lost_; // the file whose last changes could not be written at stop
    std::vector<std::string> messages_;
    std::atomic<bool> hasMessages_{false};
    std::atomic<std::uint64_t> filesWritten_{0};
    std::thread thread_;
};

} // namespace eng
