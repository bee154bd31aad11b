// The other process of the preferences tests.
//   prefs_child write FILE   stores the sample values, saves and quits
//   prefs_child loop FILE    counts up from the stored "counter", saving after
//                            every step, until killed
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "tests/prefs/SampleValues.h"

#include <cstdio>
#include <string>

using eng::Preferences;

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: prefs_child write|loop FILE\n");
        return 2;
    }
    const std::string mode = argv[1];
    eng::Engine engine;
    Preferences::instance().open(argv[2]);

    if (mode == "write") {
        for (const auto& [k, v] : prefs_test::sampleInts) Preferences::setInt(k, v);
        for (const auto& [k, v] : prefs_test::sampleFloats) Preferences::setFloat(k, v);
        for (const auto& [k, v] : prefs_test::sampleStrings) Preferences::setString(k, v);
        Preferences::save();
        engine.applicationQuit();
        return 0;
    }
    if (mode == "loop") {
        std::int32_t counter = Preferences::getInt("counter");
        for (;;) {
            ++counter;
            Preferences::setInt("counter", counter);
            Preferences::setString("pad", prefs_test::padFor(counter));
            for (int k = 0; k < prefs_test::loopFloats; ++k)
                Preferences::setFloat(prefs_test::floatKey(k), float(counter) + 0.5f * float(k));
            Preferences::save();
        }
    }
    std::fprintf(stderr, "prefs_child: unknown mode %s\n", mode.c_str());
    return 2;
}
