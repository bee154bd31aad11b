/*
 * Handles the request once per raise: the flag is static and outlives the scene, so without
 * lowering it later garage loads would show the panel too.
 */
#include "game/garage/ShopMenuLoader.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"

using namespace eng;

void ShopMenuLoader::describe(ClassRegistry& r)
{
    r.add<ShopMenuLoader>("ShopMenuLoader").field("shopMenu", &ShopMenuLoader::shopMenu);
}

void ShopMenuLoader::onStart()
{
    if (!OpenShopMenu) return;
    shopMenu->setActive(true);
    OpenShopMenu = false;
}
