/*
 * Turns a label request into one text item of the frame's draw list, placed by its anchor.
 */
#include "engine/render/OverlayLabels.h"

namespace eng {

void OverlayLabels::label(glm::vec4 rect, std::string_view text, const Style& style)
{
    if (text.empty()) return;
    const float fontSize = float(style.fontSize > 0 ? style.fontSize : kDefaultFontSize);
    const float lineHeight = fontSize * kLineHeight;
    const int anchor = int(style.anchor);
    // Relies on Anchor listing three columns per row: MiddleRight is 5, so column 2 and row 1.
    const int column = anchor % 3;  // 0 left, 1 centre, 2 right
    const int row = anchor / 3;     // 0 upper, 1 middle, 2 lower

    // Top edge of the line in y-down pixels.
    float top = rect.y;
    if (row == 1) top = rect.y + (rect.w - lineHeight) * 0.5f;
    if (row == 2) top = rect.y + rect.w - lineHeight;

    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Text;
    item.text = std::string(text);
    item.fontSize = fontSize;
    item.bold = style.bold;
    item.color = style.color;
    item.align = column - 1;
    item.size = glm::vec2(rect.z, lineHeight);
    item.center = glm::vec2(rect.x + rect.z * 0.5f, screen_.y - (top + lineHeight * 0.5f));
    list_.items.push_back(std::move(item));
}

} // namespace eng
