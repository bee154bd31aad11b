#include "engine/ads/AdListener.h"

#include "engine/core/FaultGuard.h"

#include <string>

namespace eng {

namespace {

template <class Handlers, class... Args>
void raise(const char* event, const Handlers& handlers, const Args&... args)
{
    // A copy: a handler may subscribe more handlers while we walk the list.
    const Handlers copy = handlers;
    const std::string step = std::string("ads ") + event + " event";
    for (const auto& h : copy) FaultGuard::run(nullptr, step.c_str(), [&] { h(args...); });
}

} // namespace

void AdListener::raiseError(const AdError& error) const { raise("error", error_, error); }

void AdListener::raiseRewardedLoaded(const std::string& placementId) const
{
    raise("rewarded-loaded", loaded_, placementId);
}

void AdListener::raiseRewardedClosed(const AdReward& reward) const { raise("rewarded-closed", closed_, reward); }

} // namespace eng
