#pragma once
// The game's sounds, made from code so they can be changed and remade: each
// function returns the finished mono 16-bit sound. Deterministic: the noise
// comes from a fixed-seed generator, so the same build makes the same files.
#include "engine/audio/WavFile.h"

#include <string>
#include <vector>

namespace tools {

class SoundSynth {
public:
    static constexpr int kSampleRate = 22050; // Hz, mono; plenty for a phone speaker

    // 2 s seamless loop; a low, rough four-stroke hum at 55 Hz whose harmonics
    // stay below the speaker's harsh range when raised to pitch 1.3.
    static eng::WavFile engineHum();
    // About 2 s: a rising major arpeggio into a ringing chord.
    static eng::WavFile victorySting();
    // About 1.9 s: three falling notes and a long sagging fourth with vibrato.
    static eng::WavFile defeatSting();
    // 16 s seamless loop at 120 beats a minute: drums, bass and an arpeggio over
    // A minor, F, C, G.
    static eng::WavFile drivingMusic();
    // 60 ms tick for buttons.
    static eng::WavFile buttonClick();

    struct Sound {
        std::string file; // name under assets/sounds/
        eng::WavFile (*make)();
        bool loops;
    };
    static const std::vector<Sound>& all();
};

} // namespace tools
