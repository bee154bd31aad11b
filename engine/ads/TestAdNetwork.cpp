/*
 * Simulates an ad network in memory. Requests only change placement state or queue an event;
 * update() then counts the delays down, draws fill or no fill, and hands the queued events to
 * banner handlers and listeners. Full-screen ads go from idle through loading to loaded, and
 * showing one puts its placement back to idle while showing_ holds the open ad. Pointer input, the
 * forced close calls and the countdown all end that ad through close(). Banners and listeners are
 * held weakly, so their owners decide how long they live.
 */
#include "engine/ads/TestAdNetwork.h"

#include "engine/ads/AdListener.h"
#include "engine/core/FaultGuard.h"
#include "engine/core/Log.h"
#include "engine/ui/UiDrawList.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

const char* kindName(bool rewarded) { return rewarded ? "Rewarded" : "Interstitial"; }

UiDrawItem rect(glm::vec2 center, glm::vec2 size, glm::vec4 color, float corner = 0.0f)
{
    UiDrawItem item;
    item.kind = corner > 0.0f ? UiDrawItem::Kind::RoundedRect : UiDrawItem::Kind::Rect;
    item.center = center;
    item.size = size;
    item.color = color;
    item.cornerRadius = corner;
    return item;
}

UiDrawItem text(glm::vec2 center, glm::vec2 size, std::string s, float fontSize, bool bold, glm::vec4 color)
{
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Text;
    item.center = center;
    item.size = size;
    item.text = std::move(s);
    item.fontSize = fontSize;
    item.bold = bold;
    item.color = color;
    return item;
}

constexpr glm::vec4 kTestYellow{0.98f, 0.82f, 0.16f, 1.0f};
constexpr glm::vec4 kInk{0.08f, 0.08f, 0.1f, 1.0f};

glm::vec2 bannerDp(BannerSize size)
{
    // Sizes are in density-independent units; draw() multiplies them by dp(). Standard leaves the
    // switch and takes the final return.
    switch (size) {
    case BannerSize::Large: return {320.0f, 100.0f};
    case BannerSize::MediumRectangle: return {300.0f, 250.0f};
    case BannerSize::Standard: break;
    }
    return {320.0f, 50.0f};
}

} // namespace

// config_ is declared before rng_ and so is initialised first. The seed has to come from the
// member, since the parameter has already been moved from.
TestAdNetwork::TestAdNetwork(AdsConfig config) : config_(std::move(config)), rng_(config_.seed) {}

std::map<std::string, TestAdNetwork::Placement>& TestAdNetwork::placements(Kind kind)
{
    return kind == Kind::Interstitial ? interstitials_ : rewarded_;
}

const std::map<std::string, TestAdNetwork::Placement>& TestAdNetwork::placements(Kind kind) const
{
    return kind == Kind::Interstitial ? interstitials_ : rewarded_;
}

void TestAdNetwork::configure(const std::string& applicationId)
{
    // A rejected id leaves configured_ as it was, so an earlier valid call still counts.
    if (!AdsConfig::isUuid(applicationId)) {
        Log::format("ads: configure: application id \"{}\" is not a 36-character UUID; ads stay off until "
                    "configure gets the id from assets/ads.json",
                    applicationId);
        return;
    }
    configured_ = true;
}

void TestAdNetwork::error(const std::string& placementId, std::string reason)
{
    Event e{Event::Type::Error, placementId, std::move(reason), false, {}};
    // Only queued here: listeners hear of it in the delivery step of update(), never inside the
    // call that failed.
    queue_.push_back(std::move(e));
}

bool TestAdNetwork::usable(const std::string& placementId)
{
    // At most one error is raised per call, with the missing configuration reported ahead of a
    // malformed id.
    if (!configured_) {
        error(placementId, "the SDK is not configured; call configure with the application id first");
        return false;
    }
    if (!AdsConfig::isUuid(placementId)) {
        error(placementId, "the placement id is not a 36-character UUID; use the ids in assets/ads.json");
        return false;
    }
    return true;
}

bool TestAdNetwork::fills()
{
    // 24 bits of the standard engine: the same draws with every standard library.
    const float u = float(rng_() >> 8) * (1.0f / 16777216.0f);
    // The draw lies in 0 up to but not including 1, so a rate of 1 always fills and 0 never does.
    // A raw draw of 2147483648 shifts to 8388608 and gives 0.5: it fills at rate 0.6 but not at
    // 0.5.
    return u < config_.fillRate;
}

void TestAdNetwork::prepare(Kind kind, const std::string& placementId)
{
    if (!usable(placementId)) return;
    // The first request for an id creates its entry, in the Idle state.
    Placement& p = placements(kind)[placementId];
    if (p.state != Placement::State::Idle) return; // loading or loaded already
    p.state = Placement::State::Loading;
    p.secondsLeft = config_.loadDelaySeconds;
    p.order = nextOrder_++;
}

void TestAdNetwork::show(Kind kind, const std::string& placementId)
{
    if (!usable(placementId)) return;
    if (showing_) {
        error(placementId, "another full-screen ad is showing; show this one after it has closed");
        return;
    }
    auto& map = placements(kind);
    auto it = map.find(placementId);
    if (it == map.end() || it->second.state != Placement::State::Loaded) {
        // Only picks the wording: an id never prepared, one that got no fill and one already shown
        // all read as "not loaded".
        const bool loading = it != map.end() && it->second.state == Placement::State::Loading;
        error(placementId, loading ? "not loaded yet: the ad is still loading; show it once is-loaded reports true"
                                   : "not loaded: call prepare and show once is-loaded reports true");
        return;
    }
    // Going idle now, not at close, lets the game prepare the next ad for this placement while
    // this one is still on screen.
    it->second.state = Placement::State::Idle; // an ad is shown once
    showing_ = Showing{kind, placementId, kind == Kind::Rewarded ? config_.rewardedSeconds : 0.0f, false};
}

void TestAdNetwork::close(bool rewarded)
{
    if (!showing_) return;
    // Only rewarded ads report their closing; an interstitial ends without an event. The id is
    // copied into the event before reset() destroys showing_.
    if (showing_->kind == Kind::Rewarded)
        queue_.push_back(Event{Event::Type::RewardedClosed, showing_->placementId, {}, rewarded, {}});
    showing_.reset();
}

std::unique_ptr<BannerAd> TestAdNetwork::createBanner(const std::string& placementId, BannerSize size,
                                                      BannerPosition position)
{
    // The returned banner holds the lasting strong reference to this state and banners_ a weak
    // one, so dropping the banner lets the state expire here. The delay is copied in so that
    // load() needs no access to the network.
    auto state = std::make_shared<TestBannerAd::State>();
    state->placementId = placementId;
    state->size = size;
    state->position = position;
    state->loadDelay = config_.loadDelaySeconds;
    banners_.push_back(state);
    return std::make_unique<TestBannerAd>(state);
}

void TestAdNetwork::prepareInterstitial(const std::string& placementId) { prepare(Kind::Interstitial, placementId); }

bool TestAdNetwork::isInterstitialLoaded(const std::string& placementId) const
{
    auto it = interstitials_.find(placementId);
    return it != interstitials_.end() && it->second.state == Placement::State::Loaded;
}

void TestAdNetwork::showInterstitial(const std::string& placementId) { show(Kind::Interstitial, placementId); }

void TestAdNetwork::prepareRewarded(const std::string& placementId) { prepare(Kind::Rewarded, placementId); }

bool TestAdNetwork::isRewardedLoaded(const std::string& placementId) const
{
    auto it = rewarded_.find(placementId);
    return it != rewarded_.end() && it->second.state == Placement::State::Loaded;
}

void TestAdNetwork::showRewarded(const std::string& placementId) { show(Kind::Rewarded, placementId); }

void TestAdNetwork::registerListener(const std::shared_ptr<AdListener>& listener)
{
    if (!listener) return;
    // Pruning happens on registration as well as on delivery. A listener already in the list is
    // not added again, so it gets each event once; the caller must keep it alive.
    std::erase_if(listeners_, [](const std::weak_ptr<AdListener>& w) { return w.expired(); });
    for (const auto& w : listeners_)
        if (w.lock() == listener) return;
    listeners_.push_back(listener);
}

void TestAdNetwork::update(float seconds)
{
    // Negative and NaN times count as 0, so a countdown never runs backwards. A delay of 0 still
    // resolves in such a pass.
    const float dt = seconds > 0.0f ? seconds : 0.0f;

    if (showing_ && showing_->kind == Kind::Rewarded) {
        showing_->secondsLeft -= dt;
        // close() empties showing_, so nothing after this may read it. Its event joins the queue
        // early enough to be delivered in this same pass.
        if (showing_->secondsLeft <= 0.0f) close(true);
    }

    struct Due {
        std::uint64_t order;
        Kind kind;
        std::string id;
    };
    std::vector<Due> due;
    for (Kind kind : {Kind::Interstitial, Kind::Rewarded})
        for (auto& [id, p] : placements(kind)) {
            if (p.state != Placement::State::Loading) continue;
            p.secondsLeft -= dt;
            if (p.secondsLeft <= 0.0f) due.push_back({p.order, kind, id});
        }
    // The maps iterate by id, so the due loads are sorted back into request order. Each takes one
    // random draw, and this order decides which load gets which draw.
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.order < b.order; });
    for (const Due& d : due) {
        Placement& p = placements(d.kind)[d.id];
        if (fills()) {
            p.state = Placement::State::Loaded;
            if (d.kind == Kind::Rewarded) queue_.push_back(Event{Event::Type::RewardedLoaded, d.id, {}, false, {}});
        } else {
            p.state = Placement::State::Idle;
            error(d.id, "no fill: the network had no ad for this placement; prepare it again later");
        }
    }

    std::erase_if(banners_, [](const std::weak_ptr<TestBannerAd::State>& w) { return w.expired(); });
    for (const auto& weak : banners_) {
        // lock() cannot give null here: expired entries were erased just above, and no game code
        // runs inside this loop.
        auto b = weak.lock();
        if (b->destroyed || b->load != TestBannerAd::State::Load::Loading) continue;
        b->secondsLeft -= dt;
        if (b->secondsLeft > 0.0f) continue;
        // Idle is the result for every failure below. hasAd is left alone, so a banner whose
        // reload fails keeps its earlier ad. fills() comes last in the chain, so a refused banner
        // uses up no random draw.
        b->load = TestBannerAd::State::Load::Idle;
        if (!configured_)
            error(b->placementId, "the SDK is not configured; call configure with the application id first");
        else if (!AdsConfig::isUuid(b->placementId))
            error(b->placementId, "the placement id is not a 36-character UUID; use the ids in assets/ads.json");
        else if (!fills())
            error(b->placementId, "no fill: the network had no banner for this placement; load it again later");
        else {
            b->load = TestBannerAd::State::Load::Loaded;
            b->hasAd = true;
            queue_.push_back(Event{Event::Type::BannerLoaded, b->placementId, {}, false, b});
        }
    }

    std::deque<Event> batch;
    // Handlers may call back into the network and queue events. Swapping first keeps those out of
    // this loop, where a push_back would invalidate the deque's iterators, and leaves them for the
    // next pass.
    batch.swap(queue_);
    for (const Event& e : batch) deliver(e);
}

void TestAdNetwork::deliver(const Event& e)
{
    if (e.type == Event::Type::BannerLoaded) {
        // The strong reference keeps the state alive for the whole loop, even if a handler deletes
        // the banner object.
        auto b = e.banner.lock();
        if (!b || b->destroyed) return;
        // Iterates over a copy, because a handler may subscribe another one or destroy the banner,
        // which clears the original vector.
        const auto handlers = b->loadedHandlers;
        for (const auto& h : handlers) {
            // destroy() sets owner to null, so the check must come before each dereference of it
            // below.
            if (b->destroyed) return; // a handler destroyed the banner
            FaultGuard::run(nullptr, "ads banner-loaded event", [&] { h(*b->owner); });
        }
        return;
    }
    std::erase_if(listeners_, [](const std::weak_ptr<AdListener>& w) { return w.expired(); });
    // Copied because a callback may register a listener and change listeners_. One added that way
    // misses this event but gets the later ones of the batch.
    const auto listeners = listeners_;
    for (const auto& weak : listeners) {
        auto l = weak.lock();
        if (!l) continue;
        switch (e.type) {
        case Event::Type::Error: l->raiseError(AdError{e.placementId, e.reason}); break;
        case Event::Type::RewardedLoaded: l->raiseRewardedLoaded(e.placementId); break;
        case Event::Type::RewardedClosed: l->raiseRewardedClosed(AdReward{e.placementId, e.rewarded}); break;
        case Event::Type::BannerLoaded: break;
        }
    }
}

// Pixels per layout unit, taken from the shorter side: 1280x720 gives 2. Small screens stay at 1.
float TestAdNetwork::dp() const { return std::max(1.0f, std::min(screen_.x, screen_.y) / 360.0f); }

void TestAdNetwork::setScreenSize(glm::vec2 pixels)
{
    // A zero or negative side is ignored and the last good size stays.
    if (pixels.x > 0.0f && pixels.y > 0.0f) screen_ = pixels;
}

glm::vec4 TestAdNetwork::closeRect() const
{
    // The top-right corner, with y pointing up. At 1280x720 d is 2, side 80 and margin 32, so the
    // control spans 1168 to 1248 in x and 608 to 688 in y.
    const float d = dp(), side = 40.0f * d, margin = 16.0f * d;
    return {screen_.x - margin - side, screen_.y - margin - side, screen_.x - margin, screen_.y - margin};
}

glm::vec2 TestAdNetwork::closeControlCenter() const
{
    const glm::vec4 r = closeRect();
    return {(r.x + r.z) * 0.5f, (r.y + r.w) * 0.5f};
}

float TestAdNetwork::rewardedSecondsLeft() const
{
    return showing_ && showing_->kind == Kind::Rewarded ? std::max(0.0f, showing_->secondsLeft) : 0.0f;
}

bool TestAdNetwork::handlePointer(glm::vec2 pixel, bool down)
{
    if (!showing_) return false;
    // A finger-sized margin round the drawn control.
    const float slack = 8.0f * dp();
    const glm::vec4 r = closeRect();
    const bool inside =
        pixel.x >= r.x - slack && pixel.x <= r.z + slack && pixel.y >= r.y - slack && pixel.y <= r.w + slack;
    // Closing takes a press and a release that are both inside. A press that began before the ad
    // opened cannot close it, as closePressed starts false, and sliding off the control cancels.
    if (down)
        showing_->closePressed = inside;
    else if (showing_->closePressed && inside)
        close(false); // before the countdown's end: no reward
    else
        showing_->closePressed = false;
    // Swallows each pointer event while an ad shows, including the release that has just closed
    // it.
    return true;
}

bool TestAdNetwork::closeShowingAd()
{
    if (!showing_) return false;
    close(false);
    return true;
}

bool TestAdNetwork::completeShowingAd()
{
    if (!showing_) return false;
    // The reward is granted whatever time is left on the countdown; an interstitial just closes.
    close(showing_->kind == Kind::Rewarded);
    return true;
}

void TestAdNetwork::draw(UiDrawList& out) const
{
    const float d = dp();
    for (const auto& weak : banners_) {
        auto b = weak.lock();
        // Tests hasAd rather than the load state, so a banner stays visible while it loads a fresh
        // ad.
        if (!b || b->destroyed || !b->visible || !b->hasAd) continue;
        const glm::vec2 size = bannerDp(b->size) * d;
        // The centre sits half a height from the edge: a standard banner at 1280x720 is 100 pixels
        // high, so y is 670 at the top or 50 at the bottom.
        const float y = b->position == BannerPosition::Top ? screen_.y - size.y * 0.5f : size.y * 0.5f;
        const glm::vec2 c{screen_.x * 0.5f, y};
        out.items.push_back(rect(c, size, kInk));
        // The yellow box is 4 units smaller each way, which leaves a dark border 2 units wide.
        out.items.push_back(rect(c, size - glm::vec2(4.0f * d), kTestYellow));
        out.items.push_back(text(c, size, fmt::format("TEST AD  \u00b7  banner {}", b->placementId.substr(0, 8)),
                                 std::min(16.0f, size.y / d * 0.4f) * d, true, kInk));
    }
    if (!showing_) return;
    const bool rewarded = showing_->kind == Kind::Rewarded;
    const glm::vec2 mid = screen_ * 0.5f;
    // The full-screen card comes after the banners in the list, starting with a nearly opaque
    // backdrop over the whole screen.
    out.items.push_back(rect(mid, screen_, {0.04f, 0.04f, 0.06f, 0.96f}));
    out.items.push_back(rect(mid, screen_ * glm::vec2(0.7f, 0.6f), kTestYellow, 12.0f * d));
    const glm::vec2 line{screen_.x * 0.7f, 48.0f * d};
    out.items.push_back(text(mid + glm::vec2(0.0f, 0.14f * screen_.y), line, "TEST AD", 40.0f * d, true, kInk));
    out.items.push_back(text(mid, line, fmt::format("{}  \u00b7  {}", kindName(rewarded), showing_->placementId.substr(0, 8)),
                             18.0f * d, false, kInk));
    // Rounded up, so 4.2 seconds left reads 5 and the text does not reach 0 while time remains.
    const std::string hint =
        rewarded ? fmt::format("Reward in {} s", int(std::ceil(std::max(0.0f, showing_->secondsLeft))))
                 : std::string("Close with X to go on");
    out.items.push_back(text(mid - glm::vec2(0.0f, 0.14f * screen_.y), line, hint, 22.0f * d, true, kInk));
    const glm::vec4 r = closeRect();
    const glm::vec2 cc = closeControlCenter();
    const glm::vec2 cs{r.z - r.x, r.w - r.y};
    // A corner radius of half the side turns the square into a circle; it fades a little while
    // pressed.
    out.items.push_back(rect(cc, cs, {1.0f, 1.0f, 1.0f, showing_->closePressed ? 0.7f : 0.95f}, cs.x * 0.5f));
    out.items.push_back(text(cc, cs, "X", 22.0f * d, true, kInk));
}

} // namespace eng
