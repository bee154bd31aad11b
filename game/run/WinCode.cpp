/*
 * Looks the level manager up once, in onStart; foundLevelManager hands out that result and does no
 * search.
 */
#include "game/run/WinCode.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Scenes.h"
#include "game/run/LevelManagar.h"

using namespace eng;

void WinCode::describe(ClassRegistry& r) { r.add<WinCode>("WinCode"); }

LevelManager* WinCode::foundLevelManager() const { return levelManager.get(); }

void WinCode::onStart() { levelManager = Scenes::findFirst<LevelManager>(); }
