/*
 * Forwards name, tag and transform queries to the owning object, so object_ must be set before
 * these calls.
 */
#include "engine/core/Component.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"

namespace eng {

Transform& Component::transform() const { return object_->transform(); }
const std::string& Component::name() const { return object_->name(); }
const std::string& Component::tag() const { return object_->tag(); }
bool Component::compareTag(const std::string& t) const { return object_->compareTag(t); }

const std::string& Component::className() const
{
    // Static because callers receive a reference; it stands in while class_ is null.
    static const std::string unknown = "Component";
    return class_ ? class_->name : unknown;
}

} // namespace eng
