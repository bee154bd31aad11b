#include "game/run/Pause.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "game/SceneIndex.h"

using namespace eng;

void Pause::describe(ClassRegistry& r)
{
    r.add<Pause>("Pause")
        .field("PusePanel", &Pause::PusePanel)
        .op("Stop", &Pause::Stop)
        .op("Resume", &Pause::Resume)
        .op("Menu", &Pause::Menu);
}

void Pause::onStart() { PusePanel->setActive(false); }

void Pause::Stop() { Time::setScale(0.0f); }

void Pause::Resume() { Time::setScale(1.0f); }

// The menu scene starts running, whatever the time scale was.
void Pause::Menu()
{
    Scenes::load(sceneindex::kMenu);
    Time::setScale(1.0f);
}

// Coming back to the foreground changes nothing: a stopped game stays stopped.
void Pause::onApplicationPause(bool paused)
{
    if (paused) PusePanel->setActive(false);
}

void Pause::onApplicationQuit() { PusePanel->setActive(false); }
