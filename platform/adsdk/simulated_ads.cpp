/*
 * Plays the part of both ad networks, driven by the time passed to update(). The mediated service
 * queues its outcomes as timed functions and runs the due ones in update(), so a load or show call
 * does not call the listener itself. Its screen_ holds one full-screen ad at a time, and showId_
 * tells a timer whether its ad is still up. The fallback network has no queue: its update checks
 * the ad on screen directly.
 */
#include "platform/adsdk/simulated_ads.h"

#include <algorithm>

#include "platform/adsdk/test_ad_overlay.h"

namespace pb {

namespace {
const ErrorInfo kNoFill{204, "No fill"};
const ErrorInfo kNotReady{-23, "Ad not ready"};
const ErrorInfo kDisplayFailed{-5001, "Ad failed to display"};
const ErrorInfo kNotInitialized{-1, "Service not initialised"};
}  // namespace

// Keeps queue_ sorted by time, because update() takes the due events from the front. With events
// at 1, 2 and 3, a new one at 2 goes between 2 and 3.
void SimulatedAdService::at(double t, std::function<void(AdListener&)> fn) {
  // Stable: events due at the same time keep the order they were queued in.
  auto it = std::upper_bound(queue_.begin(), queue_.end(), t, [](double v, const Pending& p) { return v < p.time; });
  queue_.insert(it, {t, std::move(fn)});
}

void SimulatedAdService::attach(Engine& e) { TestAdOverlay::create(e, this, nullptr); }

void SimulatedFallback::attach(Engine&) {}

void SimulatedAdService::update(double now) {
  now_ = now;
  // Events queued while delivering wait for the next update.
  size_t due = 0;
  while (due < queue_.size() && queue_[due].time <= now) ++due;
  if (due == 0) return;
  // The due events are moved out first, because a delivered function may call at(), which changes
  // queue_. Without a listener they are dropped unrun, together with the state changes they carry.
  std::vector<Pending> batch(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.begin() + due));
  queue_.erase(queue_.begin(), queue_.begin() + due);
  for (auto& p : batch)
    if (listener_) p.fn(*listener_);
}

AdInfo SimulatedAdService::info(const std::string& unit, const char* format) const {
  return {unit, format, knobs.network, "", knobs.revenue};
}

void SimulatedAdService::initialize() {
  at(now_ + knobs.initDelay, [this](AdListener& l) {
    initialized_ = true;
    l.onInitialized();
  });
}

void SimulatedAdService::createBanner(const std::string& unit, BannerPosition position) {
  banners_[unit] = {position};
  at(now_ + knobs.loadDelay, [this, unit](AdListener& l) {
    banners_[unit].loaded = true;
    l.onBannerLoaded(unit, info(unit, "BANNER"));
  });
}

void SimulatedAdService::showBanner(const std::string& unit) {
  auto it = banners_.find(unit);
  if (it == banners_.end() || it->second.visible) return;
  it->second.visible = true;
  // One paid impression each time the banner comes on screen.
  at(now_ + knobs.loadDelay, [this, unit](AdListener& l) {
    auto b = banners_.find(unit);
    if (b != banners_.end() && b->second.visible) l.onBannerRevenuePaid(unit, info(unit, "BANNER"));
  });
}

void SimulatedAdService::hideBanner(const std::string& unit) {
  if (auto it = banners_.find(unit); it != banners_.end()) it->second.visible = false;
}

bool SimulatedAdService::bannerVisible(const std::string& unit) const {
  auto it = banners_.find(unit);
  return it != banners_.end() && it->second.visible;
}

// The checks run when the result is due, not at the call: with initDelay 1 and loadDelay 2, a load
// requested together with initialize() passes the first check. Readiness is set before the event,
// so a handler can show the ad at once.
void SimulatedAdService::loadInterstitial(const std::string& unit) {
  at(now_ + knobs.loadDelay, [this, unit](AdListener& l) {
    if (!initialized_) return l.onInterstitialLoadFailed(unit, kNotInitialized);
    if (knobs.interstitial == Fill::NoFill) return l.onInterstitialLoadFailed(unit, kNoFill);
    interReady_[unit] = true;
    l.onInterstitialLoaded(unit, info(unit, "INTER"));
  });
}

bool SimulatedAdService::isInterstitialReady(const std::string& unit) const {
  auto it = interReady_.find(unit);
  return it != interReady_.end() && it->second;
}

// A show uses up the readiness even when it fails, so the next try needs a new load. An ad that
// was not ready gives kNotReady; one that was ready but is stopped by FailDisplay or by another ad
// on screen gives kDisplayFailed. Either goes out on the next update.
void SimulatedAdService::showInterstitial(const std::string& unit, const std::string&, const std::string&) {
  bool ready = isInterstitialReady(unit);
  interReady_[unit] = false;
  if (!ready || knobs.interstitial == Fill::FailDisplay || !screen_.kind.empty()) {
    const ErrorInfo& e = ready ? kDisplayFailed : kNotReady;
    at(now_, [this, unit, e](AdListener& l) { l.onInterstitialDisplayFailed(unit, e, info(unit, "INTER")); });
    return;
  }
  screen_ = {"interstitial", knobs.network, now_, 0, false};
  screenUnit_ = unit;
  // Showing and closing both raise the counter, so an old timer cannot close a later ad: if this
  // ad is 1 and is closed early, the counter becomes 2, the next ad gets 3, and the timer holding
  // 1 does nothing.
  int id = ++showId_;
  at(now_, [this, unit](AdListener& l) { l.onInterstitialRevenuePaid(unit, info(unit, "INTER")); });
  if (knobs.autoClose)
    at(now_ + knobs.adDuration, [this, id](AdListener&) {
      if (id == showId_) close();
    });
}

void SimulatedAdService::loadRewarded(const std::string& unit) {
  at(now_ + knobs.loadDelay, [this, unit](AdListener& l) {
    if (!initialized_) return l.onRewardedLoadFailed(unit, kNotInitialized);
    if (knobs.rewarded == Fill::NoFill) return l.onRewardedLoadFailed(unit, kNoFill);
    rewardedReady_[unit] = true;
    l.onRewardedLoaded(unit, info(unit, "REWARDED"));
  });
}

bool SimulatedAdService::isRewardedReady(const std::string& unit) const {
  auto it = rewardedReady_.find(unit);
  return it != rewardedReady_.end() && it->second;
}

void SimulatedAdService::showRewarded(const std::string& unit, const std::string&, const std::string&) {
  bool ready = isRewardedReady(unit);
  rewardedReady_[unit] = false;
  if (!ready || knobs.rewarded == Fill::FailDisplay || !screen_.kind.empty()) {
    const ErrorInfo& e = ready ? kDisplayFailed : kNotReady;
    at(now_, [this, unit, e](AdListener& l) { l.onRewardedDisplayFailed(unit, e, info(unit, "REWARDED")); });
    return;
  }
  screen_ = {"rewarded", knobs.network, now_, now_ + knobs.adDuration, false};
  screenUnit_ = unit;
  int id = ++showId_;
  at(now_, [this, unit](AdListener& l) { l.onRewardedRevenuePaid(unit, info(unit, "REWARDED")); });
  // The reward comes when the countdown ends, unless the ad was closed first.
  at(screen_.rewardAt, [this, unit, id](AdListener& l) {
    if (id != showId_ || screen_.kind.empty()) return;
    screen_.rewarded = true;
    l.onRewardedReceivedReward(unit, Reward{}, info(unit, "REWARDED"));
  });
  if (!knobs.autoClose) return;
  // Headless: the viewer closes it at the end, or halfway when told to leave early.
  double closeAt = knobs.outcome == RewardedOutcome::Earn ? screen_.rewardAt : now_ + knobs.adDuration / 2;
  // With adDuration 30, Earn closes 30 seconds after the show, and the reward, queued first for
  // the same time, still comes before it. Otherwise the close at 15 changes showId_ and the reward
  // at 30 is skipped.
  at(closeAt, [this, id](AdListener&) {
    if (id == showId_) close();
  });
}

// The screen is cleared before the hidden event goes out, so its handler can show another ad; kind
// and unit are copied first for that event. An app-open ad closes without one.
void SimulatedAdService::close() {
  if (screen_.kind.empty()) return;
  std::string kind = screen_.kind, unit = screenUnit_;
  screen_ = {};
  ++showId_;
  if (kind == "interstitial")
    at(now_, [this, unit](AdListener& l) { l.onInterstitialHidden(unit, info(unit, "INTER")); });
  else if (kind == "rewarded")
    at(now_, [this, unit](AdListener& l) { l.onRewardedHidden(unit, info(unit, "REWARDED")); });
}

bool SimulatedAdService::bannerAt(BannerPosition p) const {
  for (auto& [unit, b] : banners_)
    if (b.position == p && b.visible && b.loaded) return true;
  return false;
}

// Needs no load and sends the listener no event; while another ad is on screen the call is
// ignored.
void SimulatedAdService::showAppOpen() {
  if (!screen_.kind.empty()) return;
  screen_ = {"appopen", knobs.network, now_, 0, false};
  screenUnit_.clear();
  int id = ++showId_;
  if (knobs.autoClose)
    at(now_ + knobs.adDuration, [this, id](AdListener&) {
      if (id == showId_) close();
    });
}

void SimulatedFallback::update(double now) {
  now_ = now;
  if (screen_.kind.empty()) return;
  // Checked before the automatic close, because both fall due at shownAt + adDuration and closing
  // first would lose the reward.
  if (screen_.kind == "rewarded" && !screen_.rewarded && now >= screen_.rewardAt) {
    screen_.rewarded = true;
    if (onReward_) onReward_(ctx_);
  }
  if (autoClose && now >= screen_.shownAt + adDuration) close();
}

void SimulatedFallback::showInterstitial() {
  if (screen_.kind.empty()) screen_ = {"interstitial", "Fallback", now_, 0, false};
}

void SimulatedFallback::showRewardedVideo() {
  if (!rewardedEarns || !screen_.kind.empty()) return;  // no fill: nothing is shown
  screen_ = {"rewarded", "Fallback", now_, now_ + adDuration, false};
}

void SimulatedFallback::close() { screen_ = {}; }

// Resets the object in place, so pointers to it stay valid. Queued events and loaded ads are
// dropped; the knobs and the listener are kept.
void SimulatedAdService::restart() {
  AdKnobs kept = std::move(knobs);
  AdListener* listener = listener_;
  *this = SimulatedAdService();
  knobs = std::move(kept);
  listener_ = listener;
}

// The settings and the reward callback are carried over one by one, so a new field that must
// survive a restart has to be added here.
void SimulatedFallback::restart() {
  SimulatedFallback fresh;
  fresh.rewardedEarns = rewardedEarns;
  fresh.adDuration = adDuration;
  fresh.autoClose = autoClose;
  fresh.onReward_ = onReward_;
  fresh.ctx_ = ctx_;
  *this = fresh;
}

}  // namespace pb
