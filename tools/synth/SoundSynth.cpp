#include "tools/synth/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tools {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = SoundSynth::kSampleRate;

// xorshift32: the same noise on every platform, unlike std's distributions.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : s_(seed ? seed : 1u) {}
    double next() // uniform in [-1, 1)
    {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return double(s_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t s_;
};

double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// One-pole low-pass run twice around a loop so its start joins its end.
std::vector<double> circularLowPass(const std::vector<double>& in, double cutoffHz)
{
    const double a = std::exp(-2.0 * kPi * cutoffHz / kRate);
    std::vector<double> out(in.size());
    double y = 0.0;
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < in.size(); ++i) {
            y = (1.0 - a) * in[i] + a * y;
            out[i] = y;
        }
    return out;
}

// Scales to `peak` (of full scale) and rounds to 16 bits.
eng::WavFile finish(const std::vector<double>& x, double peak)
{
    double m = 1e-12;
    for (double v : x) m = std::max(m, std::abs(v));
    eng::WavFile wav;
    wav.sampleRate = SoundSynth::kSampleRate;
    wav.channels = 1;
    wav.samples.resize(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double v = std::clamp(x[i] / m * peak, -1.0, 1.0);
        wav.samples[i] = std::int16_t(std::lround(v * 32767.0));
    }
    return wav;
}

// Adds a plucked tone with harmonic amplitudes `partials`, attack `attack` s and
// decay time constant `tau` s, starting at `start` s, lasting `length` s. With
// `wrap` the tone wraps round the buffer end (loops).
void addTone(std::vector<double>& buf, double start, double length, double hz, const std::vector<double>& partials,
             double gain, double attack, double tau, bool wrap, double vibratoHz = 0.0, double vibratoDepth = 0.0)
{
    const auto first = std::int64_t(std::lround(start * kRate));
    const auto count = std::int64_t(length * kRate);
    const auto n = std::int64_t(buf.size());
    double phase = 0.0;
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        std::int64_t at = first + i;
        if (wrap)
            at %= n;
        else if (at >= n)
            break;
        const double f = hz * (1.0 + vibratoDepth * std::sin(2.0 * kPi * vibratoHz * t));
        phase += 2.0 * kPi * f / kRate;
        const double env = std::min(1.0, t / attack) * std::exp(-t / tau) *
                           std::min(1.0, (length - t) / 0.01); // 10 ms fade at the end: no click
        double s = 0.0;
        for (std::size_t k = 0; k < partials.size(); ++k)
            if (f * double(k + 1) < kRate * 0.45) s += partials[k] * std::sin(phase * double(k + 1));
        buf[std::size_t(at)] += gain * env * s;
    }
}

} // namespace

eng::WavFile SoundSynth::engineHum()
{
    // Every component repeats a whole number of times in 2 s: 55 Hz firing,
    // 27.5 Hz half-order lump, noise filtered round the loop.
    const double seconds = 2.0;
    const std::size_t n = std::size_t(seconds * kRate);
    const double f0 = 55.0;
    std::vector<double> buf(n, 0.0);
    Noise rng(0x5eed1u);
    std::vector<double> phases(48);
    for (double& p : phases) p = (rng.next() + 1.0) * kPi;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        double s = 0.0;
        for (int h = 1; h <= 48; ++h) {
            const double f = f0 * h;
            // Falling spectrum with a body resonance near 450 Hz; little above 2.5 kHz,
            // so 1.3 times higher still sounds like an engine, not a buzzer.
            const double a = std::pow(double(h), -1.1) * (1.0 + 2.5 * std::exp(-std::pow((f - 450.0) / 180.0, 2))) *
                             std::exp(-f / 2500.0);
            s += a * std::sin(2.0 * kPi * f * t + phases[std::size_t(h - 1)]);
        }
        // Uneven cylinders: every other firing a little weaker.
        s *= 1.0 + 0.22 * std::sin(2.0 * kPi * (f0 / 2.0) * t);
        buf[i] = s;
    }
    // Exhaust breath: noise in bursts at the firing rate.
    std::vector<double> noise(n);
    for (double& v : noise) v = rng.next();
    noise = circularLowPass(noise, 900.0);
    double rms = 0.0;
    for (double v : buf) rms += v * v;
    rms = std::sqrt(rms / double(n));
    double nrms = 0.0;
    for (double v : noise) nrms += v * v;
    nrms = std::sqrt(nrms / double(n));
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const double pulse = std::pow(0.5 + 0.5 * std::cos(2.0 * kPi * f0 * t), 4.0);
        buf[i] += 0.35 * rms / nrms * noise[i] * (0.3 + pulse);
    }
    return finish(buf, 0.7);
}

eng::WavFile SoundSynth::victorySting()
{
    std::vector<double> buf(std::size_t(2.0 * kRate), 0.0);
    const std::vector<double> bell{1.0, 0.45, 0.22, 0.12, 0.05};
    const int run[] = {72, 76, 79}; // C5 E5 G5
    for (int i = 0; i < 3; ++i) addTone(buf, 0.11 * i, 0.45, noteHz(run[i]), bell, 0.8, 0.005, 0.18, false);
    // Final chord C6 E6 G6 over C5, ringing with a slow shimmer.
    const int chord[] = {84, 88, 91, 72};
    for (int i = 0; i < 4; ++i)
        addTone(buf, 0.33 + 0.012 * i, 1.55, noteHz(chord[i]), bell, i == 3 ? 0.5 : 0.6, 0.006, 0.55, false, 5.5,
                0.003);
    return finish(buf, 0.8);
}

eng::WavFile SoundSynth::defeatSting()
{
    const double length = 1.95;
    std::vector<double> buf(std::size_t(length * kRate), 0.0);
    // Trombone-like: rich harmonics whose brightness swells and falls on each note.
    struct Note {
        double start, length, hz, slide;
    };
    const Note notes[] = {{0.00, 0.34, noteHz(67), 0.0},
                          {0.36, 0.34, noteHz(66), 0.0},
                          {0.72, 0.34, noteHz(65), 0.0},
                          {1.08, 0.86, noteHz(64), -0.06}};
    for (const Note& note : notes) {
        const auto first = std::size_t(note.start * kRate);
        const auto count = std::size_t(note.length * kRate);
        double phase = 0.0;
        for (std::size_t i = 0; i < count && first + i < buf.size(); ++i) {
            const double t = double(i) / kRate;
            const double u = t / note.length;
            const double vib = note.slide != 0.0 ? 0.012 * std::min(1.0, t / 0.3) * std::sin(2.0 * kPi * 6.0 * t)
                                                 : 0.0;
            const double f = note.hz * (1.0 + vib + note.slide * u * u);
            phase += 2.0 * kPi * f / kRate;
            const double bright = 0.25 + 0.75 * std::sin(kPi * std::min(1.0, u * 1.6)); // "wah"
            double s = 0.0;
            for (int h = 1; h <= 14; ++h) s += std::pow(bright, h - 1) / h * std::sin(phase * h);
            const double env = std::min(1.0, t / 0.02) * std::min(1.0, (note.length - t) / 0.04);
            buf[first + i] += env * s;
        }
    }
    return finish(buf, 0.75);
}

eng::WavFile SoundSynth::drivingMusic()
{
    const double beat = 0.5; // 120 beats a minute: 11025 frames a beat
    const int bars = 8;
    const double loop = bars * 4 * beat;
    std::vector<double> buf(std::size_t(loop * kRate), 0.0);
    const auto n = std::int64_t(buf.size());
    Noise rng(0xd417eu);

    auto addNoiseHit = [&](double start, double tau, double length, double gain, double highPassHz, double toneHz) {
        const auto first = std::int64_t(std::lround(start * kRate));
        const auto count = std::int64_t(length * kRate);
        const double a = std::exp(-2.0 * kPi * highPassHz / kRate);
        double low = 0.0;
        for (std::int64_t i = 0; i < count; ++i) {
            const double t = double(i) / kRate;
            const double w = rng.next();
            low = (1.0 - a) * w + a * low;
            double s = w - low; // noise above highPassHz
            if (toneHz > 0.0) s += 0.6 * std::sin(2.0 * kPi * toneHz * t);
            buf[std::size_t((first + i) % n)] += gain * std::exp(-t / tau) * s;
        }
    };
    auto addKick = [&](double start) {
        const auto first = std::int64_t(std::lround(start * kRate));
        double phase = 0.0;
        for (std::int64_t i = 0; i < std::int64_t(0.35 * kRate); ++i) {
            const double t = double(i) / kRate;
            phase += 2.0 * kPi * (45.0 + 90.0 * std::exp(-t / 0.03)) / kRate;
            buf[std::size_t((first + i) % n)] += 0.9 * std::exp(-t / 0.12) * std::sin(phase);
        }
    };

    // A minor, F, C, G: two bars each.
    const int roots[] = {57, 53, 48, 55};
    const int thirds[] = {3, 4, 4, 4};
    const std::vector<double> bass{1.0, 0.5, 0.33, 0.25, 0.2, 0.14, 0.1, 0.07};
    const std::vector<double> lead{1.0, 0.0, 0.33, 0.0, 0.2, 0.0, 0.12};
    for (int bar = 0; bar < bars; ++bar) {
        const double t0 = bar * 4 * beat;
        const int root = roots[bar / 2];
        const int chord[] = {root, root + thirds[bar / 2], root + 7, root + 12};
        for (int b = 0; b < 4; ++b) {
            const double tb = t0 + b * beat;
            if (b == 0 || b == 2) addKick(tb);
            if (b == 3 && bar % 2 == 1) addKick(tb + beat / 2);
            if (b == 1 || b == 3) addNoiseHit(tb, 0.06, 0.25, 0.45, 1500.0, 190.0);
            for (int e = 0; e < 2; ++e) addNoiseHit(tb + e * beat / 2, e ? 0.012 : 0.025, 0.08, 0.18, 6000.0, 0.0);
            // Bass in eighths: root, root, octave, root.
            for (int e = 0; e < 2; ++e) {
                const int note = root - 12 + ((b * 2 + e) % 4 == 2 ? 12 : 0);
                addTone(buf, tb + e * beat / 2, beat / 2 - 0.01, noteHz(note), bass, 0.5, 0.004, 0.16, true);
            }
            // Arpeggio in sixteenths over two octaves, up then down.
            for (int s = 0; s < 4; ++s) {
                const int step = (b * 4 + s) % 8;
                const int idx = step < 4 ? step : 7 - step;
                addTone(buf, tb + s * beat / 4, beat / 4 - 0.005, noteHz(chord[idx] + 12), lead, 0.13, 0.003, 0.07,
                        true);
            }
        }
    }
    return finish(buf, 0.7);
}

eng::WavFile SoundSynth::buttonClick()
{
    std::vector<double> buf(std::size_t(0.06 * kRate), 0.0);
    Noise rng(0xc11cu);
    for (std::size_t i = 0; i < buf.size(); ++i) {
        const double t = double(i) / kRate;
        buf[i] = std::exp(-t / 0.006) * std::sin(2.0 * kPi * 1800.0 * t) +
                 0.6 * std::exp(-t / 0.0015) * rng.next() + 0.3 * std::exp(-t / 0.012) * std::sin(2.0 * kPi * 900.0 * t);
    }
    buf.back() = 0.0;
    return finish(buf, 0.6);
}

const std::vector<SoundSynth::Sound>& SoundSynth::all()
{
    static const std::vector<Sound> sounds{
        {"engine_hum.wav", &SoundSynth::engineHum, true},   {"victory.wav", &SoundSynth::victorySting, false},
        {"defeat.wav", &SoundSynth::defeatSting, false},    {"music_drive.wav", &SoundSynth::drivingMusic, true},
        {"click.wav", &SoundSynth::buttonClick, false},
    };
    return sounds;
}

} // namespace tools
