/*
 * Builds a persistent canvas for simulated ads and keeps it in step with two ad sources, the
 * service and the fallback. create() wires the object tree once and leaves the ad objects hidden;
 * from then on update() polls both sources and derives visibility, title and countdown from what
 * they report, so the overlay keeps no ad state of its own. Input runs the other way: the close
 * button calls Close(), which hands the request to a source, and the screen goes away once
 * update() finds no ad reported.
 */
#include "platform/adsdk/test_ad_overlay.h"

#include <cmath>

#include "platform/adsdk/simulated_ads.h"
#include "platform/device/device.h"
#include "platform/ui/access.h"
#include "platform/ui/canvas.h"
#include "platform/ui/navigation.h"
#include "platform/ui/full_screen_cover.h"
#include "platform/ui/screen_insets.h"
#include "platform/ui/widgets.h"

namespace pb {

PB_CLASS(TestAdOverlay) { return b.PB_OPS(Close); }

struct OverlayBuilder {
  static Object& rect(Object& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos, Vec2 size) {
    Object& o = parent.createChild(name);
    o.setLocalPosition({pos.x, pos.y, 0});
    auto& r = o.addComponent<UiRect>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.size = size;
    return o;
  }
  static Text& text(Object& parent, const char* name, const char* s, Vec2 pos, Vec2 size, float font) {
    Object& o = rect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    auto& t = o.addComponent<Text>();
    t.text = s;
    t.fontSize = font;
    t.raycastTarget = false;
    return t;
  }
  // Sized and placed by placeStrips().
  static Object& strip(Object& parent, const char* name, float anchorY, Color c, const char* caption) {
    // Anchors from 0 to 1 across with a width of 0 stretch the strip over its parent's width, so
    // only the height is a size of its own. An anchorY of 1 pins it to the top edge, 0 to the
    // bottom.
    Object& o = rect(parent, name, {0, anchorY}, {1, anchorY}, {0, 0}, {0, ScreenInsets::kBanner.reference});
    auto& img = o.addComponent<Image>();
    img.color = c;
    text(o, "Caption", caption, {0, 0}, {1000, 120}, 42).color = {0.08f, 0.08f, 0.1f, 1};  // dark on the light strip
    o.setActive(false);
    return o;
  }
};

void TestAdOverlay::create(Engine& e, SimulatedAdService* service, SimulatedFallback* fallback) {
  e.buildPersistent([&](Scene& s) {
    using B = OverlayBuilder;
    Object& root = s.createObject("TestAds");
    auto& r = root.addComponent<UiRect>();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    root.addComponent<Canvas>().scaleMode = Canvas::ScaleMode::Expand;
    auto& overlay = root.addComponent<TestAdOverlay>();
    // Both pointers are borrowed and read on every update, so what they point to must outlive the
    // overlay. Either may be null, and each use checks for that.
    overlay.service_ = service;
    overlay.fallback_ = fallback;

    overlay.top_ = Ref<Object>(&B::strip(root, "AdBannerTop", 1, {0.95f, 0.85f, 0.2f, 1}, "TEST AD  -  banner"));
    overlay.bottom_ = Ref<Object>(&B::strip(root, "AdBannerBottom", 0, {0.95f, 0.85f, 0.2f, 1}, "TEST AD  -  banner"));
    // Shares the bottom strip's anchor, and placeStrips() gives both the same height and offset,
    // so they cover the same area when both are active.
    overlay.fallbackBanner_ =
        Ref<Object>(&B::strip(root, "AdFallbackBanner", 0, {0.3f, 0.85f, 0.95f, 1}, "TEST AD  -  fallback banner"));
    ScreenInsets& insets = screenInsets(e);
    insets.top = insets.bottom = ScreenInsets::kBanner;
    insets.covers = {overlay.top_, overlay.bottom_, overlay.fallbackBanner_};

    Object& full = B::rect(root, "AdScreen", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    full.addComponent<Image>().color = {0.06f, 0.06f, 0.1f, 0.97f};  // catches every tap under it
    overlay.title_ = Ref<Text>(&B::text(full, "AdTitle", "TEST AD", {0, 200}, {1000, 200}, 88));
    B::text(full, "AdNote", "This is a simulated ad.", {0, 40}, {1000, 100}, 44);
    overlay.countdown_ = Ref<Text>(&B::text(full, "AdCountdown", "", {0, -120}, {1000, 120}, 56));
    Object& close = B::rect(full, "AdClose", {1, 1}, {1, 1}, {-110, -110}, {170, 170});
    close.addComponent<Image>().color = {1, 1, 1, 0.9f};
    // The handler resolves the reference at click time and does nothing if the overlay is gone.
    close.addComponent<Button>().onClick.push_back([ref = Ref<TestAdOverlay>(&overlay)] {
      if (TestAdOverlay* o = ref.get()) o->Close();
    });
    close.addComponent<BackKey>().level = 2;  // back closes the ad
    close.addComponent<Accessible>().name = "Close ad";
    overlay.close_ = Ref<Object>(&close);
    overlay.closeLabel_ = Ref<Text>(&B::text(close, "X", "X", {0, 0}, {170, 170}, 90));
    overlay.closeLabel_->color = {0.1f, 0.1f, 0.1f, 1};
    overlay.full_ = Ref<Object>(&full);
    e.ext<FullScreenCover>().covers.push_back(overlay.full_);
    // Hidden once its children are in place; update() activates it when a source reports a screen
    // with a non-empty kind.
    full.setActive(false);
  });
}

void TestAdOverlay::Close() {
  // Tests the service first, as update() does, so the button closes the ad on display and not one
  // the fallback holds behind it.
  if (service_ && !service_->screen().kind.empty()) service_->close();
  else if (fallback_) fallback_->close();
}

// The strips as tall as their reservation on this screen, and the close
// control of a full-screen ad below the top one, like every control.
void TestAdOverlay::placeStrips() {
  Engine& e = engine();
  Vec2 screen = device(e).screenSize();
  const Canvas* canvas = object().getComponent<Canvas>();
  float k = canvas ? canvas->scaleFactor(screen) : 1;
  const ScreenInsets& insets = screenInsets(e);
  // Insets come in pixels but rects are sized in canvas units: 300 pixels at a scale of 2 become
  // 150 units.
  float top = insets.topPixels(screen) / k, bottom = insets.bottomPixels(screen) / k;
  auto place = [](const Ref<Object>& o, float height, float y) {
    Object* p = o.get();
    UiRect* r = p ? p->getComponent<UiRect>() : nullptr;
    if (!r) return;
    r->size.y = height;
    p->setLocalPosition({0, y, 0});
  };
  // Positions are those of the strip's centre, hence the half height: a top strip of 150 units
  // sits at -75 and reaches from 0 to -150.
  place(top_, top, -top / 2);
  place(bottom_, bottom, bottom / 2);
  place(fallbackBanner_, bottom, bottom / 2);
  // The button is 170 units high, so a centre 110 below the strip leaves a gap of 25. Under a
  // strip of 150 the centre is at -260 and the upper edge at -175.
  if (Object* c = close_.get()) c->setLocalPosition({-110, -top - 110, 0});
}

void TestAdOverlay::update() {
  // Runs before visibility is set, so a strip that appears now already has its size, and a changed
  // screen size is followed.
  placeStrips();
  auto set = [](const Ref<Object>& o, bool on) {
    if (Object* p = o.get(); p && p->activeSelf() != on) p->setActive(on);
  };
  set(top_, service_ && service_->bannerAt(BannerPosition::TopCenter));
  set(bottom_, service_ && service_->bannerAt(BannerPosition::BottomCenter));
  set(fallbackBanner_, fallback_ && fallback_->bannerVisible());

  const AdScreen* screen = nullptr;
  double now = 0;
  if (service_ && !service_->screen().kind.empty()) {
    screen = &service_->screen();
    // The clock has to come from the same source as the screen, because rewardAt is measured
    // against it below.
    now = service_->now();
  } else if (fallback_ && !fallback_->screen().kind.empty()) {
    screen = &fallback_->screen();
    now = fallback_->now();
  }
  set(full_, screen != nullptr);
  if (!screen) return;
  const char* what = screen->kind == "rewarded"  ? "rewarded video"
                     : screen->kind == "appopen" ? "app-open ad"
                                                 : "interstitial";
  if (Text* t = title_.get()) {
    std::string s = "TEST AD  -  " + std::string(what) + "\n" + screen->network;
    if (t->text != s) t->text = s;
  }
  if (Text* c = countdown_.get()) {
    std::string s;
    // Seconds are rounded up, so 4.2 left reads 5; the tiny subtraction keeps rounding noise just
    // above 3 from showing 4. Other kinds leave the string empty, which clears a countdown left by
    // an earlier rewarded ad.
    if (screen->kind == "rewarded")
      s = screen->rewarded ? "Reward earned"
                           : "Reward in " + std::to_string(static_cast<int>(std::ceil(screen->rewardAt - now - 1e-6)));
    if (c->text != s) c->text = s;
  }
}

}  // namespace pb
