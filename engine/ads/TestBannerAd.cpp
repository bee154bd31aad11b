#include "engine/ads/TestBannerAd.h"

namespace eng {

TestBannerAd::TestBannerAd(std::shared_ptr<State> state) : state_(std::move(state)) { state_->owner = this; }

TestBannerAd::~TestBannerAd() { destroy(); }

void TestBannerAd::subscribeLoaded(LoadedHandler handler)
{
    if (!state_->destroyed) state_->loadedHandlers.push_back(std::move(handler));
}

void TestBannerAd::load()
{
    // A load while one runs changes nothing; a loaded banner loads a fresh ad and keeps showing the old one.
    if (state_->destroyed || state_->load == State::Load::Loading) return;
    state_->load = State::Load::Loading;
    state_->secondsLeft = state_->loadDelay;
}

void TestBannerAd::show()
{
    if (!state_->destroyed) state_->visible = true;
}

void TestBannerAd::hide() { state_->visible = false; }

void TestBannerAd::destroy()
{
    state_->destroyed = true;
    state_->visible = false;
    state_->owner = nullptr;
    state_->loadedHandlers.clear();
}

} // namespace eng
