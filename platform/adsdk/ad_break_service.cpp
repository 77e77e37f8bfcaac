/*
 * Translates between an app that loads and shows ads by unit and a page script that runs one ad
 * break at a time. Requests and page reports change state at once but only queue their listener
 * events, which update() hands out. The break in progress is held in one record: begin() fills it
 * under a fresh id, onBreak() advances it as the page reports, and finish() clears it and picks
 * the closing event. Pausing the game clock and muting the page happen directly in the report,
 * without waiting for update().
 */
#include "platform/adsdk/ad_break_service.h"

#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/ui/screen_insets.h"

namespace pb {

namespace {
const ErrorInfo kNotInitialized{-1, "Service not initialised"};
const ErrorInfo kBusy{-23, "Another ad is showing"};
const ErrorInfo kNoFill{204, "No fill"};
const char* kBrowsePlacements[] = {"back", "settings", "controls"};
}  // namespace

// The match is exact: "settings" gives "browse", while "Settings" or an empty placement gives
// "next".
const char* interstitialBreakType(const std::string& placement) {
  for (const char* p : kBrowsePlacements)
    if (placement == p) return "browse";
  return "next";
}

void AdBreakService::attach(Engine& e) {
  engine_ = &e;
  // The strips stay reserved whether a unit fills or not: the layout never moves.
  ScreenInsets& insets = screenInsets(e);
  insets.top = insets.bottom = ScreenInsets::kBanner;
}

void AdBreakService::update(double now) {
  now_ = now;
  // Runs before the queue is taken, so the failure event of a timed-out break goes out in this
  // same update.
  expire(now);
  // Events posted while delivering wait for the next update.
  std::vector<std::function<void(AdListener&)>> batch;
  // Handlers may load or show ads, which posts again; swapping first keeps those additions out of
  // the vector being walked.
  batch.swap(queue_);
  for (auto& fn : batch)
    if (listener_) fn(*listener_);
}

void AdBreakService::initialize() {
  // After a failed load both flags are false, so a later call tries the script again.
  if (loading_ || initialized_) return;
  loading_ = true;
  page_.load();
}

void AdBreakService::onReady(bool loaded) {
  // Accepts one answer per load, so a repeated report cannot announce initialisation twice.
  if (!loading_) return;
  loading_ = false;
  if (!loaded) {
    if (engine_) engine_->log("the ad script did not load; no ads this run");
    return;
  }
  initialized_ = true;
  post([](AdListener& l) { l.onInitialized(); });
}

void AdBreakService::load(const std::string& unit, Ready& ready, bool rewarded) {
  // Readiness is judged at delivery: a load requested just before the script becomes ready still
  // succeeds if onReady() comes before the next update. `ready` is one of the service's own maps,
  // so the reference outlives the call; the unit name is copied.
  post([this, unit, &ready, rewarded](AdListener& l) {
    if (!initialized_)
      return rewarded ? l.onRewardedLoadFailed(unit, kNotInitialized) : l.onInterstitialLoadFailed(unit, kNotInitialized);
    ready[unit] = true;
    rewarded ? l.onRewardedLoaded(unit, info(unit, "REWARDED")) : l.onInterstitialLoaded(unit, info(unit, "INTER"));
  });
}

bool AdBreakService::ready(const Ready& r, const std::string& unit) {
  auto it = r.find(unit);
  return it != r.end() && it->second;
}

bool AdBreakService::begin(Kind kind, const std::string& unit, const char* type, const std::string& name) {
  if (!initialized_ || current_.kind != Kind::None) return false;
  // Recorded before the page is asked, so a callback made from inside adBreak() already finds its
  // id. Ids start at 1, so the empty record's 0 matches no break.
  current_ = {++lastId_, kind, unit};
  current_.askedAt = now_;
  page_.adBreak(current_.id, type, name);
  return true;
}

void AdBreakService::showInterstitial(const std::string& unit, const std::string& placement, const std::string&) {
  bool wasReady = ready(interReady_, unit);
  // One load allows one show attempt: the mark is spent even when the show fails, and the unit
  // must be loaded again.
  interReady_[unit] = false;
  const std::string name = placement.empty() ? "interstitial" : placement;
  if (wasReady && begin(Kind::Interstitial, unit, interstitialBreakType(placement), name)) return;
  const ErrorInfo& e = initialized_ ? kBusy : kNotInitialized;
  post([this, unit, e](AdListener& l) { l.onInterstitialDisplayFailed(unit, e, info(unit, "INTER")); });
}

void AdBreakService::showRewarded(const std::string& unit, const std::string& placement, const std::string&) {
  bool wasReady = ready(rewardedReady_, unit);
  rewardedReady_[unit] = false;
  if (wasReady && begin(Kind::Rewarded, unit, "reward", placement.empty() ? "rewarded" : placement)) return;
  const ErrorInfo& e = initialized_ ? kBusy : kNotInitialized;
  post([this, unit, e](AdListener& l) { l.onRewardedDisplayFailed(unit, e, info(unit, "REWARDED")); });
}

// App-open breaks have no listener events: a refused request is dropped silently, and finish()
// posts nothing for this kind.
void AdBreakService::showAppOpen() { begin(Kind::AppOpen, "", "preroll", "appopen"); }

void AdBreakService::onBreak(int id, BreakEvent event, const std::string& status) {
  // If break 3 timed out and break 4 is running, a late Done for 3 must not end 4.
  if (id != current_.id || current_.kind == Kind::None) return;  // a stale or stray report
  const std::string unit = current_.unit;
  switch (event) {
    case BreakEvent::BeforeReward:
      // The user asked for the video: it plays as soon as it is offered.
      if (current_.kind != Kind::Rewarded || current_.offered) return;
      // Set before the call, so a repeated offer, even one made from inside showReward(), does not
      // show the ad twice.
      current_.offered = true;
      page_.showReward(id);
      return;
    case BreakEvent::BeforeAd:
      // Comes before the `shown` check, so a second BeforeAd in the same break pauses again but
      // posts no second impression.
      pause(true);
      if (current_.shown) return;
      current_.shown = true;
      if (current_.kind == Kind::Interstitial)
        post([this, unit](AdListener& l) { l.onInterstitialRevenuePaid(unit, info(unit, "INTER")); });
      else if (current_.kind == Kind::Rewarded)
        post([this, unit](AdListener& l) { l.onRewardedRevenuePaid(unit, info(unit, "REWARDED")); });
      return;
    case BreakEvent::AfterAd: pause(false); return;
    case BreakEvent::Viewed:
      if (current_.kind != Kind::Rewarded || current_.rewarded) return;
      current_.rewarded = true;
      post([this, unit](AdListener& l) { l.onRewardedReceivedReward(unit, Reward{}, info(unit, "REWARDED")); });
      return;
    case BreakEvent::Dismissed: return;  // the hidden event at Done tells the caller
    case BreakEvent::Done: finish(status); return;
  }
}

void AdBreakService::finish(const std::string& status) {
  // A break can end without AfterAd, as on a timeout; this gives back the clock and the sound, and
  // does nothing if they are already back.
  pause(false);
  Break b = current_;
  // Cleared before the closing event is delivered, so a handler can start the next break straight
  // away.
  current_ = {};
  const std::string& u = b.unit;
  const ErrorInfo failed{-5001, "Ad break ended: " + (status.empty() ? std::string("unknown") : status)};
  if (b.kind == Kind::Interstitial) {
    if (b.shown) post([this, u](AdListener& l) { l.onInterstitialHidden(u, info(u, "INTER")); });
    else post([this, u, failed](AdListener& l) { l.onInterstitialDisplayFailed(u, failed, info(u, "INTER")); });
  } else if (b.kind == Kind::Rewarded) {
    // An offer is enough to count as hidden: a video offered but timed out before showing ends
    // this way, without a reward event.
    if (b.offered || b.shown) post([this, u](AdListener& l) { l.onRewardedHidden(u, info(u, "REWARDED")); });
    else post([this, u](AdListener& l) { l.onRewardedDisplayFailed(u, kNoFill, info(u, "REWARDED")); });
  }
}

void AdBreakService::expire(double now) {
  // Counted in update() time: a break asked for at 10 s survives at 129.9 s and ends at the first
  // update from 130 s on.
  if (current_.kind == Kind::None || now - current_.askedAt < kBreakTimeoutSeconds) return;
  if (engine_) {
    engine_->log("the ad script did not end its break in time; it counts as failed");
    // Indexed by Kind, so the order must follow that enum; the blank entry stands for None, which
    // has already returned.
    const char* formats[] = {"", "interstitial", "rewarded", "appopen"};
    engine_->trace().event("ads.timeout").field("format", formats[int(current_.kind)]).field("unit", current_.unit);
  }
  finish("timeout");
}

void AdBreakService::pause(bool on) {
  // Without this guard a second pause would save the stopped clock's 0 over the real scale, and
  // resuming would leave the game frozen.
  if (paused_ == on) return;
  paused_ = on;
  page_.mute(on);
  if (!engine_) return;
  engine_->trace().event(on ? "ads.pause" : "ads.resume");
  if (on) {
    // A game running at 0.5 returns to 0.5; one already stopped at 0 stays stopped after the ad.
    scaleBeforePause_ = engine_->timeScale();
    engine_->setTimeScale(0);
  } else if (engine_->timeScale() == 0) {
    engine_->setTimeScale(scaleBeforePause_);  // unless something set another meanwhile
  }
}

void AdBreakService::banner(const std::string& unit, bool visible) {
  auto it = banners_.find(unit);
  // A unit that was never created is ignored.
  if (it == banners_.end()) return;
  it->second.visible = visible;
  announce(it->second);
}

void AdBreakService::onBannerFilled(BannerPosition position) {
  for (const auto& [unit, b] : banners_) {
    // The page reports a strip, not a unit, so each visible banner at that position gets the
    // events and hidden ones get none.
    if (b.position != position || !b.visible) continue;
    post([this, u = unit](AdListener& l) {
      l.onBannerLoaded(u, info(u, "BANNER"));
      l.onBannerRevenuePaid(u, info(u, "BANNER"));
    });
  }
}

void AdBreakService::relayout() {
  // Hidden banners are announced too, with their visibility unchanged.
  for (const auto& [unit, b] : banners_) announce(b);
}

// The banner's state, with the height of its strip on the screen as it is now.
void AdBreakService::announce(const Banner& b) {
  // Stays 0 while there is no engine or screen to measure.
  float height = 0;
  if (engine_ && engine_->services().screen) {
    const ScreenInsets& insets = screenInsets(*engine_);
    Vec2 screen = engine_->services().screen->size();
    height = b.position == BannerPosition::TopCenter ? insets.topPixels(screen) : insets.bottomPixels(screen);
  }
  page_.banner(b.position, b.visible, height);
}

}  // namespace pb
