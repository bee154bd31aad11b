#pragma once
// Something a widget draws: a colour, a rectangle (its object's ScreenRect)
// and whether it catches the pointer. Subclasses add their draw items.
#include "engine/core/Behaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/ui/UiDrawList.h"

#include <glm/vec4.hpp>

namespace eng {

class ClassRegistry;
class ScreenRect;
class UiSystem;

// The UiSystem's hold on one graphic; a copy is drawn by no system until enabled.
struct GraphicRegistration {
    UiSystem* system_ = nullptr;        // while enabled
    Transform* watchedRect_ = nullptr;  // the rectangle watched for moves
};

class Graphic : public Behaviour, private NotCopied<GraphicRegistration> {
public:
    // Linear RGBA in [0, 1]; scene data also takes "#RRGGBB" / "#RRGGBBAA".
    const glm::vec4& color() const { return color_; }
    void setColor(const glm::vec4& c) { set(color_, c); }
    // Whether a press on it counts as a press on a widget (default: images
    // and widgets yes, text labels no, so a free label never swallows a touch).
    bool hitTarget() const { return hitTarget_; }
    void setHitTarget(bool on) { set(hitTarget_, on); }

    // A multiplier a Button puts on its target while pressed; 1 otherwise.
    const glm::vec4& tint() const { return tint_; }
    void setTint(const glm::vec4& t) { set(tint_, t); }

    // The object's rectangle, or nullptr when the object has a plain Transform.
    ScreenRect* rect() const;
    // Appends this graphic's items (back to front). Only called when enabled
    // and active, with a rectangle.
    virtual void draw(UiDrawList& list, const ScreenRect& rect) const;

    static void describe(ClassRegistry& registry);

protected:
    Graphic() = default;
    Graphic(const Graphic& o) = default;
    ~Graphic() override;
    void onEnable() override;
    void onDisable() override;
    // What draw() reads changed: the draw list is built again.
    void changed();
    template <class T>
    void set(T& field, const T& value)
    {
        if (field == value) return;
        field = value;
        changed();
    }

    // A draw item covering `rect` with colour `color` times the tint.
    UiDrawItem baseItem(const ScreenRect& rect, const glm::vec4& color) const;

    glm::vec4 color_{1.0f};
    bool hitTarget_ = true;
    glm::vec4 tint_{1.0f};

private:
    friend class UiSystem;
};

} // namespace eng
