/*
 * Turns settled input events into lines of a replayable script. capture gathers touches under
 * their finger in open_ until the finger lifts, and close then decides between a named press and
 * the raw touches; key events go straight to lines_. script merges the finished lines with the
 * fingers still down and sorts them by frame, and finish writes the result. capture belongs after
 * each frame and finish after the last one.
 */
#include "engine/app/InputRecorder.h"

#include "engine/core/FileText.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ValueText.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/ui/Ui.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <unistd.h>

namespace eng {

namespace {
constexpr float kTapWander = 12.0f;  // pixels a held button finger may drift

const char* phaseWord(TouchPhase p)
{
    switch (p) {
    case TouchPhase::Began: return "down";
    case TouchPhase::Moved: return "move";
    case TouchPhase::Cancelled: return "cancel";
    default: return "up";
    }
}
} // namespace

void InputRecorder::capture(int frame)
{
    InputSystem& input = Input::system();
    for (const TouchEvent& e : input.touchEvents()) {
        const std::string raw = fmt::format("touch {} {} {:.1f} {:.1f}", phaseWord(e.phase), e.fingerId, e.position.x,
                                            e.position.y);
        if (e.phase == TouchPhase::Began) {
            Finger f;
            f.began = frame;
            f.x0 = e.position.x;
            f.y0 = e.position.y;
            // A replay finds the widget by name, so the name is kept only if it leads back to this
            // same object. If the lookup gives another widget of that name, the raw touches are
            // written instead.
            if (SceneObject* o = Ui::system().receiverAt(e.position))
                if (!o->name().empty() && Ui::findWidget(o->name()) == o) f.widget = o->name();
            f.raw.emplace_back(frame, raw);
            open_[e.fingerId] = std::move(f);
            continue;
        }
        auto it = open_.find(e.fingerId);
        if (it == open_.end()) continue;  // landed before the recording began
        Finger& f = it->second;
        f.raw.emplace_back(frame, raw);
        // The largest distance counts, not the last: a finger that strays 15 pixels (9 across, 12
        // up) and comes back is still over the 12 pixel limit and stays raw.
        f.wander = std::max(f.wander, std::hypot(e.position.x - f.x0, e.position.y - f.y0));
        if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) {
            if (e.phase == TouchPhase::Cancelled) f.widget.clear();  // a cancel is no click
            f.ended = frame;
            // f refers into open_, so its lines have to be moved out before the entry is erased.
            close(std::move(f), lines_);
            open_.erase(it);
        }
    }
    for (const KeyEvent& k : input.keyEvents())
        lines_.emplace_back(frame, fmt::format("key {} {}", k.down ? "down" : "up", keyName(k.key)));
}

void InputRecorder::close(Finger&& f, Lines& out)
{
    if (!f.widget.empty() && f.wander <= kTapWander) {
        out.emplace_back(f.began, "press " + f.widget);
        if (f.ended >= 0) out.emplace_back(f.ended, "release " + f.widget);
        return;
    }
    for (auto& r : f.raw) out.push_back(std::move(r));
}

std::string InputRecorder::script(int frames) const
{
    Lines all = lines_;
    // close moves the lines out of its finger, so it gets a copy here and recording can go on.
    // With ended still -1, a held widget yields a press without a release.
    for (const auto& [id, f] : open_) close(Finger(f), all);
    // A finger's lines are appended when it lifts, so they can follow lines of later frames until
    // this sort.
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string out = "# recorded with --record\n";
    for (const auto& [frame, text] : all) out += fmt::format("{} {}\n", frame, text);
    out += fmt::format("{} quit\n", frames);
    return out;
}

bool InputRecorder::open() const
{
    std::string why;
    const int fd = FileText::openForWriting(path_, false, why);
    if (fd < 0) {
        std::fprintf(stderr, "cannot write the recording %s: %s\n", printableText(path_).c_str(), why.c_str());
        return false;
    }
    ::close(fd);
    return true;
}

bool InputRecorder::finish(int frames) const
{
    std::string why;
    if (!FileText::write(path_, script(frames), why)) {
        std::fprintf(stderr, "cannot write the recording %s: %s\n", printableText(path_).c_str(), why.c_str());
        return false;
    }
    return true;
}

} // namespace eng
