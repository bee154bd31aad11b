/*
 * Builds the ad network from the settings and drives it once a frame; a replacement network gets
 * the last known screen size at once, so its layout fits before its first draw.
 */
#include "engine/ads/AdsSdk.h"

#include "engine/ads/TestAdNetwork.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <filesystem>

namespace eng {

AdsSdk::AdsSdk() : config_(AdsConfig::builtIn())
{
    if (Engine::exists() && !Engine::current().dataDir().empty()) {
        const std::string path = Engine::current().dataPath("ads.json");
        // Passing an error_code makes a file-system failure count as "no file" instead of
        // throwing, and the built-in values stay.
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) {
            std::string error;
            if (auto loaded = AdsConfig::load(path, error))
                config_ = *loaded;
            else
                Log::format("ads: {}; using the built-in ids and test-network settings", error);
        }
    }
    network_ = std::make_unique<TestAdNetwork>(config_);
}

AdsSdk::~AdsSdk() = default;

void AdsSdk::setConfig(AdsConfig config)
{
    config_ = std::move(config);
    network_ = std::make_unique<TestAdNetwork>(config_);
    network_->setScreenSize(screen_);
}

void AdsSdk::setNetwork(std::unique_ptr<AdNetwork> network)
{
    // A null pointer keeps the current network, because the other methods call through network_
    // without a check.
    if (!network) return;
    network_ = std::move(network);
    network_->setScreenSize(screen_);
}

const UiDrawList& AdsSdk::screenList()
{
    screenList_.clear();
    network_->draw(screenList_);
    return screenList_;
}

void AdsSdk::afterUpdate() { network_->update(Time::unscaledDelta()); }

} // namespace eng
