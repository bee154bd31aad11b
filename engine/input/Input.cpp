#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/core/Fault.h"

namespace eng {

InputSystem& Input::system() { return Engine::current().module<InputSystem>(); }

int Input::touchCount() { return int(system().touches().size()); }

const Touch& Input::getTouch(int index)
{
    const auto& touches = system().touches();
    if (index < 0 || size_t(index) >= touches.size())
        throw Fault(fmt::format("touch index {} is outside the {} touches of this frame; test Input::touchCount() first",
                                index, touches.size()));
    return touches[size_t(index)];
}

bool Input::getKey(Key key) { return system().key(key); }
bool Input::getKeyDown(Key key) { return system().keyDown(key); }
bool Input::getKeyUp(Key key) { return system().keyUp(key); }
float Input::getAxis(std::string_view name) { return system().axis(name); }
int Input::screenWidth() { return system().screenSize().x; }
int Input::screenHeight() { return system().screenSize().y; }

bool Input::injectTouch(int64_t source, TouchPhase phase, glm::vec2 pixel)
{
    return system().injectTouch(source, phase, pixel);
}
bool Input::injectKey(Key key, bool down) { return system().injectKey(key, down); }
void Input::setScreenSize(int width, int height) { system().setScreenSize(width, height); }
void Input::releaseAll() { system().releaseAll(); }

} // namespace eng
