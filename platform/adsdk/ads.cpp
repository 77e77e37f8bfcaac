/*
 * Forwards ad requests to the backends found in the engine's services and turns their callbacks
 * into signals on `events`. Apart from the readiness queries, a request writes its trace line
 * first and then goes to the backend if there is one. In the other direction, tick() drives the
 * backends' update, they call the listener methods, and those trace the event and emit its signal.
 * The backends hold a raw pointer to this object from its constructor to its destructor.
 */
#include "platform/adsdk/ads.h"

namespace pb {

namespace {
const char* positionName(BannerPosition p) { return p == BannerPosition::TopCenter ? "top" : "bottom"; }
}  // namespace

// Registration happens only here, so a backend must already be in the engine's services when Ads
// is created for its events to arrive. The listener is set before attach(), so it is in place
// whatever attach() sets off.
Ads::Ads(Engine& e) : engine_(e) {
  e.addSystem(Phase::Input, this);
  if (AdService* s = service()) {
    s->setListener(this);
    s->attach(e);
  }
  if (FallbackAdNetwork* f = fallback()) {
    f->setRewardListener(&Ads::onFallbackReward, this);
    f->attach(e);
  }
}

// Stops the ticks first, then takes this object's pointer back from the backends. They are still
// called here, so they must outlive Ads.
Ads::~Ads() {
  engine_.removeSystem(this);
  if (AdService* s = service()) s->setListener(nullptr);
  if (FallbackAdNetwork* f = fallback()) f->setRewardListener(nullptr, nullptr);
}

// Unscaled time keeps ad delays and countdowns running while the game's own time is slowed or
// stopped.
void Ads::tick(Engine& e) {
  if (AdService* s = service()) s->update(e.unscaledTime());
  if (FallbackAdNetwork* f = fallback()) f->update(e.unscaledTime());
}

AdService* Ads::service() const { return engine_.services().ads; }
FallbackAdNetwork* Ads::fallback() const { return engine_.services().fallbackAds; }

// Starts a request's trace line, to which the caller may add fields. reportedMissing_ limits the
// missing-service message to the first request, while the trace line is written each time. An
// empty unit, as from initialize(), leaves the field out; event() below writes it regardless.
Trace::Line Ads::call(const char* ev, const std::string& unit) {
  if (!service() && !reportedMissing_) {
    reportedMissing_ = true;
    engine_.log("no ad service on this device; ad requests are skipped");
  }
  Trace::Line l = engine_.trace().event(ev);
  if (!unit.empty()) l.field("unit", unit);
  return l;
}

Trace::Line Ads::event(const char* ev, const std::string& unit) {
  Trace::Line l = engine_.trace().event(ev);
  l.field("unit", unit);
  return l;
}

void Ads::setSdkKey(const std::string& key) {
  call("ads.sdkKey").field("set", !key.empty());
  if (AdService* s = service()) s->setSdkKey(key);
}

void Ads::setUserId(const std::string& id) {
  call("ads.userId").field("id", id);
  if (AdService* s = service()) s->setUserId(id);
}

void Ads::initialize() {
  call("ads.initialize");
  if (AdService* s = service()) s->initialize();
}

void Ads::setBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) {
  call("ads.banner.param", unit).field("key", key).field("value", value);
  if (AdService* s = service()) s->setBannerExtraParameter(unit, key, value);
}

void Ads::createBanner(const std::string& unit, BannerPosition position) {
  call("ads.banner.create", unit).field("position", positionName(position));
  if (AdService* s = service()) s->createBanner(unit, position);
}

void Ads::setBannerBackgroundColor(const std::string& unit, Color c) {
  {
    // The colour is written as an array, so the line needs a name to reach its writer. The block
    // destroys it before the service is called, like the temporaries in the one-statement
    // requests.
    auto l = call("ads.banner.color", unit);
    l.writer().key("color").beginArray().value(c.r).value(c.g).value(c.b).value(c.a).endArray();
  }
  if (AdService* s = service()) s->setBannerBackgroundColor(unit, c);
}

void Ads::showBanner(const std::string& unit) {
  call("ads.banner.show", unit);
  if (AdService* s = service()) s->showBanner(unit);
}

void Ads::hideBanner(const std::string& unit) {
  call("ads.banner.hide", unit);
  if (AdService* s = service()) s->hideBanner(unit);
}

void Ads::setBannerWidth(const std::string& unit, float width) {
  call("ads.banner.width", unit).field("width", static_cast<double>(width));
  if (AdService* s = service()) s->setBannerWidth(unit, width);
}

void Ads::loadInterstitial(const std::string& unit) {
  call("ads.interstitial.load", unit);
  if (AdService* s = service()) s->loadInterstitial(unit);
}

// A query rather than a request: it writes neither a trace line nor the missing-service message.
// Without a service nothing is ready.
bool Ads::isInterstitialReady(const std::string& unit) const {
  AdService* s = service();
  return s && s->isInterstitialReady(unit);
}

void Ads::showInterstitial(const std::string& unit, const std::string& placement, const std::string& data) {
  // Placement and data go to the service but not into the trace.
  call("ads.interstitial.show", unit);
  if (AdService* s = service()) s->showInterstitial(unit, placement, data);
}

void Ads::loadRewarded(const std::string& unit) {
  call("ads.rewarded.load", unit);
  if (AdService* s = service()) s->loadRewarded(unit);
}

bool Ads::isRewardedReady(const std::string& unit) const {
  AdService* s = service();
  return s && s->isRewardedReady(unit);
}

void Ads::showRewarded(const std::string& unit, const std::string& placement, const std::string& data) {
  call("ads.rewarded.show", unit);
  if (AdService* s = service()) s->showRewarded(unit, placement, data);
}

void Ads::showAppOpen() {
  call("ads.appopen.show");
  if (AdService* s = service()) s->showAppOpen();
}

void Ads::showFallbackInterstitial() {
  // Fallback requests do not use call(), so a missing fallback network is not logged; the trace
  // line is still written.
  engine_.trace().event("fallback.interstitial.show");
  if (FallbackAdNetwork* f = fallback()) f->showInterstitial();
}

void Ads::showFallbackRewardedVideo() {
  engine_.trace().event("fallback.rewarded.show");
  if (FallbackAdNetwork* f = fallback()) f->showRewardedVideo();
}

void Ads::showFallbackBanner() {
  engine_.trace().event("fallback.banner.show");
  if (FallbackAdNetwork* f = fallback()) f->showBanner();
}

void Ads::hideFallbackBanner() {
  engine_.trace().event("fallback.banner.hide");
  if (FallbackAdNetwork* f = fallback()) f->hideBanner();
}

// Static because the network takes a plain function pointer; `self` is the Ads object that the
// constructor registered as the context.
void Ads::onFallbackReward(void* self) {
  auto* a = static_cast<Ads*>(self);
  a->engine_.trace().event("fallback.rewarded.reward");
  a->events.fallbackReward.emit();
}

void Ads::onInitialized() {
  engine_.trace().event("ads.initialized");
  events.initialized.emit();
}

// Tracing before emitting puts the event ahead of any lines its handlers write.
void Ads::onBannerLoaded(const std::string& u, const AdInfo& i) {
  event("ads.banner.loaded", u);
  events.bannerLoaded.emit(u, i);
}
void Ads::onBannerLoadFailed(const std::string& u, const ErrorInfo& e) {
  // The error is traced as one string: code 204 with the message "No fill" becomes "code 204: No
  // fill". Handlers get the whole record.
  event("ads.banner.loadFailed", u).field("error", e.text());
  events.bannerLoadFailed.emit(u, e);
}
void Ads::onBannerClicked(const std::string& u, const AdInfo& i) {
  event("ads.banner.clicked", u);
  events.bannerClicked.emit(u, i);
}
void Ads::onBannerRevenuePaid(const std::string& u, const AdInfo& i) {
  event("ads.banner.revenue", u).field("revenue", i.revenue).field("network", i.networkName);
  events.bannerRevenuePaid.emit(u, i);
}
void Ads::onBannerExpanded(const std::string& u, const AdInfo& i) {
  event("ads.banner.expanded", u);
  events.bannerExpanded.emit(u, i);
}
void Ads::onBannerCollapsed(const std::string& u, const AdInfo& i) {
  event("ads.banner.collapsed", u);
  events.bannerCollapsed.emit(u, i);
}
void Ads::onInterstitialLoaded(const std::string& u, const AdInfo& i) {
  event("ads.interstitial.loaded", u);
  events.interstitialLoaded.emit(u, i);
}
void Ads::onInterstitialLoadFailed(const std::string& u, const ErrorInfo& e) {
  event("ads.interstitial.loadFailed", u).field("error", e.text());
  events.interstitialLoadFailed.emit(u, e);
}
void Ads::onInterstitialHidden(const std::string& u, const AdInfo& i) {
  event("ads.interstitial.hidden", u);
  events.interstitialHidden.emit(u, i);
}
void Ads::onInterstitialDisplayFailed(const std::string& u, const ErrorInfo& e, const AdInfo& i) {
  event("ads.interstitial.displayFailed", u).field("error", e.text());
  events.interstitialDisplayFailed.emit(u, e, i);
}
void Ads::onInterstitialRevenuePaid(const std::string& u, const AdInfo& i) {
  event("ads.interstitial.revenue", u).field("revenue", i.revenue).field("network", i.networkName);
  events.interstitialRevenuePaid.emit(u, i);
}
void Ads::onRewardedLoaded(const std::string& u, const AdInfo& i) {
  event("ads.rewarded.loaded", u);
  events.rewardedLoaded.emit(u, i);
}
void Ads::onRewardedLoadFailed(const std::string& u, const ErrorInfo& e) {
  event("ads.rewarded.loadFailed", u).field("error", e.text());
  events.rewardedLoadFailed.emit(u, e);
}
void Ads::onRewardedRevenuePaid(const std::string& u, const AdInfo& i) {
  event("ads.rewarded.revenue", u).field("revenue", i.revenue).field("network", i.networkName);
  events.rewardedRevenuePaid.emit(u, i);
}
void Ads::onRewardedHidden(const std::string& u, const AdInfo& i) {
  event("ads.rewarded.hidden", u);
  events.rewardedHidden.emit(u, i);
}
void Ads::onRewardedDisplayFailed(const std::string& u, const ErrorInfo& e, const AdInfo& i) {
  event("ads.rewarded.displayFailed", u).field("error", e.text());
  events.rewardedDisplayFailed.emit(u, e, i);
}
void Ads::onRewardedReceivedReward(const std::string& u, const Reward& r, const AdInfo& i) {
  event("ads.rewarded.reward", u).field("label", r.label).field("amount", r.amount);
  events.rewardedReceivedReward.emit(u, r, i);
}

// isNumber picks which of the two value fields is written, so the unused one does not show. For
// example, str("mode", "easy") becomes {"name":"mode","value":"easy"}, and an empty list becomes
// [].
void writeAnalyticsParams(JsonWriter& w, const std::vector<AnalyticsParam>& params) {
  w.beginArray();
  for (const auto& p : params) {
    w.beginObject().key("name").value(p.name).key("value");
    if (p.isNumber) w.exact(p.number);
    else w.value(p.text);
    w.endObject();
  }
  w.endArray();
}

// The event is traced even when there is no sink. The block ends the trace line before the sink
// runs.
void logAnalyticsEvent(Engine& e, const std::string& name, const std::vector<AnalyticsParam>& params) {
  {
    auto l = e.trace().event("analytics");
    l.field("name", name);
    l.writer().key("params");
    writeAnalyticsParams(l.writer(), params);
  }
  if (AnalyticsSink* s = e.services().analytics) s->logEvent(name, params);
}

}  // namespace pb
