#pragma once
// Running a test's engine and finding what its scenes hold. A lookup that
// finds nothing throws, so the test fails naming the object (or component)
// instead of dereferencing a null pointer.
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace testsupport {

inline void frames(eng::Engine& engine, int n, float dt = 1.0f / 60.0f)
{
    for (int i = 0; i < n; ++i) engine.runFrame(dt);
}

// PATH in the active scene, else in the kept objects.
inline eng::SceneObject& object(eng::Engine& engine, const std::string& path)
{
    eng::Scene* active = engine.scenes().active();
    if (!active) throw std::runtime_error("no active scene to find " + path + " in");
    eng::SceneObject* o = active->find(path);
    if (!o) o = engine.scenes().kept().find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

// The first object named NAME in the loaded scenes, active or not.
inline eng::SceneObject& objectNamed(eng::Engine& engine, const std::string& name)
{
    eng::SceneObject* o = engine.scenes().findObject(name);
    if (!o) throw std::runtime_error("no object named " + name);
    return *o;
}

template <class T> std::string typeName()
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : typeid(T).name();
}

template <class T> T& component(eng::SceneObject& o, const std::string& path)
{
    T* c = o.getComponent<T>();
    if (!c) throw std::runtime_error("no " + typeName<T>() + " on " + path);
    return *c;
}

template <class T> T& component(eng::Engine& engine, const std::string& path)
{
    return component<T>(object(engine, path), path);
}

} // namespace testsupport
