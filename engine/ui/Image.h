#pragma once
// A coloured rectangle: plain, with rounded corners (cornerRadius > 0, in
// reference pixels), or a named sprite the renderer knows (sprite non-empty,
// e.g. "wheel"; the colour tints it).
#include "engine/ui/Graphic.h"

#include <string>

namespace eng {

class Image : public Graphic {
public:
    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string s) { set(sprite_, s); }
    float cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(float r) { set(cornerRadius_, r); }

    void draw(UiDrawList& list, const ScreenRect& rect) const override;
    static void describe(ClassRegistry& registry);

private:
    std::string sprite_;
    float cornerRadius_ = 0.0f;
};

} // namespace eng
