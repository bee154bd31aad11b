#pragma once
// How an engine module hands a contact to the scene: every behaviour of
// `target` that takes the notification gets it, each call inside a FaultGuard
// (a throwing handler is logged and the others still run), while `target` is
// active; disabled behaviours get it too (the enabled flag gates only the frame
// steps). Does nothing without a current Engine.
namespace eng {

class Collider;
class SceneObject;
struct Collision;

struct ContactDelivery {
    static void collisionEnter(SceneObject& target, const Collision& c);
    static void triggerEnter(SceneObject& target, Collider& other);
    static void triggerExit(SceneObject& target, Collider& other);
};

} // namespace eng
