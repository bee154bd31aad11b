#pragma once
// A rectangle transform for widgets. Its parent's rectangle, the anchors and
// the pivot give its place: the anchors are fractions of the parent rectangle
// (equal anchors: a point; apart: the rectangle stretches with the parent),
// anchoredPosition is the pivot's offset from that anchor reference, and
// sizeDelta is what the size adds to the anchors' span. Units are the canvas's
// (reference pixels); the canvas scales them to screen pixels.
//
// Under a Canvas the world position IS the screen position in pixels (origin
// bottom-left, y up), so a component can use transform().position() as a
// screen point without a camera. Rotation and scale are the Transform's local
// ones (rotate a wheel about z).
//
// Layout writes localPosition. It runs when a field here changes (for this
// rectangle and its descendants), when a Canvas is created or its screen size
// changes, when a rectangle is made, and for a rectangle hung under another
// parent once something reads it (ensureLaidOut: the widget module does so for
// whatever draws or carries keys); moving the Transform directly
// (setLocalPosition) is kept and turns into anchoredPosition at the next layout.
#include "engine/core/NotCopied.h"
#include "engine/core/Transform.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace eng {

class ClassRegistry;

class ScreenRect : public Transform {
public:
    ScreenRect() = default;
    ScreenRect(const ScreenRect&) = default;

    const glm::vec2& anchorMin() const { return anchorMin_; }
    const glm::vec2& anchorMax() const { return anchorMax_; }
    const glm::vec2& pivot() const { return pivot_; }
    const glm::vec2& anchoredPosition() const;
    const glm::vec2& sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(glm::vec2 v);
    void setAnchorMax(glm::vec2 v);
    void setAnchors(glm::vec2 min, glm::vec2 max);
    void setPivot(glm::vec2 v);
    void setAnchoredPosition(glm::vec2 v);
    void setSizeDelta(glm::vec2 v);
    // All five at once, one layout pass.
    void setLayout(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 anchoredPosition,
                   glm::vec2 sizeDelta);

    // Size in own units: the parent's size times the anchor span plus sizeDelta.
    glm::vec2 size() const;
    // The rectangle in own local space: lower-left corner (-pivot * size) and size.
    glm::vec2 rectMin() const { return -pivot_ * size(); }

    // Whether a screen point lies in the rectangle, rotation and scale included
    // (edges count as inside). No camera: screen-space canvases only.
    bool containsScreenPoint(glm::vec2 screen) const;
    // The rectangle's centre on screen (not the pivot).
    glm::vec2 screenCenter() const;
    // Size on screen in pixels (before rotation) and the on-screen rotation,
    // counter-clockwise degrees.
    glm::vec2 screenSize() const;
    float screenRotationDeg() const;
    // A point of the rectangle given as fractions of its size ((0,0) lower-left,
    // (1,1) upper-right), on screen.
    glm::vec2 screenPointAt(glm::vec2 fraction) const;

    // Lays out this rectangle from its parent, then every descendant rectangle.
    void refresh();
    // Lays out again from the highest rectangle above (or this one) that was
    // never laid out or hangs under another parent than at its last layout.
    // Returns whether anything was laid out.
    bool ensureLaidOut();
    // How many rectangles were ever made (a new one needs laying out).
    static std::uint64_t madeCount();

    // The Transform's rectangle, or nullptr for a plain Transform.
    static ScreenRect* of(Transform& t);
    static const ScreenRect* of(const Transform& t);

    static void describe(ClassRegistry& registry);

private:
    void layoutSelf();
    void shapeChanged();
    void adoptDirectMove() const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    mutable glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    // What layout last wrote into localPosition (x, y), and the anchor
    // reference it used, to notice direct Transform moves.
    mutable glm::vec2 laidOut_{0.0f};
    mutable glm::vec2 anchorRef_{0.0f};
    mutable bool laidOutOnce_ = false;
    // What layout knows of this rectangle alone: a copy hangs elsewhere, is
    // laid out afresh, and counts as a new rectangle like one just made.
    struct Placement {
        Placement();
        const Transform* laidOutUnder = nullptr;  // the parent at the last layout
    };
    NotCopied<Placement> placement_;
};

} // namespace eng
