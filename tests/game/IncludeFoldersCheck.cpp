// Built with the game's include folders: game code reaches the engine's
// public headers and none of its internals. A build that fails here has
// exposed an internal/ folder (or the source root) to the game.
#if !__has_include("engine/core/Scenes.h") || !__has_include("engine/prefs/Preferences.h") || \
    !__has_include("game/GameClasses.h")
#error "the game does not see the engine's public headers"
#endif
#if __has_include("engine/core/internal/Dispatcher.h") || __has_include("engine/core/internal/HandleTable.h") || \
    __has_include("engine/prefs/internal/PreferenceFile.h") || __has_include("engine/physics/internal/RayShapes.h")
#error "the game can include an engine module's internal/ headers"
#endif
#if __has_include("engine/render/gl/GlRenderer.h") || __has_include("engine/app/Window.h")
#error "the game can include the window backend, which it does not link"
#endif
