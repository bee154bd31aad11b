#include "engine/ui/Ui.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RtlText.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WidgetKeys.h"

namespace eng {

UiSystem& Ui::system() { return Engine::current().module<UiSystem>(); }
bool Ui::eventSystemPresent() { return system().eventSystemPresent(); }
bool Ui::isPointerOverWidget(int fingerId) { return system().isPointerOverWidget(fingerId); }

std::optional<glm::vec2> Ui::screenCenter(SceneObject& object)
{
    auto* r = dynamic_cast<ScreenRect*>(&object.transform());
    if (!r) return std::nullopt;
    system().layout();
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
    return active ? active : any;
}

void Ui::registerClasses(ClassRegistry& registry)
{
    ScreenRect::describe(registry);
    Canvas::describe(registry);
    Graphic::describe(registry);
    Image::describe(registry);
    Text::describe(registry);
    RtlText::describe(registry);
    Button::describe(registry);
    Slider::describe(registry);
    Toggle::describe(registry);
    PointerEvents::describe(registry);
    EventSystem::describe(registry);
    WidgetKeys::describe(registry);
}

} // namespace eng
