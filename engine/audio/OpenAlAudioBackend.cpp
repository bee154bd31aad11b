/*
 * Plays voices as OpenAL sources, each with at most one clip attached. The clip's samples are
 * uploaded once into a buffer that is counted and shared by the voices using it, and deleted when
 * the last one lets go. AL calls act on the process-wide current context, so methods that touch a
 * source first find the voice and then make this backend's context current. A device backend mixes
 * by itself, whereas a loopback backend produces sound only in render(). Both open functions fill
 * an Impl step by step and drop it on failure, which frees what was opened so far.
 */
#include "engine/audio/OpenAlAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fmt/format.h>

#include <unordered_map>

namespace eng {

namespace {

struct DeviceCloser {
    void operator()(ALCdevice* d) const { alcCloseDevice(d); }
};
struct ContextDestroyer {
    void operator()(ALCcontext* c) const
    {
        // OpenAL does not destroy a context that is current, so it is released first. Another
        // backend's current context is left alone.
        if (alcGetCurrentContext() == c) alcMakeContextCurrent(nullptr);
        alcDestroyContext(c);
    }
};

} // namespace

// Holds the device, context, sources and buffers of one backend. The destructor body runs before
// the members go, so its AL calls still have a context.
struct OpenAlAudioBackend::Impl {
    // Declared before the context so that the context goes first.
    std::unique_ptr<ALCdevice, DeviceCloser> device;
    std::unique_ptr<ALCcontext, ContextDestroyer> context;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr; // set for a loopback device
    int sampleRate = 0;
    std::string name;
    bool outOfVoicesLogged = false;

    // One uploaded clip and the number of voices it is attached to. Holding the clip keeps its
    // address valid as the map key and as the plain pointer in Source.
    struct Buffer {
        std::shared_ptr<const AudioClip> clip;
        ALuint id = 0;
        int users = 0;
    };
    // Keyed by the clip object, not its content: two clips loaded separately from the same file
    // get a buffer each.
    std::unordered_map<const AudioClip*, Buffer> buffers;
    struct Source {
        ALuint id = 0;
        const AudioClip* clip = nullptr;
    };
    std::unordered_map<Voice, Source> sources;
    // Starts at 1, so the 0 that createVoice() returns on failure never matches a source.
    Voice next = 1;

    // OpenAL's current context is process-wide; several backends (tests) may live at once.
    void makeCurrent() const
    {
        if (alcGetCurrentContext() != context.get()) alcMakeContextCurrent(context.get());
    }
    Source* find(Voice v)
    {
        auto it = sources.find(v);
        return it == sources.end() ? nullptr : &it->second;
    }
    // Returns the clip's buffer and counts one more user, uploading on first use. Two voices on
    // one clip give one buffer with users at 2; the first release() leaves 1 and the second
    // deletes it. Each call must be paired with one release().
    ALuint acquire(const std::shared_ptr<const AudioClip>& clip)
    {
        auto it = buffers.find(clip.get());
        if (it == buffers.end()) {
            Buffer b;
            b.clip = clip;
            alGenBuffers(1, &b.id);
            const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
            // samples() decodes the clip if that has not happened yet. The size is in bytes: 1000
            // stereo frames are 2000 samples, or 4000 bytes. OpenAL copies the data.
            alBufferData(b.id, format, clip->samples().data(), ALsizei(clip->samples().size_bytes()),
                         clip->sampleRate());
            it = buffers.emplace(clip.get(), std::move(b)).first;
        }
        ++it->second.users;
        return it->second.id;
    }
    void release(const AudioClip* clip)
    {
        auto it = buffers.find(clip);
        // The count goes down only when the clip is found, since the test stops at the first true
        // part.
        if (it == buffers.end() || --it->second.users > 0) return;
        alDeleteBuffers(1, &it->second.id);
        buffers.erase(it);
    }
    // The order matters: OpenAL refuses to change the buffer of a playing source, and refuses to
    // delete a buffer that is still attached. So the source stops, lets go of the buffer, and only
    // then is the count lowered.
    void detach(Source& s)
    {
        alSourceStop(s.id);
        alSourcei(s.id, AL_BUFFER, 0);
        if (s.clip) release(s.clip);
        // Cleared so that a second detach() does not release the same use twice.
        s.clip = nullptr;
    }
    ~Impl()
    {
        // An open that failed before its context was made has no sources to free and no context to
        // call AL in.
        if (!context) return;
        makeCurrent();
        for (auto& [v, s] : sources) {
            detach(s);
            alDeleteSources(1, &s.id);
        }
        sources.clear();
    }
};

namespace {

std::unique_ptr<ALCcontext, ContextDestroyer> makeContext(ALCdevice* device, const ALCint* attributes,
                                                          std::string& error)
{
    std::unique_ptr<ALCcontext, ContextDestroyer> context(alcCreateContext(device, attributes));
    if (!context) {
        error = fmt::format("OpenAL could not create a context (ALC error 0x{:x})", alcGetError(device));
        return context;
    }
    // The distance model is set on the current context, so the new one has to be current first.
    alcMakeContextCurrent(context.get());
    // Sounds are not positioned: no distance attenuation, listener at the origin.
    alDistanceModel(AL_NONE);
    return context;
}

} // namespace

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

OpenAlAudioBackend::~OpenAlAudioBackend() = default;

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::openDevice(std::string& error)
{
    auto impl = std::make_unique<Impl>();
    impl->device.reset(alcOpenDevice(nullptr));
    if (!impl->device) {
        error = "no sound device opens (set ALSOFT_DRIVERS=null to run without one)";
        return nullptr;
    }
    impl->context = makeContext(impl->device.get(), nullptr, error);
    if (!impl->context) return nullptr;
    ALCint rate = 0;
    // No rate was requested, so ask the device which one it mixes at.
    alcGetIntegerv(impl->device.get(), ALC_FREQUENCY, 1, &rate);
    impl->sampleRate = rate;
    const ALCchar* device = alcGetString(impl->device.get(), ALC_DEVICE_SPECIFIER);
    impl->name = fmt::format("OpenAL Soft: {}", device ? device : "default device");
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(impl)));
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::openLoopback(int sampleRate, std::string& error)
{
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "this OpenAL has no ALC_SOFT_loopback extension; install OpenAL Soft (libopenal1)";
        return nullptr;
    }
    // Extension functions are fetched by name at run time, so the program also links and starts
    // with an OpenAL that lacks them.
    auto openLoop = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoop || !supported || !render) {
        error = "OpenAL's loopback functions are missing; install OpenAL Soft (libopenal1)";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->device.reset(openLoop(nullptr));
    if (!impl->device) {
        error = "OpenAL could not open a loopback device";
        return nullptr;
    }
    // Checked before the context is made, so an unsupported rate gets a message that names rates
    // to use.
    if (!supported(impl->device.get(), sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        error = fmt::format("OpenAL cannot render stereo float at {} Hz; use 44100 or 48000", sampleRate);
        return nullptr;
    }
    // Key and value pairs, ended by a single 0. HRTF is turned off so that its headphone filtering
    // does not alter the rendered mix.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE, 0};
    impl->context = makeContext(impl->device.get(), attributes, error);
    if (!impl->context) return nullptr;
    // Being set is what marks this backend as a loopback one; render() tests it.
    impl->renderSamples = render;
    impl->sampleRate = sampleRate;
    impl->name = "OpenAL Soft: loopback";
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(impl)));
}

bool OpenAlAudioBackend::installDefaultDevice(AudioSystem& system)
{
    std::string error;
    std::unique_ptr<OpenAlAudioBackend> backend = openDevice(error);
    if (!backend) {
        Log::format("audio: {}; the game plays silently", error);
        return false;
    }
    // Voices created before this point are rebuilt on the device by setBackend().
    system.setBackend(std::move(backend));
    return true;
}

const char* OpenAlAudioBackend::name() const { return impl_->name.c_str(); }

AudioBackend::Voice OpenAlAudioBackend::createVoice()
{
    impl_->makeCurrent();
    // Clears any earlier error, so the check below reports on alGenSources alone.
    alGetError();
    ALuint id = 0;
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) {
        if (!impl_->outOfVoicesLogged)
            Log::format("audio: OpenAL has no voice left ({} in use); further sources stay silent",
                        impl_->sources.size());
        impl_->outOfVoicesLogged = true;
        return 0;
    }
    // Position zero relative to the listener puts the sound exactly where the listener is.
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(id, AL_POSITION, 0.0f, 0.0f, 0.0f);
    const Voice v = impl_->next++;
    impl_->sources.emplace(v, Impl::Source{id, nullptr});
    return v;
}

void OpenAlAudioBackend::destroyVoice(Voice voice)
{
    Impl::Source* s = impl_->find(voice);
    if (!s) return;
    impl_->makeCurrent();
    impl_->detach(*s);
    alDeleteSources(1, &s->id);
    impl_->sources.erase(voice);
}

void OpenAlAudioBackend::setClip(Voice voice, std::shared_ptr<const AudioClip> clip)
{
    Impl::Source* s = impl_->find(voice);
    if (!s) return;
    impl_->makeCurrent();
    // The old clip is let go before the new one is taken. Setting the same clip again on its only
    // voice therefore deletes the buffer and uploads it anew; the parameter keeps the clip alive
    // meanwhile.
    impl_->detach(*s);
    if (!clip) return;
    const ALuint buffer = impl_->acquire(clip);
    alSourcei(s->id, AL_BUFFER, ALint(buffer));
    s->clip = clip.get();
}

void OpenAlAudioBackend::setLoop(Voice voice, bool loop)
{
    if (Impl::Source* s = impl_->find(voice)) {
        impl_->makeCurrent();
        alSourcei(s->id, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

void OpenAlAudioBackend::setGain(Voice voice, float gain)
{
    if (Impl::Source* s = impl_->find(voice)) {
        impl_->makeCurrent();
        // OpenAL rejects a negative gain and would keep the old one, so -0.5 is sent as 0.
        alSourcef(s->id, AL_GAIN, gain < 0.0f ? 0.0f : gain);
    }
}

void OpenAlAudioBackend::setPitch(Voice voice, float pitch)
{
    if (Impl::Source* s = impl_->find(voice)) {
        impl_->makeCurrent();
        alSourcef(s->id, AL_PITCH, pitch < 0.0f ? 0.0f : pitch);
    }
}

void OpenAlAudioBackend::play(Voice voice)
{
    Impl::Source* s = impl_->find(voice);
    if (!s || !s->clip) return;
    impl_->makeCurrent();
    alSourceRewind(s->id);
    alSourcePlay(s->id);
}

void OpenAlAudioBackend::stop(Voice voice)
{
    if (Impl::Source* s = impl_->find(voice)) {
        impl_->makeCurrent();
        alSourceStop(s->id);
    }
}

bool OpenAlAudioBackend::isPlaying(Voice voice) const
{
    auto it = impl_->sources.find(voice);
    if (it == impl_->sources.end()) return false;
    impl_->makeCurrent();
    // Stays at stopped if the query fails, so the voice then counts as not playing.
    ALint state = AL_STOPPED;
    alGetSourcei(it->second.id, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// Nothing to move forward here: the device runs on its own clock, and a loopback device advances
// by the frames render() asks for.
void OpenAlAudioBackend::update(float) {}

bool OpenAlAudioBackend::render(std::span<float> out)
{
    if (!impl_->renderSamples) return false;
    impl_->makeCurrent();
    // Two floats make one stereo frame: 960 floats are 480 frames, or 10 ms at 48000 Hz. With an
    // odd size the last float is left untouched.
    impl_->renderSamples(impl_->device.get(), out.data(), ALCsizei(out.size() / 2));
    return true;
}

int OpenAlAudioBackend::sampleRate() const { return impl_->sampleRate; }

} // namespace eng
