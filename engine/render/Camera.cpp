/*
 * Ties a camera's enabled state to the render module's list and turns its fields into matrices and
 * screen positions. main() chooses from that same list, so a disabled camera is not found.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderModule.h"
#include "engine/render/ViewMath.h"

namespace eng {

Camera::Camera(const Camera& other) = default;

// The engine or its render module may already be gone at destruction, so both are checked before
// delisting.
Camera::~Camera()
{
    if (Engine::exists())
        if (auto* m = Engine::current().findModule<RenderModule>()) m->delist(*this);
}

void Camera::onEnable() { Engine::current().module<RenderModule>().enlist(*this); }
void Camera::onDisable() { Engine::current().module<RenderModule>().delist(*this); }

Camera* Camera::main()
{
    if (!Engine::exists()) return nullptr;
    auto* m = Engine::current().findModule<RenderModule>();
    if (!m) return nullptr;
    Camera* tagged = nullptr;
    Camera* lowest = nullptr;
    // The strict comparisons let the camera listed first win when depths are equal.
    for (Camera* c : m->cameras()) {
        if (c->compareTag("MainCamera") && (!tagged || c->depth < tagged->depth)) tagged = c;
        if (!lowest || c->depth < lowest->depth) lowest = c;
    }
    return tagged ? tagged : lowest;
}

glm::mat4 Camera::viewMatrix() const
{
    return ViewMath::view(transform().position(), transform().rotation());
}

glm::mat4 Camera::projectionMatrix(glm::vec2 screen) const
{
    // At least one pixel each way keeps the aspect ratio finite for an empty viewport or window.
    // Half the width of a 1920x1080 window gives 960 / 1080, about 0.89.
    const float w = std::max(viewport.z * screen.x, 1.0f), h = std::max(viewport.w * screen.y, 1.0f);
    return ViewMath::perspective(fieldOfView, w / h, nearClip, farClip);
}

std::optional<glm::vec3> Camera::worldToScreenPoint(glm::vec3 world) const
{
    const glm::vec2 screen = Engine::current().module<RenderModule>().screenSize();
    const glm::vec2 size(viewport.z * screen.x, viewport.w * screen.y);
    auto p = ViewMath::worldToScreen(projectionMatrix(screen) * viewMatrix(), world, size);
    if (p) {
        // The projected point is relative to the viewport; a viewport starting at x 0.5 in a
        // 1920-pixel window adds 960.
        p->x += viewport.x * screen.x;
        p->y += viewport.y * screen.y;
    }
    return p;
}

bool Camera::coversWindow() const
{
    return (clear == Clear::Sky || clear == Clear::Color) && viewport.x <= 0.0f && viewport.y <= 0.0f &&
           viewport.x + viewport.z >= 1.0f && viewport.y + viewport.w >= 1.0f;
}

} // namespace eng
