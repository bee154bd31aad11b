/*
 * Plays an input script into the engine, one frame at a time. apply first sends what earlier
 * commands still owe, namely the lifts of clicks and the moves and lifts of drags, and then runs
 * the commands of the current frame. run turns a command into injected touches or keys, or into a
 * direct call on the engine or the ads. pressed_ maps a held widget's name to its finger, so that
 * a later release can end the right touch. Call apply before the frame runs, with frame numbers
 * rising by one.
 */
#include "engine/app/ScriptRunner.h"

#include "engine/ads/AdsSdk.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/core/ValueText.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Ui.h"

#include <fmt/format.h>

#include <cstdio>

namespace eng {

bool ScriptRunner::apply(Engine& engine, int frame)
{
    for (size_t i = 0; i < followups_.size();) {
        // The match is exact, so a skipped frame number would leave a clicked finger down. After
        // an erase the next entry slides into place i, which is why i stays put.
        if (followups_[i].frame == frame) {
            const Followup f = followups_[i];
            Input::injectTouch(f.finger, TouchPhase(f.phase), {f.x, f.y});
            followups_.erase(followups_.begin() + long(i));
        } else {
            ++i;
        }
    }
    for (size_t i = 0; i < drags_.size();) {
        const Drag& d = drags_[i];
        // For "130 drag Wheel -200 0 20" the finger lands at frame 130. Frames 131 to 150 give s
        // from 1 to 20 and move it 10 pixels further left each time, up to the full -200. At frame
        // 151 s is 21, past steps, so the finger lifts at the end point.
        const int s = frame - d.start;
        if (s >= 1 && s <= d.steps) {
            const float t = float(s) / float(d.steps);
            Input::injectTouch(d.finger, TouchPhase::Moved, {d.x + d.dx * t, d.y + d.dy * t});
        }
        if (s > d.steps) {
            Input::injectTouch(d.finger, TouchPhase::Ended, {d.x + d.dx, d.y + d.dy});
            drags_.erase(drags_.begin() + long(i));
        } else {
            ++i;
        }
    }
    while (next_ < script_.commands.size() && script_.commands[next_].frame <= frame) {
        const ScriptCommand& c = script_.commands[next_++];
        // Commands for frames already past are stepped over without running, which can happen when
        // the first call starts above frame 0.
        if (c.frame == frame) run(engine, c, frame);
    }
    // A quit does not cut its frame short: commands after it in the same frame still run before
    // false is returned.
    return !quit_;
}

namespace {
// Shown: the object and its parents active, and under an enabled canvas.
// A finger on a widget that is not shown would land on whatever is drawn there.
bool shown(const SceneObject& o)
{
    // Once the object is known to be active, the nearest Canvas, starting at the object itself and
    // going up, decides alone; canvases further up are not asked. An object with no Canvas above
    // it counts as not shown.
    if (!o.activeInHierarchy()) return false;
    for (const SceneObject* p = &o; p; p = p->parent())
        if (const Canvas* c = p->getComponent<Canvas>()) return c->enabled();
    return false;
}
} // namespace

bool ScriptRunner::widgetCenter(const std::string& name, float& x, float& y, int line)
{
    SceneObject* o = Ui::findWidget(name);
    if (!o) {
        std::printf("error: no widget named '%s'\n", printableText(name).c_str());
        return false;
    }
    if (!shown(*o)) {
        std::printf("error: line %d: the widget '%s' is not shown (it or a parent is inactive or hidden)\n", line,
                    printableText(name).c_str());
        return false;
    }
    // x and y are written only on success, so callers must not use them after a false result.
    const std::optional<glm::vec2> c = Ui::screenCenter(*o);
    if (!c) return false;
    x = c->x;
    y = c->y;
    return true;
}

// Returns the finger already holding this name, or the next number in the sequence. Numbers are
// not reused after a release: the first press gets kScriptedPressFirst, the next new one
// kScriptedPressFirst + 1.
long long ScriptRunner::fingerFor(const std::string& name)
{
    auto it = pressed_.find(name);
    if (it != pressed_.end()) return it->second;
    const long long f = Input::kScriptedPressFirst + nextFinger_++;
    pressed_[name] = f;
    return f;
}

void ScriptRunner::run(Engine& engine, const ScriptCommand& c, int frame)
{
    // Also pushes out the message of an earlier command that returned before reaching the flush at
    // the end.
    std::fflush(stdout);
    if (c.verb == "touch") {
        const TouchPhase phase = c.sub == "down" ? TouchPhase::Began
                                 : c.sub == "move" ? TouchPhase::Moved
                                 : c.sub == "up"   ? TouchPhase::Ended
                                                   : TouchPhase::Cancelled;
        // The parser lets through only down, move, up and cancel, so the last branch above stands
        // for cancel.
        if (!Input::injectTouch(c.finger, phase, {c.x, c.y}))
            std::printf("error: line %d: touch %s %lld does not fit the finger's state\n", c.line, c.sub.c_str(), c.finger);
    } else if (c.verb == "press" || c.verb == "click" || c.verb == "drag") {
        // A click or drag on a widget held by an earlier press would end that press unseen.
        if (c.verb != "press" && pressed_.count(c.name)) {
            std::printf("error: line %d: '%s' is pressed; release it before a %s\n", c.line,
                        printableText(c.name).c_str(), c.verb.c_str());
            return;
        }
        float x, y;
        if (!widgetCenter(c.name, x, y, c.line)) return;
        const long long f = fingerFor(c.name);
        Input::injectTouch(f, TouchPhase::Began, {x, y});
        if (c.verb == "click") {
            // The lift is stored with its finger number and the landing point, so it needs no
            // lookup by name and ends the touch even if the widget is gone by then. The name can
            // therefore leave pressed_ at once, and a later press of it gets a new finger.
            followups_.push_back({frame + 1, f, int(TouchPhase::Ended), x, y});
            pressed_.erase(c.name);
        } else if (c.verb == "drag") {
            drags_.push_back({frame, c.steps, f, x, y, c.x, c.y});
            pressed_.erase(c.name);
        }
    } else if (c.verb == "release") {
        auto it = pressed_.find(c.name);
        if (it == pressed_.end()) {
            std::printf("error: line %d: '%s' was not pressed\n", c.line, printableText(c.name).c_str());
            return;
        }
        // The press ends even if its widget was hidden or went away meanwhile: nothing stays held.
        float x = 0, y = 0;
        if (!widgetCenter(c.name, x, y, c.line)) {
            x = y = 0;
        }
        // The finger lifts at the widget's centre as it is now, so a widget that moved while
        // pressed still gets the release on itself.
        Input::injectTouch(it->second, TouchPhase::Ended, {x, y});
        pressed_.erase(it);
    } else if (c.verb == "key") {
        auto key = keyFromName(c.name);
        if (!key) {
            std::printf("error: line %d: unknown key '%s'\n", c.line, printableText(c.name).c_str());
            return;
        }
        Input::injectKey(*key, c.sub == "down");
    } else if (c.verb == "pause" || c.verb == "resume") {
        // As the window does on focus loss: nothing stays held while away.
        if (c.verb == "pause") Input::releaseAll();
        engine.applicationPaused(c.verb == "pause");
    } else if (c.verb == "probe") {
        // The lookup covers scene objects, not just widgets. As commands run before the frame
        // does, a probe at frame 160 prints the state that frame 159 left behind.
        SceneObject* o = Scenes::findObject(c.name);
        if (!o) {
            std::printf("error: no object named '%s'\n", printableText(c.name).c_str());
            return;
        }
        const glm::vec3 p = o->transform().position();
        // Stays empty for an object without an AudioSource. A source that is not playing reads as
        // stopped even when it is muted as well.
        std::string sound;
        if (const AudioSource* a = o->getComponent<AudioSource>())
            sound = !a->isPlaying() ? " sound=stopped" : a->mute() ? " sound=muted" : " sound=playing";
        std::printf("probe %s active=%d x=%.3f y=%.3f z=%.3f%s\n", printableText(c.name).c_str(),
                    o->activeInHierarchy() ? 1 : 0, p.x, p.y, p.z, sound.c_str());
    } else if (c.verb == "ad") {
        AdsSdk& ads = engine.module<AdsSdk>();
        const bool ok = c.sub == "close" ? ads.closeShowingAd() : ads.completeShowingAd();
        if (!ok) std::printf("error: line %d: no test ad is showing\n", c.line);
    } else if (c.verb == "quit") {
        quit_ = true;
    }
    std::fflush(stdout);
}

} // namespace eng
