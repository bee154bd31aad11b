#pragma once
// A text label: UTF-8 text, laid out by the renderer inside the rectangle.
// fontSize is in reference pixels (scaled with the canvas). Labels are not hit
// targets unless the scene says so.
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAlign.h"

#include <string>

namespace eng {

class Text : public Graphic {
public:
    Text() { hitTarget_ = false; }

    const std::string& text() const { return text_; }
    void setText(std::string t) { set(text_, t); }
    float fontSize() const { return fontSize_; }
    void setFontSize(float s) { set(fontSize_, s); }
    bool bold() const { return bold_; }
    void setBold(bool b) { set(bold_, b); }
    TextAlign align() const { return align_; }
    void setAlign(TextAlign a) { set(align_, a); }

    void draw(UiDrawList& list, const ScreenRect& rect) const override;
    static void describe(ClassRegistry& registry);

protected:
    virtual bool rightToLeft() const { return false; }

    std::string text_;
    float fontSize_ = 24.0f;
    bool bold_ = false;
    TextAlign align_ = TextAlign::Center;
};

} // namespace eng
