/*
 * Ties the field names used in scene data to the members of the render components, with numeric
 * limits on some of them. The strings are the keys that scenes are written with, so a member can
 * be renamed freely, but changing a string breaks data that uses it.
 */
#include "engine/render/RenderClasses.h"

#include "engine/core/ClassRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/OrbitRig.h"
#include "engine/render/Renderer.h"

namespace eng {

void registerRenderClasses(ClassRegistry& r)
{
    r.add<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView).range(1, 179)
        .field("nearClip", &Camera::nearClip).range(1e-4, 1e6)
        .field("farClip", &Camera::farClip).range(1e-3, 1e7)
        .field("depth", &Camera::depth)
        .field("clear", &Camera::clear)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("viewport", &Camera::viewport);
    // `mesh` goes through the MeshName codec, so an unknown name fails the load. `material` is
    // just a name: together with `color` and `emission` it selects the shared Material when the
    // renderer first needs one.
    r.add<Renderer>("Renderer")
        .field("mesh", &Renderer::mesh)
        .field("material", &Renderer::materialName)
        .field("color", &Renderer::color)
        .field("emission", &Renderer::emission)
        .field("castShadows", &Renderer::castShadows);
    r.add<Light>("Light")
        .field("type", &Light::type)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity).range(0, 1e4)
        .field("range", &Light::range).range(0, 1e5)
        .field("spotAngle", &Light::spotAngle).range(1, 179)
        .field("shadows", &Light::shadows)
        .field("halo", &Light::halo);
    // Registering several is possible, but a frame takes its settings from the one that has been
    // enlisted longest.
    r.add<Environment>("Environment")
        .field("skyZenith", &Environment::skyZenith)
        .field("skyHorizon", &Environment::skyHorizon)
        .field("groundColor", &Environment::groundColor)
        .field("ambientIntensity", &Environment::ambientIntensity).range(0, 100)
        .field("fogColor", &Environment::fogColor)
        .field("fogStart", &Environment::fogStart)
        .field("fogDensity", &Environment::fogDensity).range(0, 100)
        .field("exposure", &Environment::exposure).range(0, 100)
        .field("shadowDistance", &Environment::shadowDistance).range(0, 1e5);
    // The radii start at 0 because a negative one would put the camera on the opposite side of the
    // target. Heights may be negative, which places the camera below it. The axis values need no
    // limits here: OrbitPose clamps the vertical one, and the heading is an angle that may run
    // past 360.
    r.add<OrbitRig>("OrbitRig")
        .field("follow", &OrbitRig::follow)
        .field("lookAt", &OrbitRig::lookAt)
        .field("camera", &OrbitRig::camera)
        .field("topHeight", &OrbitRig::topHeight)
        .field("topRadius", &OrbitRig::topRadius).range(0, 1e5)
        .field("middleHeight", &OrbitRig::middleHeight)
        .field("middleRadius", &OrbitRig::middleRadius).range(0, 1e5)
        .field("bottomHeight", &OrbitRig::bottomHeight)
        .field("bottomRadius", &OrbitRig::bottomRadius).range(0, 1e5)
        .field("xAxisValue", &OrbitRig::xAxisValue)
        .field("yAxisValue", &OrbitRig::yAxisValue)
        .field("headingBias", &OrbitRig::headingBias);
}

} // namespace eng
