#pragma once
// Every call from the engine into game code (notifications, events, routine
// steps, timed calls) runs inside a fault guard: a Fault, or any exception,
// stops that call with one log line naming what and where, and the frame goes on.
#include "engine/core/Fault.h"

#include <exception>

namespace eng {

class Component;

class FaultGuard {
public:
    // Runs f; returns false when it stopped on a fault.
    template <class F>
    static bool run(const Component* c, const char* step, F&& f)
    {
        try {
            f();
            return true;
        } catch (const std::exception& e) {
            report(c, step, e.what());
            return false;
        }
    }
    // The log line: "Fault in CLASS (STEP) on PATH: WHAT", or "Fault in STEP: WHAT" without a component.
    static void report(const Component* c, const char* step, const char* what);
};

} // namespace eng
