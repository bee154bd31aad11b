/*
 * Refines the base draw item into a sprite, a rounded rectangle or a plain one, and appends it to
 * the list.
 */
#include "engine/ui/Image.h"

#include "engine/core/ClassRegistry.h"
#include "engine/ui/ScreenRect.h"

#include <cmath>

namespace eng {

void Image::draw(UiDrawList& list, const ScreenRect& rect) const
{
    UiDrawItem item = baseItem(rect, color_);
    // The sprite wins: with both set, the corner radius is ignored.
    if (!sprite_.empty()) {
        item.kind = UiDrawItem::Kind::Sprite;
        item.sprite = sprite_;
    } else if (cornerRadius_ > 0.0f) {
        item.kind = UiDrawItem::Kind::RoundedRect;
        const glm::vec3 s = rect.lossyScale();
        // Converts to screen pixels, so radius 8 at scale 2 becomes 16; abs keeps it positive
        // under a mirrored scale.
        item.cornerRadius = cornerRadius_ * std::abs(s.y);
    }
    list.items.push_back(std::move(item));
}

void Image::describe(ClassRegistry& registry)
{
    registry.add<Image>("Image")
        .inherits<Graphic>()
        .field("sprite", &Image::sprite_)
        .field("cornerRadius", &Image::cornerRadius_);
}

} // namespace eng
