/*
 * Gives static access to the current engine's UiSystem, and finds widgets by name and their screen
 * centres.
 */
#include "engine/ui/Ui.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/ScreenRect.h"

namespace eng {

UiSystem& Ui::system() { return Engine::current().module<UiSystem>(); }
bool Ui::eventSystemPresent() { return system().eventSystemPresent(); }
bool Ui::isPointerOverWidget(int fingerId) { return system().isPointerOverWidget(fingerId); }

std::optional<glm::vec2> Ui::screenCenter(SceneObject& object)
{
    ScreenRect* r = ScreenRect::of(object.transform());
    if (!r) return std::nullopt;
    system().layout();
    // layout() does not refresh every rectangle on each call, so this one is brought up to date
    // explicitly before its centre is read.
    r->ensureLaidOut();
    return r->screenCenter();
}

SceneObject* Ui::findWidget(const std::string& name)
{
    SceneObject* active = nullptr;
    SceneObject* any = nullptr;
    auto visit = [&](SceneObject& o) {
        if (o.name() != name || o.destroyPending() || !dynamic_cast<ScreenRect*>(&o.transform())) return;
        if (!any) any = &o;
        if (!active && o.activeInHierarchy()) active = &o;
    };
    Engine::current().scenes().forEachObject(visit, true);
    // The first active match wins even if an inactive one was visited earlier.
    return active ? active : any;
}

} // namespace eng
