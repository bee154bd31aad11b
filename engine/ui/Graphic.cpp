#include "engine/ui/Graphic.h"

#include "engine/core/ClassRegistry.h"
#include "engine/ui/ScreenRect.h"

namespace eng {

ScreenRect* Graphic::rect() const { return dynamic_cast<ScreenRect*>(&transform()); }

UiDrawItem Graphic::baseItem(const ScreenRect& rect, const glm::vec4& color) const
{
    UiDrawItem item;
    item.center = rect.screenCenter();
    item.size = rect.screenSize();
    item.rotationDeg = rect.screenRotationDeg();
    item.color = color * tint_;
    return item;
}

void Graphic::draw(UiDrawList& list, const ScreenRect& rect) const { list.items.push_back(baseItem(rect, color_)); }

void Graphic::describe(ClassRegistry& registry)
{
    registry.add<Graphic>("Graphic").field("color", &Graphic::color_).field("hitTarget", &Graphic::hitTarget_);
}

} // namespace eng
