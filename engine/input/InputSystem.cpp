#include "engine/input/InputSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/JsonText.h"
#include "engine/core/Time.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

InputSystem::InputSystem() { configureAxes(AxisSettings::defaults()); }

void InputSystem::beginFrame() { settle(Engine::current().time().unscaledDelta); }

void InputSystem::settle(float unscaledDelta)
{
    const bool hold = hold_ && hold_();
    if (hold && !holding_) releaseAll();
    holding_ = hold;
    settleTouches();
    settleKeys();
    settleAxes(std::max(0.0f, unscaledDelta));
}

// ---- feeding ----------------------------------------------------------------

bool InputSystem::injectTouch(int64_t source, TouchPhase phase, glm::vec2 pixel)
{
    auto open = openSources_.find(source);
    switch (phase) {
    case TouchPhase::Began:
        if (open != openSources_.end()) return false;
        openSources_.emplace(source, pixel);
        break;
    case TouchPhase::Moved:
        if (open == openSources_.end()) return false;
        open->second = pixel;
        break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        if (open == openSources_.end()) return false;
        openSources_.erase(open);
        break;
    case TouchPhase::Stationary:
        return false;
    }
    pendingTouches_.push_back({source, phase, pixel});
    return true;
}

bool InputSystem::injectKey(Key key, bool down)
{
    const size_t i = size_t(key);
    if (key == Key::None || i >= kKeyCount || injectedDown_[i] == down) return false;
    injectedDown_[i] = down;
    pendingKeys_.push_back({key, down});
    return true;
}

void InputSystem::setScreenSize(int width, int height)
{
    screen_ = {std::max(1, width), std::max(1, height)};
}

void InputSystem::releaseAll()
{
    const auto open = openSources_;
    for (const auto& [source, pos] : open) injectTouch(source, TouchPhase::Cancelled, pos);
    for (size_t i = 1; i < kKeyCount; ++i)
        if (injectedDown_[i]) injectKey(Key(i), false);
}

// ---- settling ---------------------------------------------------------------

int InputSystem::lowestFreeId() const
{
    for (int id = 0;; ++id) {
        bool used = false;
        for (const Finger& f : fingers_) used = used || f.id == id;
        if (!used) return id;
    }
}

void InputSystem::settleTouches()
{
    touchEvents_.clear();
    std::erase_if(fingers_, [](const Finger& f) {
        return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Cancelled;
    });
    for (Finger& f : fingers_) {
        f.previous = f.position;
        f.closed = false;
        if (f.hasDeferredEnd) {
            // Landed and lifted between the last two frames: Began was listed, now the end.
            f.phase = f.deferredEnd;
            f.hasDeferredEnd = false;
            f.closed = true;
        } else {
            f.phase = TouchPhase::Stationary;  // Moved is decided below
        }
    }

    std::vector<RawTouch> raws = std::move(pendingTouches_);
    pendingTouches_.clear();
    std::vector<RawTouch> later;
    for (const RawTouch& r : raws) {
        auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.source == r.source; });
        if (it != fingers_.end() && it->closed) {
            later.push_back(r);  // a new touch of a source that lifted this frame: next frame
            continue;
        }
        if (r.phase == TouchPhase::Began) {
            if (it != fingers_.end()) continue;  // cannot happen through injectTouch
            Finger f;
            f.source = r.source;
            f.id = lowestFreeId();
            f.phase = TouchPhase::Began;
            f.position = f.previous = r.position;
            f.unseen = holding_;
            fingers_.push_back(f);
            touchEvents_.push_back({f.id, TouchPhase::Began, r.position});
            continue;
        }
        if (it == fingers_.end()) continue;
        it->position = r.position;
        if (r.phase == TouchPhase::Moved) {
            touchEvents_.push_back({it->id, TouchPhase::Moved, r.position});
            continue;
        }
        if (it->phase == TouchPhase::Began) {
            it->hasDeferredEnd = true;
            it->deferredEnd = r.phase;
        } else {
            it->phase = r.phase;
        }
        it->closed = true;
        touchEvents_.push_back({it->id, r.phase, r.position});
    }
    pendingTouches_ = std::move(later);

    touches_.clear();
    for (Finger& f : fingers_) {
        if (f.phase == TouchPhase::Stationary && f.position != f.previous) f.phase = TouchPhase::Moved;
        if (f.unseen) continue;
        Touch t;
        t.fingerId = f.id;
        t.phase = f.phase;
        t.position = f.position;
        t.deltaPosition = f.phase == TouchPhase::Began ? glm::vec2(0.0f) : f.position - f.previous;
        touches_.push_back(t);
    }
}

void InputSystem::settleKeys()
{
    keyEvents_.clear();
    downNow_.fill(false);
    upNow_.fill(false);
    KeyBits closed{};
    for (size_t i = 0; i < kKeyCount; ++i)
        if (deferredUp_[i]) {
            deferredUp_[i] = false;
            held_[i] = false;
            upNow_[i] = true;
            closed[i] = true;
        }
    std::vector<KeyEvent> raws = std::move(pendingKeys_);
    pendingKeys_.clear();
    std::vector<KeyEvent> later;
    for (const KeyEvent& e : raws) {
        const size_t i = size_t(e.key);
        if (closed[i]) {
            later.push_back(e);
            continue;
        }
        if (e.down) {
            if (held_[i]) continue;
            held_[i] = true;
            if (holding_) {
                unseen_[i] = true;
                continue;
            }
            downNow_[i] = true;
        } else {
            if (!held_[i]) continue;
            if (unseen_[i]) {
                held_[i] = unseen_[i] = false;
                closed[i] = true;
                continue;
            }
            if (downNow_[i]) {
                deferredUp_[i] = true;  // pressed and released between frames: held for this frame
            } else {
                held_[i] = false;
                upNow_[i] = true;
            }
            closed[i] = true;
        }
        keyEvents_.push_back(e);
    }
    pendingKeys_ = std::move(later);
}

void InputSystem::settleAxes(float dt)
{
    for (size_t a = 0; a < axisSettings_.size(); ++a) {
        const AxisSettings& s = axisSettings_[a];
        float& v = axisValues_[a];
        float target = 0.0f;
        for (Key k : s.positive)
            if (key(k)) {
                target += 1.0f;
                break;
            }
        for (Key k : s.negative)
            if (key(k)) {
                target -= 1.0f;
                break;
            }
        if (target != 0.0f) {
            if (s.snap && v * target < 0.0f) v = 0.0f;
            const float step = s.rise > 0.0f ? s.rise * dt : 2.0f;  // a rise of 0 jumps at once
            v = target > v ? std::min(target, v + step) : std::max(target, v - step);
        } else {
            const float step = s.fall > 0.0f ? s.fall * dt : 2.0f;
            v = std::abs(v) <= step ? 0.0f : v - std::copysign(step, v);
        }
    }
}

// ---- reading and configuration ------------------------------------------------

float InputSystem::axis(std::string_view name)
{
    for (size_t a = 0; a < axisSettings_.size(); ++a)
        if (axisSettings_[a].name == name) return axisValues_[a];
    if (unknownAxesLogged_.insert(std::string(name)).second) {
        std::string known;
        for (const auto& s : axisSettings_) known += (known.empty() ? "" : ", ") + s.name;
        Log::format("Input: no axis named \"{}\" (it reads 0); the axes of input.json are: {}", name, known);
    }
    return 0.0f;
}

void InputSystem::configureAxes(std::vector<AxisSettings> axes)
{
    axisSettings_ = std::move(axes);
    axisValues_.assign(axisSettings_.size(), 0.0f);
    unknownAxesLogged_.clear();
}

bool InputSystem::loadAxes(const std::string& path)
{
    nlohmann::json doc;
    std::string why;
    if (!JsonText::read(path, doc, why)) {
        Log::format("Input: cannot use {}: {}; keeping the current axes", path, why);
        return false;
    }
    std::string error;
    auto axes = AxisSettings::parse(doc, path, error);
    if (!axes) {
        Log::format("Input: {}; keeping the current axes", error);
        return false;
    }
    configureAxes(std::move(*axes));
    return true;
}

} // namespace eng
