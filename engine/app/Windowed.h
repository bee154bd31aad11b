#pragma once
// The run in a window: the game's frames in an SDL window with the GL renderer
// and OpenAL sound, an input script and screenshots as the command line asks.
namespace eng {

class Engine;
struct CommandLine;

// The process exit code, as App::main returns it; 2 in a build without a window.
int runWindowed(Engine& engine, const CommandLine& options);

} // namespace eng
