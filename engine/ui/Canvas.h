#pragma once
// The root of a tree of widgets, drawn in screen space over the 3D view. Its
// object's rectangle always covers the screen; its widgets are laid out in
// reference pixels and scaled so that the reference size fits the screen:
// scale = widthRatio^(1 - matchHeight) * heightRatio^matchHeight, so with
// matchHeight 0 the widths match, with 1 the heights, 0.5 (default) between.
// Pitfall: the object needs a "rect" in scene data (a ScreenRect); without
// one it is reported once and ignored. A canvas inside another canvas is laid
// out by its parent like any rectangle but draws and hits by its own sortOrder.
#include "engine/core/Behaviour.h"

#include <glm/vec2.hpp>

namespace eng {

class ClassRegistry;
class ScreenRect;

class Canvas : public Behaviour {
public:
    glm::vec2 referenceSize() const { return referenceSize_; }
    // Both take effect at the next layout.
    void setReferenceSize(glm::vec2 s);
    float matchHeight() const { return matchHeight_; }
    void setMatchHeight(float m);
    // Higher draws later (on top) and is hit first; equal orders keep the
    // order in which the canvases were created.
    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int o);

    // Screen pixels per reference pixel at this screen size.
    float scaleFor(glm::ivec2 screen) const;
    float scaleFactor() const { return scale_; }
    // Sizes the canvas rectangle to the screen and lays out every widget under it.
    void fit(glm::ivec2 screen);
    ScreenRect* rect() const;

    static void describe(ClassRegistry& registry);

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    void layoutChanged();

    glm::vec2 referenceSize_{1280.0f, 720.0f};
    float matchHeight_ = 0.5f;
    int sortOrder_ = 0;
    float scale_ = 1.0f;
    bool reportedNoRect_ = false;
};

} // namespace eng
