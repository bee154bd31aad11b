#pragma once
// Implemented by a Behaviour that wants the pointer events of its own widget
// (the object it sits on, or the nearest parent with a handler catches the
// press of a child image without handlers):
//
//   class Script_Camera_Off : public Behaviour, public PointerHandler {
//   public:
//       void onPointerDown(const PointerEvent&) override;
//       void onPointerUp(const PointerEvent&) override;
//   };
//
// Rules (UiSystem): a press goes to the handlers of the topmost hit widget;
// its release goes to the same handlers wherever the finger lifts (and a
// cancel comes as an up); a click is a release over the pressed widget.
// A handler whose behaviour is disabled or whose object is inactive gets no
// event at all, not even the release of a press it received earlier.
#include "engine/ui/PointerEvent.h"

namespace eng {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent& e) { (void)e; }
    virtual void onPointerUp(const PointerEvent& e) { (void)e; }
    // While pressed: the finger moved (sliders drag with it).
    virtual void onPointerMove(const PointerEvent& e) { (void)e; }
    // Released over the widget it pressed (after onPointerUp).
    virtual void onPointerClick(const PointerEvent& e) { (void)e; }
};

} // namespace eng
