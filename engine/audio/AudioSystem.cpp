/*
 * Stands between the audio sources and the backend: each voice id handed out maps to a record with
 * the backend's own voice id and the last settings given. Setters write the record first and then
 * forward to the backend, which is what lets setBackend() rebuild the voices elsewhere. Calls with
 * an unknown id do nothing. Clips are cached by asset path and pass through forBackend() on their
 * way to a backend, and endFrame() moves the backend's clock.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace eng {

AudioSystem::AudioSystem() : backend_(std::make_unique<SilentAudioBackend>()) {}

AudioSystem::~AudioSystem()
{
    // The backend is still alive here, because members are destroyed only after this body has run.
    for (auto& [id, v] : voices_) backend_->destroyVoice(v.backendVoice);
}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend)
{
    // Refusing null keeps backend_ set at all times, so the other methods use it unchecked.
    if (!backend) return;
    // The stored backend ids mean something only to the old backend, so they are given back before
    // it is replaced.
    for (auto& [id, v] : voices_) backend_->destroyVoice(v.backendVoice);
    backend_ = std::move(backend);
    for (auto& [id, v] : voices_) {
        v.backendVoice = backend_->createVoice();
        // forBackend() asks the new backend whether it needs samples, so backend_ must already be
        // replaced. Clips that a silent backend never needed decoded are decoded here.
        backend_->setClip(v.backendVoice, forBackend(v.clip));
        backend_->setLoop(v.backendVoice, v.loop);
        backend_->setGain(v.backendVoice, v.gain);
        backend_->setPitch(v.backendVoice, v.pitch);
    }
}

AudioSystem::VoiceState* AudioSystem::find(Voice voice)
{
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

AudioSystem::Voice AudioSystem::createVoice()
{
    // Counts from 1, so 0 is free to mean "no voice" in AudioSource. The id stays usable even if
    // the backend returns 0 for its own voice.
    const Voice id = next_++;
    VoiceState v;
    v.backendVoice = backend_->createVoice();
    voices_.emplace(id, std::move(v));
    return id;
}

void AudioSystem::destroyVoice(Voice voice)
{
    if (VoiceState* v = find(voice)) {
        backend_->destroyVoice(v->backendVoice);
        voices_.erase(voice);
    }
}

void AudioSystem::setClip(Voice voice, std::shared_ptr<const AudioClip> clip)
{
    if (VoiceState* v = find(voice)) {
        // The record keeps the clip as given, even when forBackend() turns it into null for the
        // present backend.
        v->clip = std::move(clip);
        backend_->setClip(v->backendVoice, forBackend(v->clip));
    }
}

std::shared_ptr<const AudioClip> AudioSystem::forBackend(const std::shared_ptr<const AudioClip>& clip) const
{
    if (!clip || !backend_->needsSamples()) return clip;
    std::string error;
    if (clip->decode(error)) return clip;
    // decode() fills the error only on its first failure, so several voices sharing a bad clip
    // give one log line.
    if (!error.empty()) Log::format("audio: {}; sources using it stay silent", error);
    return nullptr;
}

void AudioSystem::setLoop(Voice voice, bool loop)
{
    if (VoiceState* v = find(voice)) {
        v->loop = loop;
        backend_->setLoop(v->backendVoice, loop);
    }
}

void AudioSystem::setGain(Voice voice, float gain)
{
    if (VoiceState* v = find(voice)) {
        v->gain = gain;
        backend_->setGain(v->backendVoice, gain);
    }
}

void AudioSystem::setPitch(Voice voice, float pitch)
{
    if (VoiceState* v = find(voice)) {
        v->pitch = pitch;
        backend_->setPitch(v->backendVoice, pitch);
    }
}

void AudioSystem::play(Voice voice)
{
    if (VoiceState* v = find(voice)) backend_->play(v->backendVoice);
}

void AudioSystem::stop(Voice voice)
{
    if (VoiceState* v = find(voice)) backend_->stop(v->backendVoice);
}

bool AudioSystem::isPlaying(Voice voice) const
{
    auto it = voices_.find(voice);
    return it != voices_.end() && backend_->isPlaying(it->second.backendVoice);
}

std::shared_ptr<const AudioClip> AudioSystem::clip(const std::string& assetPath, const std::string& user)
{
    // A cached null counts as found too, so a bad file is neither read nor logged a second time.
    if (auto it = clips_.find(assetPath); it != clips_.end()) return it->second;
    std::string error;
    std::shared_ptr<const AudioClip> loaded = AudioClip::loadWav(resolve(assetPath), error);
    if (!loaded)
        Log::format("audio: {}{}; sources using '{}' stay silent", user.empty() ? "" : user + ": ", error,
                    assetPath);
    clips_.emplace(assetPath, loaded);
    return loaded;
}

std::string AudioSystem::resolve(const std::string& assetPath) const
{
    if (!clipRoot_.empty()) return clipRoot_ + "/" + assetPath;
    return Engine::exists() ? Engine::current().dataPath(assetPath) : assetPath;
}

int AudioSystem::preloadClips(const std::string& folder)
{
    std::error_code ec;
    std::vector<std::string> names;
    // If the folder cannot be opened, the error code is set and the loop has no entries.
    // Subfolders are not searched, and the extension must match exactly: "hum.WAV" is skipped.
    for (const auto& entry : std::filesystem::directory_iterator(resolve(folder), ec))
        if (entry.is_regular_file() && entry.path().extension() == ".wav")
            names.push_back(entry.path().filename().string());
    if (ec) {
        Log::format("audio: sound folder '{}' cannot be read ({}); sounds load when first played", resolve(folder),
                    ec.message());
        return 0;
    }
    std::sort(names.begin(), names.end()); // the same log order on every file system
    int loaded = 0;
    // The cache key is the joined path, such as "sounds/engine_hum.wav"; a source must spell its
    // clip path the same way to find the preloaded clip.
    for (const std::string& name : names)
        if (clip(folder + "/" + name, "preloading")) ++loaded;
    return loaded;
}

void AudioSystem::advance(float seconds) { backend_->update(seconds); }

void AudioSystem::endFrame() { advance(Time::unscaledDelta()); }


} // namespace eng
