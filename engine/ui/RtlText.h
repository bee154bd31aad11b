#pragma once
// A text label for right-to-left scripts (Persian, Arabic): the renderer lays
// it out right to left and shapes the joined letters; it is right-aligned
// unless the scene says otherwise. The text is stored in logical order.
#include "engine/ui/Text.h"

namespace eng {

class RtlText : public Text {
public:
    RtlText() { align_ = TextAlign::Right; }
    static void describe(ClassRegistry& registry);

protected:
    bool rightToLeft() const override { return true; }
};

} // namespace eng
