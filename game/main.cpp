/*
 * Hands the engine's entry point the function that registers the game's classes.
 */
#include "engine/app/App.h"
#include "game/GameClasses.h"

int main(int argc, char** argv) { return eng::App::main(argc, argv, registerGameClasses); }
