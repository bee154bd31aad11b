// clearance_synth: writes the game's sounds as 16-bit PCM WAV.
//   clearance_synth DIR      writes every sound into DIR (assets/sounds)
//   clearance_synth --list   prints the file names
#include "tools/synth/SoundSynth.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR   (writes the game's sounds into DIR, e.g. assets/sounds)\n"
                             "       %s --list\n", argv[0], argv[0]);
        return 2;
    }
    const std::string arg = argv[1];
    for (const auto& sound : tools::SoundSynth::all()) {
        if (arg == "--list") {
            std::printf("%s\n", sound.file.c_str());
            continue;
        }
        const std::string path = arg + "/" + sound.file;
        const auto bytes = sound.make().encode();
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "clearance_synth: cannot write '%s'; check that the folder exists and is writable\n",
                         path.c_str());
            return 1;
        }
        std::printf("wrote %s (%zu bytes)\n", path.c_str(), bytes.size());
    }
    return 0;
}
