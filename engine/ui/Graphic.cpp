/*
 * Joins the UiSystem while enabled and turns its rectangle and colour into draw items. The system_
 * pointer is the link: through it changes are reported and the graphic removed, and when it is
 * null both are skipped.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/UiSystem.h"

namespace eng {

Graphic::~Graphic()
{
    if (system_) system_->removeGraphic(*this);
}

void Graphic::onEnable() { Engine::current().module<UiSystem>().addGraphic(*this); }

void Graphic::onDisable()
{
    if (system_) system_->removeGraphic(*this);
}

void Graphic::changed()
{
    if (system_) system_->markChanged();
}

ScreenRect* Graphic::rect() const { return dynamic_cast<ScreenRect*>(&transform()); }

UiDrawItem Graphic::baseItem(const ScreenRect& rect, const glm::vec4& color) const
{
    UiDrawItem item;
    item.center = rect.screenCenter();
    item.size = rect.screenSize();
    item.rotationDeg = rect.screenRotationDeg();
    // Multiplied per channel, alpha included: a red of 0.5 under a tint of 0.78 draws as 0.39.
    item.color = color * tint_;
    return item;
}

void Graphic::draw(UiDrawList& list, const ScreenRect& rect) const { list.items.push_back(baseItem(rect, color_)); }

void Graphic::describe(ClassRegistry& registry)
{
    registry.add<Graphic>("Graphic").field("color", &Graphic::color_).field("hitTarget", &Graphic::hitTarget_);
}

} // namespace eng
