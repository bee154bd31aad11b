#include "engine/app/App.h"
#include "engine/core/Engine.h"

#include <cstdio>

namespace eng {

#ifndef CLEARANCE_HAS_WINDOW
int runWindowed(Engine& engine, const CommandLine& options)
{
    (void)engine;
    (void)options;
    std::fprintf(stderr, "this build has no window; run with --headless\n");
    return 2;
}
#endif

} // namespace eng
