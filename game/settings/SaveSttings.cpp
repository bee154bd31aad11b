/*
 * Registers the component and its one operation, click_Save, under its name.
 */
#include "game/settings/SaveSttings.h"

#include "engine/core/ClassRegistry.h"

void SaveSttings::describe(eng::ClassRegistry& r)
{
    r.add<SaveSttings>("SaveSttings").op("click_Save", &SaveSttings::click_Save);
}
