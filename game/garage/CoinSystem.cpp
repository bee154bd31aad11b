/*
 * Registers the class with its one integer field and nothing more.
 */
#include "game/garage/CoinSystem.h"

#include "engine/core/ClassRegistry.h"

void CoinSystem::describe(eng::ClassRegistry& r) { r.add<CoinSystem>("CoinSystem").field("MainCoin", &CoinSystem::MainCoin); }
