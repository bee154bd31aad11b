/*
 * Runs the game's real entry point inside the test process with a fixed set of headless options,
 * and returns the exit code, both output streams and the captured log lines together in one
 * GameRun.
 */
#include "tests/game/app/HeadlessGame.h"

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "game/GameClasses.h"

#include <gtest/gtest.h>

namespace test {

GameRun runHeadless(const std::string& input, const std::string& prefs, int frames,
                    const std::vector<std::string>& extra)
{
    std::vector<std::string> args = {"clearance", "--headless", "--data", CLEARANCE_ASSETS, "--scene",
                                     std::string(CLEARANCE_FIXTURES) + "/driving.json", "--prefs", prefs,
                                     "--input", input, "--frames", std::to_string(frames)};
    args.insert(args.end(), extra.begin(), extra.end());
    // The pointers are taken only after the insert, since growing args can move its strings and
    // leave earlier c_str() results dangling.
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    eng::Log::setStdout(false);
    eng::Log::startCapture();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    GameRun r;
    r.code = eng::App::main(int(argv.size()), argv.data(), registerGameClasses);
    r.err = testing::internal::GetCapturedStderr();
    r.out = testing::internal::GetCapturedStdout();
    r.log = eng::Log::stopCapture();
    eng::Log::setStdout(true);
    return r;
}

} // namespace test
