// What sound costs: start-up (checking the sound folder's headers), decoding
// the longest clip on its first play, the silent backend's frame in a
// headless run, and OpenAL Soft mixing the driving scene's voices (loopback,
// the same mixer a device uses). items/s of the mix is frames mixed per second:
// divide by 48000 for how many times faster than real time it runs.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#if CLEARANCE_HAVE_OPENAL
#include "engine/audio/OpenAlAudioBackend.h"
#endif

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::vector<std::uint8_t> fileBytes(const char* name)
{
    std::ifstream in(std::string(CLEARANCE_ASSETS_DIR) + "/sounds/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::shared_ptr<const eng::AudioClip> clip(const char* name)
{
    std::string error;
    return eng::AudioClip::fromWavBytes(name, fileBytes(name), error);
}

// What the app pays for sound at start-up: every file of assets/sounds read
// and its header checked, nothing decoded.
void PreloadSounds(benchmark::State& state)
{
    eng::Log::setStdout(false);
    for (auto _ : state) {
        eng::AudioSystem audio;
        audio.setClipRoot(CLEARANCE_ASSETS_DIR);
        benchmark::DoNotOptimize(audio.preloadClips("sounds"));
    }
}
BENCHMARK(PreloadSounds);

// The music from bytes in memory to samples, as its first play on a device decodes it.
void ParseMusicWav(benchmark::State& state)
{
    const auto bytes = fileBytes("music_drive.wav");
    for (auto _ : state) {
        std::string error;
        const auto music = eng::AudioClip::fromWavBytes("music", bytes, error);
        benchmark::DoNotOptimize(music->samples().data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(ParseMusicWav);

// One 60 Hz frame of the silent backend with `range(0)` playing voices.
void SilentFrame(benchmark::State& state)
{
    eng::SilentAudioBackend backend;
    const auto hum = clip("engine_hum.wav");
    for (int i = 0; i < state.range(0); ++i) {
        const auto v = backend.createVoice();
        backend.setClip(v, hum);
        backend.setLoop(v, true);
        backend.play(v);
    }
    for (auto _ : state) backend.update(1.0f / 60.0f);
}
BENCHMARK(SilentFrame)->Arg(8)->Arg(64);

#if CLEARANCE_HAVE_OPENAL
// The driving scene: music plus `range(0)` engine hums at different pitches,
// mixed in 10 ms blocks at 48 kHz.
void OpenAlMix(benchmark::State& state)
{
    std::string error;
    auto backend = eng::OpenAlAudioBackend::openLoopback(48000, error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto music = clip("music_drive.wav");
    const auto hum = clip("engine_hum.wav");
    auto add = [&](const std::shared_ptr<const eng::AudioClip>& c, float pitch) {
        const auto v = backend->createVoice();
        backend->setClip(v, c);
        backend->setLoop(v, true);
        backend->setPitch(v, pitch);
        backend->play(v);
    };
    add(music, 1.0f);
    for (int i = 0; i < state.range(0); ++i) add(hum, 0.9f + 0.05f * float(i));
    std::vector<float> block(480 * 2);
    for (auto _ : state) {
        backend->render(block);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * 480);
}
BENCHMARK(OpenAlMix)->Arg(1)->Arg(8);
#endif

} // namespace
