#pragma once
// The engine log kept in memory (eng::Log::captured()) and off stdout for as
// long as the object lives.
#include "engine/core/Log.h"

namespace testsupport {

class LogCapture {
public:
    LogCapture()
    {
        eng::Log::setStdout(false);
        eng::Log::startCapture();
    }
    ~LogCapture()
    {
        eng::Log::stopCapture();
        eng::Log::setStdout(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
};

} // namespace testsupport
