#pragma once
// Runs the routines and timed calls of the behaviours once a frame.
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace eng {

class Behaviour;
class SceneObject;

class Scheduler {
public:
    ~Scheduler();
    RoutineId start(Behaviour& owner, Routine routine);
    void stop(RoutineId id);
    void stopOwnedBy(const Behaviour& owner);
    void stopOwnedByObject(const SceneObject& object);
    void invoke(Behaviour& owner, std::string op, float seconds);
    void cancelInvokes(const Behaviour& owner);

    // The routines and timed calls pass of the frame.
    void resumeAll();
    size_t routineCount() const;
    void clear();

private:
    struct Record {
        RoutineId id = 0;
        Handle owner;
        const SceneObject* ownerObject = nullptr;
        Routine::Handle root;
        bool running = false;
        bool stopRequested = false;
        bool dead = false;
    };
    struct TimedCall {
        Handle owner;
        std::string op;
        double due = 0.0;
        bool dead = false;
    };
    static Routine::Handle innermost(Routine::Handle h);
    bool ready(const Routine::Handle& h, uint64_t frame, double now);
    // Resumes a record; returns false when it is finished or stopped.
    void step(size_t index, Routine::Handle h);
    void finish(Record& r);
    void compact();

    std::vector<Record> records_;
    std::vector<TimedCall> timed_;
    RoutineId nextId_ = 1;
    int walking_ = 0;
};

} // namespace eng
