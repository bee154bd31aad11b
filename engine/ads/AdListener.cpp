#include "engine/ads/AdListener.h"

#include "engine/core/Log.h"

#include <exception>

namespace eng {

namespace {

template <class Handlers, class... Args>
void raise(const char* event, const Handlers& handlers, const Args&... args)
{
    // A copy: a handler may subscribe more handlers while we walk the list.
    const Handlers copy = handlers;
    for (const auto& h : copy) {
        try {
            h(args...);
        } catch (const std::exception& e) {
            Log::format("ads: a handler of the {} event stopped: {}", event, e.what());
        }
    }
}

} // namespace

void AdListener::raiseError(const AdError& error) const { raise("error", error_, error); }

void AdListener::raiseRewardedLoaded(const std::string& placementId) const
{
    raise("rewarded-loaded", loaded_, placementId);
}

void AdListener::raiseRewardedClosed(const AdReward& reward) const { raise("rewarded-closed", closed_, reward); }

} // namespace eng
