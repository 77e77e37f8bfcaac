#include "platform/web/web_host.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdlib>

#include "platform/web/js_bridge.h"
#include "platform/device/lifecycle.h"
#include "platform/device/settings.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_art.h"
#include "platform/script/device_commands.h"
#include "platform/script/navigation_commands.h"
#include "platform/ui/access.h"
#include "platform/ui/control_report.h"
#include "platform/ui/navigation.h"

namespace pb {

namespace {

WebHost* g_current = nullptr;

}  // namespace

// The store gets a callback rather than the engine, which does not exist until start(). The ring
// gets all its slots here, so record() only ever overwrites strings.
WebHost::WebHost(WebApp app)
    : app_(std::move(app)),
      store_([this](std::string_view line, bool error) { reportStore(line, error); }),
      interpreter_(*this),
      ring_(kTraceLines) {
  g_current = this;
  addDeviceCommands();
}

WebHost::~WebHost() {
  // A newer host may have taken the pointer over; only the host it still names may clear it.
  if (g_current == this) g_current = nullptr;
}

WebHost* WebHost::current() { return g_current; }

void WebHost::start() {
  float env[6] = {390, 844, 1, 1, 0, 0};
  pbjs_environment(env);
  devices_.screen.cssSize = {env[0], env[1]};
  devices_.input.setScreenHeight(env[1]);
  devices_.network.online = env[2] != 0;
  devices_.network.kind = env[3] != 0 ? PlatformKind::Phone : PlatformKind::Desktop;
  devices_.screen.reduceMotion = env[4] != 0;
  devices_.placementAds = env[5] != 0;
  devices_.audio.setPresent(pbjs_audio_present() != 0);
  // In the browser the user closes a shown test ad; it does not close by itself.
  devices_.ads.knobs.autoClose = false;
  devices_.fallback.autoClose = false;
  pbjs_store_watch();  // another tab's change reaches the store
  engine_ = std::make_unique<Engine>(devices_.services(&store_));
  engine_->trace().setSink([this](std::string_view line) { record(line); });
  // Deployment settings come from the page's settings file (settings.json).
  pbjs_settings(&appSettings(*engine_));
  app_.install(*engine_);
  renderer(*engine_);  // draws from the first frame on
  // Sounds and pictures come in after the first frame (the page says when).
  lifecycle(*engine_).contentReady = false;
  for (auto& [line, error] : earlyStoreLines_) error ? engine_->logError(line) : engine_->log(line);
  earlyStoreLines_.clear();
  engine_->loadSceneNow(app_.firstScene);
}

bool WebHost::boot(std::string_view, std::string& error) {
  error = "the page starts the app itself: reload the page to start again";
  return false;
}

void WebHost::reportStore(std::string_view line, bool error) {
  // The text is copied because the view can point at a temporary string of the store's.
  if (!engine_) earlyStoreLines_.emplace_back(std::string(line), error);
  else if (error) engine_->logError(line);
  else engine_->log(line);
}

void WebHost::runForeground() {
  if (!engine_) return;
  Engine* e = engine_.get();
  // Each notice gets its own post: two that arrive between frames run foreground() twice.
  for (; foregroundPending_ > 0; --foregroundPending_) e->post([e] { lifecycle(*e).foreground(); });
}

int WebHost::frame(double dt) {
  if (!engine_) return 0;
  if (!(dt >= 0)) dt = 0;
  if (dt > kMaxFrameTime) dt = kMaxFrameTime;
  runForeground();
  preview_.reset();
  step(dt);
  return painter_.encodeFrame(renderer(*engine_).drawList(), devices_.screen.cssSize);
}

int WebHost::encode() { return engine_ ? painter_.encode(renderer(*engine_).drawList()) : 0; }

int WebHost::preview() {
  if (!engine_) return 0;
  std::string name = renderer(*engine_).takeExpectedScene();
  const Scene* shown = engine_->activeScene();
  if (name.empty() || (shown && shown->name() == name)) return 0;  // none, or already shown
  preview_ = engine_->buildDetached(name);
  if (!preview_) return 0;
  renderer(*engine_).buildOf(*preview_, previewList_);
  return painter_.encode(previewList_);
}

void WebHost::step(double dt) {
  const int loads = engine_->sceneLoads();
  engine_->step(dt);
  stepsSinceLoad_ = engine_->sceneLoads() == loads ? stepsSinceLoad_ + 1 : 0;
}

int WebHost::sceneArt() {
  // After the scene's first step: its components have started (and chosen
  // what they show).
  Scene* shown = engine_ ? engine_->activeScene() : nullptr;
  if (!shown || stepsSinceLoad_ < 1 || engine_->sceneLoads() == artListedAt_) return -1;
  artListedAt_ = engine_->sceneLoads();
  const Vec2 screen = devices_.screen.cssSize;
  SceneArt::list(*shown, screen, renderer(*engine_).pixelsPerUnit(screen), artList_);
  return painter_.encode(artList_);
}

void WebHost::advance(int frames) {
  for (int i = 0; i < frames && engine_; ++i) {
    runForeground();
    step(1.0 / kScriptFps);
  }
}

void WebHost::addSounds(std::vector<SoundJob> jobs) {
  sounds_ = std::move(jobs);
  std::vector<const Clip*> clips;
  // A null clip keeps its place in the list, so a buffer id is the same index here and in sounds_.
  for (const SoundJob& job : sounds_) clips.push_back(job.clip);
  devices_.audio.setClips(std::move(clips));
  for (size_t i = 0; i < sounds_.size(); ++i)
    if (const Clip* c = sounds_[i].clip) pbjs_sound(static_cast<int>(i), c->name.data(), static_cast<int>(c->name.size()));
}

bool WebHost::renderSound(int id) {
  const int rate = devices_.audio.sampleRate();
  // The rate is 0 without Web Audio, and calling an empty render function would throw.
  if (id < 0 || id >= static_cast<int>(sounds_.size()) || rate <= 0 || !sounds_[id].render) return false;
  devices_.audio.upload(id, sounds_[id].render(rate), rate);
  return true;
}

void WebHost::record(std::string_view line) {
  if (capturing_) {
    output_.append(line);
    output_ += '\n';
  }
  // In a full ring the head slot holds the oldest line, which is overwritten below. After 2005
  // lines without a drain, 2000 are kept and 5 counted as dropped.
  if (ringCount_ == ring_.size()) ++dropped_;
  else ++ringCount_;
  ring_[ringHead_].assign(line.data(), line.size());
  ringHead_ = (ringHead_ + 1) % ring_.size();
}

// The returned text is valid until the next drain, which reuses the same string.
const std::string& WebHost::drainTrace() {
  drained_.clear();
  if (dropped_) {
    drained_ += "{\"ev\":\"trace.dropped\",\"count\":" + std::to_string(dropped_) + "}\n";
    dropped_ = 0;
  }
  // The slot of the oldest line. Adding the size first keeps the unsigned subtraction from
  // wrapping: head 3 with 5 lines gives 1998, so slots 1998, 1999, 0, 1, 2 are read.
  size_t first = (ringHead_ + ring_.size() - ringCount_) % ring_.size();
  for (size_t i = 0; i < ringCount_; ++i) {
    drained_ += ring_[(first + i) % ring_.size()];
    drained_ += '\n';
  }
  ringCount_ = 0;
  return drained_;
}

bool WebHost::runScript(std::string_view script, std::string& error) {
  output_.clear();
  // While this is on, record() copies engine trace lines into the output too, not just printed
  // ones.
  capturing_ = true;
  int line = 0;
  bool ok = interpreter_.run(script, error, line);
  capturing_ = false;
  // The line number is added only when the script contains a newline; a single command needs none.
  if (!ok && script.find('\n') != std::string_view::npos) error = "line " + std::to_string(line) + ": " + error;
  return ok;
}

void WebHost::addDeviceCommands() {
  // The same device commands as the headless runner, acting on the page's
  // state: a later real event (a motion reading, going offline) overrides.
  // The cameras are the browser's own: no set-up targets, so `camera add`,
  // `none` and `permission` are refused; the script's feed uses them.
  DeviceTargets t;
  t.touch = [this](Touch touch) { devices_.input.queueTouch(touch); };
  t.acceleration = [this](Vec3 a) { devices_.input.setAcceleration(a); };
  t.rotation = [this](Vec3 r) { devices_.input.rotation(r.x, r.y, r.z); };
  t.motionAccess = [this](MotionAccess a) { devices_.input.setMotionAccess(a); };
  t.network = [this](bool online) { devices_.network.online = online; };
  t.reducedMotion = [this](bool on) { devices_.screen.reduceMotion = on; };
  t.foreground = [this] { foreground(); };
  t.ads = &devices_.ads.knobs;
  t.fallback = &devices_.fallback;
  pb::addDeviceCommands(interpreter_, *this, std::move(t));
  addNavigationCommands(interpreter_, *this);
}

const char* WebHost::route() {
  // The address is written into route_, so the returned pointer holds until a later call changes
  // it.
  if (!engine_ || !addresses(*engine_).current(route_)) return nullptr;
  return route_.c_str();
}

bool WebHost::openRoute(std::string_view address) { return engine_ && addresses(*engine_).open(address); }

void WebHost::back() {
  if (Engine* e = engine_.get()) e->post([e] { pressBack(*e); });
}

// All three reports share report_, so each call replaces the text of the one before. Without an
// engine the result is empty text, not an empty JSON array.
const std::string& WebHost::describe(Kind what) {
  report_.clear();
  if (!engine_) return report_;
  if (what == Kind::Controls) {
    JsonWriter w;
    describeControls(*engine_, w);
    report_ = w.take();
  } else {
    JsonWriter w;
    w.beginArray();
    if (what == Kind::Routes)
      for (const std::string& a : addresses(*engine_).all()) w.value(a);
    else
      for (int i = 0; i < engine_->sceneCount(); ++i) w.value(engine_->sceneName(i));
    w.endArray();
    report_ = w.take();
  }
  return report_;
}

void WebHost::setContentReady(bool ready) {
  // Counts only after start(), which creates the engine and sets the flag to false.
  if (engine_) lifecycle(*engine_).contentReady = ready;
}

}  // namespace pb

// --- what the page calls ---------------------------------------------------------

namespace {
pb::WebHost* host() { return pb::WebHost::current(); }
std::string g_error;
}  // namespace

extern "C" {

// Called by pbjs_settings once per setting.
EMSCRIPTEN_KEEPALIVE void pb_setting(void* sink, const char* key, int keyLen, const char* value, int valueLen) {
  // The sink is the settings object start() passed to pbjs_settings. The lengths are explicit, so
  // the bytes need no terminator.
  static_cast<pb::AppSettings*>(sink)->set(std::string(key, keyLen), std::string(value, valueLen));
}

EMSCRIPTEN_KEEPALIVE void pb_store_changed() {
  if (host()) host()->storeChangedElsewhere();
}

EMSCRIPTEN_KEEPALIVE int pb_frame(double dt) { return host() ? host()->frame(dt) : 0; }
EMSCRIPTEN_KEEPALIVE int pb_encode() { return host() ? host()->encode() : 0; }
EMSCRIPTEN_KEEPALIVE int pb_preview() { return host() ? host()->preview() : 0; }
EMSCRIPTEN_KEEPALIVE int pb_scene_art() { return host() ? host()->sceneArt() : -1; }
EMSCRIPTEN_KEEPALIVE const void* pb_records() { return host() ? host()->painter().records() : nullptr; }
EMSCRIPTEN_KEEPALIVE const void* pb_change() { return host() ? host()->painter().takeChange() : nullptr; }
EMSCRIPTEN_KEEPALIVE int pb_render_sound(int id) { return host() && host()->renderSound(id) ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void pb_resize(float w, float h) {
  if (!host()) return;
  host()->devices().screen.cssSize = {w, h};
  host()->devices().input.setScreenHeight(h);
  host()->devices().adBreaks.relayout();
}
EMSCRIPTEN_KEEPALIVE void pb_pointer(int id, int event, float x, float y) {
  if (host() && event >= 0 && event <= 3) host()->devices().input.pointer(id, static_cast<pb::WebInput::Event>(event), x, y);
}
EMSCRIPTEN_KEEPALIVE void pb_mouse(float x, float y, int down) {
  if (host()) host()->devices().input.mouse(x, y, down);
}
EMSCRIPTEN_KEEPALIVE void pb_motion(float x, float y, float z) {
  if (host()) host()->devices().input.motion(x, y, z);
}
EMSCRIPTEN_KEEPALIVE void pb_share_done(int token, int shared) {
  if (host()) host()->devices().sharer.finish(token, shared != 0);
}
// Whether the app read the motion since it was last asked (the page asks
// for motion access on a screen that uses it).
EMSCRIPTEN_KEEPALIVE int pb_motion_used() {
  pb::Engine* e = host() ? host()->engine() : nullptr;
  return e && pb::input(*e).takeMotionRead() ? 1 : 0;
}
// Whether the page may read the motion (js/bridge.js, MOTION_ACCESS: 0
// unknown, 1 granted, 2 refused, 3 absent).
EMSCRIPTEN_KEEPALIVE void pb_motion_access(int access) {
  if (host() && access >= 0 && access <= 3) host()->devices().input.setMotionAccess(static_cast<pb::MotionAccess>(access));
}
// Whether the app asked for motion access again since the last call (the
// page asks the browser inside the same gesture).
EMSCRIPTEN_KEEPALIVE int pb_motion_asked() { return host() && host()->devices().input.takeAskForMotion() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void pb_rotation(float alpha, float beta, float gamma) {
  if (host()) host()->devices().input.rotation(alpha, beta, gamma);
}
EMSCRIPTEN_KEEPALIVE void pb_shake_key(int held) {
  if (host()) host()->devices().input.shakeKey(held != 0);
}
EMSCRIPTEN_KEEPALIVE void pb_set_online(int online) {
  if (host()) host()->devices().network.online = online != 0;
}
EMSCRIPTEN_KEEPALIVE void pb_set_reduced_motion(int on) {
  if (host()) host()->devices().screen.reduceMotion = on != 0;
}
EMSCRIPTEN_KEEPALIVE void pb_set_phone(int phone) {
  if (host()) host()->devices().network.kind = phone ? pb::PlatformKind::Phone : pb::PlatformKind::Desktop;
}
// The debug switch: the log lines written every frame go to the console too.
EMSCRIPTEN_KEEPALIVE void pb_debug_log(int on) {
  if (host()) host()->devices().log.everyFrame = on != 0;
}
EMSCRIPTEN_KEEPALIVE void pb_foreground() {
  if (host()) host()->foreground();
}
// The ad placement script's reports (js/ad_placement.js).
EMSCRIPTEN_KEEPALIVE void pb_ads_ready(int loaded) {
  if (host()) host()->devices().adBreaks.onReady(loaded != 0);
}
EMSCRIPTEN_KEEPALIVE void pb_ads_banner_filled(int top) {
  if (host()) host()->devices().adBreaks.onBannerFilled(top ? pb::BannerPosition::TopCenter : pb::BannerPosition::BottomCenter);
}
EMSCRIPTEN_KEEPALIVE void pb_ad_event(int id, int event, const char* status, int len) {
  if (!host() || event < 0 || event > static_cast<int>(pb::BreakEvent::Done)) return;
  host()->devices().adBreaks.onBreak(id, static_cast<pb::BreakEvent>(event), std::string(status, len));
}
EMSCRIPTEN_KEEPALIVE void pb_content_ready() {
  if (host()) host()->setContentReady(true);
}

// Addresses and the back gesture (platform/ui/navigation.h). pb_route: the
// current address, or 0 while there is none.
EMSCRIPTEN_KEEPALIVE const char* pb_route() { return host() ? host()->route() : nullptr; }
EMSCRIPTEN_KEEPALIVE int pb_open_route(const char* address) { return host() && host()->openRoute(address) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void pb_back() {
  if (host()) host()->back();
}
// JSON for the test hook: the controls on screen (platform/ui/control_report.h),
// every address, every scene in build order.
EMSCRIPTEN_KEEPALIVE const char* pb_controls() {
  return host() ? host()->describe(pb::WebHost::Kind::Controls).c_str() : "";
}
// The page's mirror of the controls for assistive technology: a number
// that changes with the controls on screen, coarse or exact (the page asks
// for pb_controls again only then), and what the app said since the last
// call, a text a line ("" when nothing).
// The controls' coarse and exact signatures, two words at the returned address.
EMSCRIPTEN_KEEPALIVE const uint32_t* pb_controls_signature() {
  static uint32_t words[2];
  pb::ControlsSignature sig = host() && host()->engine() ? pb::controlsSignature(*host()->engine()) : pb::ControlsSignature{};
  words[0] = sig.coarse;
  words[1] = sig.exact;
  return words;
}
EMSCRIPTEN_KEEPALIVE const char* pb_announcements() {
  return host() && host()->engine() ? pb::announcements(*host()->engine()).take().c_str() : "";
}
EMSCRIPTEN_KEEPALIVE const char* pb_routes() {
  return host() ? host()->describe(pb::WebHost::Kind::Routes).c_str() : "";
}
EMSCRIPTEN_KEEPALIVE const char* pb_scenes() {
  return host() ? host()->describe(pb::WebHost::Kind::Scenes).c_str() : "";
}

// The test hook: 1 ok, 0 failed (pb_error says why); pb_output holds the
// printed lines either way.
EMSCRIPTEN_KEEPALIVE int pb_run(const char* script) {
  if (!host()) {
    // The error text lives outside the host so that pb_error can answer even when there is none.
    g_error = "the app is not running";
    return 0;
  }
  g_error.clear();
  return host()->runScript(script, g_error) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE const char* pb_output() { return host() ? host()->output().c_str() : ""; }
EMSCRIPTEN_KEEPALIVE const char* pb_error() { return g_error.c_str(); }
// Reading empties the ring, so each line is handed over once.
EMSCRIPTEN_KEEPALIVE const char* pb_trace() { return host() ? host()->drainTrace().c_str() : ""; }
}
