/*
 * Turns a label into one text draw item, or none when the text is empty.
 */
#include "engine/ui/Text.h"

#include "engine/core/ClassRegistry.h"
#include "engine/ui/ScreenRect.h"

#include <cmath>

namespace eng {

void Text::draw(UiDrawList& list, const ScreenRect& rect) const
{
    if (text_.empty()) return;
    UiDrawItem item = baseItem(rect, color_);
    item.kind = UiDrawItem::Kind::Text;
    item.text = text_;
    item.fontSize = fontSize_ * std::abs(rect.lossyScale().y);
    item.bold = bold_;
    item.rightToLeft = rightToLeft();
    // Relies on TextAlign's values -1, 0 and 1 being the ones UiDrawItem::align expects, so
    // renumbering the enum would change the drawing.
    item.align = int(align_);
    list.items.push_back(std::move(item));
}

void Text::describe(ClassRegistry& registry)
{
    registry.add<Text>("Text")
        .inherits<Graphic>()
        .field("text", &Text::text_)
        .field("fontSize", &Text::fontSize_)
        .field("bold", &Text::bold_)
        .field("align", &Text::align_);
}

} // namespace eng
