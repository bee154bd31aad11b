/*
 * Fits a widget tree to the screen: scaleFor derives one factor from the two screen-to-reference
 * ratios, and fit writes it with the position and size into the object's rectangle, which lays out
 * everything below. Setters only flag the UiSystem, so a changed reference size or match does not
 * alter the stored scale until fit runs again.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace eng {

ScreenRect* Canvas::rect() const { return dynamic_cast<ScreenRect*>(&transform()); }

float Canvas::scaleFor(glm::ivec2 screen) const
{
    // Sizes below 1 are raised to 1, which keeps the divisions and logarithms finite for a
    // zero-sized window or reference.
    const float rw = std::max(1.0f, referenceSize_.x), rh = std::max(1.0f, referenceSize_.y);
    const float m = std::clamp(matchHeight_, 0.0f, 1.0f);
    const float lw = std::log(float(std::max(1, screen.x)) / rw);
    const float lh = std::log(float(std::max(1, screen.y)) / rh);
    // Blending logarithms gives the geometric mix of the ratios. Reference 1280x720 on a 2560x720
    // screen with match 0.5 has ratios 2 and 1, giving about 1.414, not 1.5.
    return std::exp(lw + (lh - lw) * m);
}

void Canvas::fit(glm::ivec2 screen)
{
    ScreenRect* r = rect();
    if (!r) {
        if (!reportedNoRect_)
            Log::format("Canvas on {}: the object has no screen rectangle; give it a \"rect\" in the scene data",
                        object().path());
        reportedNoRect_ = true;
        return;
    }
    // A canvas inside another is laid out by it like any rectangle; only its
    // sortOrder sets it apart (it draws and hits as a canvas of its own).
    if (SceneObject* parent = object().parent(); parent && parent->getComponentInParent<Canvas>()) {
        // Copies the outer canvas's factor as it stands, so the outer canvas must be fitted first
        // for this one to be current.
        scale_ = parent->getComponentInParent<Canvas>()->scaleFactor();
        return;
    }
    scale_ = scaleFor(screen);
    r->setLocalScale(glm::vec3(scale_, scale_, 1.0f));
    r->setLocalRotation(glm::quat(1, 0, 0, 0));
    // The size is divided by the scale just set, so size times scale covers the screen: 2560x1440
    // at scale 2 gives 1280x720 units, centred at pixel (1280, 720).
    r->setLayout(glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.5f), glm::vec2(screen) * 0.5f,
                 glm::vec2(screen) / scale_);  // lays out the whole tree
}

void Canvas::layoutChanged()
{
    if (Engine::exists())
        if (auto* ui = Engine::current().findModule<UiSystem>()) ui->markLayoutChanged();
}

void Canvas::setReferenceSize(glm::vec2 s)
{
    if (s == referenceSize_) return;
    referenceSize_ = s;
    layoutChanged();
}

void Canvas::setMatchHeight(float m)
{
    if (m == matchHeight_) return;
    matchHeight_ = m;
    layoutChanged();
}

void Canvas::setSortOrder(int o)
{
    if (o == sortOrder_) return;
    sortOrder_ = o;
    // Order affects drawing and hits but no rectangle, so no layout is requested.
    if (Engine::exists())
        if (auto* ui = Engine::current().findModule<UiSystem>()) ui->markChanged();
}

void Canvas::onEnable()
{
    UiSystem& ui = Engine::current().module<UiSystem>();
    ui.markChanged();
    ui.markLayoutChanged();
}

void Canvas::onDisable()
{
    if (Engine::exists())
        if (auto* ui = Engine::current().findModule<UiSystem>()) ui->markChanged();
}

void Canvas::onCreate()
{
    Engine& e = Engine::current();
    e.module<UiSystem>().addCanvas(*this);
    // Fitting at once gives the widgets a scale and positions without waiting for a later layout
    // pass.
    fit(e.module<InputSystem>().screenSize());
}

void Canvas::describe(ClassRegistry& registry)
{
    registry.add<Canvas>("Canvas")
        .field("referenceSize", &Canvas::referenceSize_)
        .field("matchHeight", &Canvas::matchHeight_)
        .field("sortOrder", &Canvas::sortOrder_);
}

} // namespace eng
