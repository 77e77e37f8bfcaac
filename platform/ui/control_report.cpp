/*
 * Writes one JSON object saying where the controls and banners lie on the screen and how much of
 * each control a press can hit. Catch areas are first gathered from the event system and merged
 * per control, since one control may own several; only then is each written out. Reach is measured
 * by asking controlAt, point by point, so whatever covers a control shortens it.
 */
#include "platform/ui/control_report.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/device/device.h"
#include "platform/ui/event_system.h"
#include "platform/ui/screen_insets.h"
#include "platform/ui/widgets.h"

namespace pb {

namespace {

struct Box {
  float x0, y0, x1, y1;
  void add(const Box& b) {
    x0 = std::min(x0, b.x0), y0 = std::min(y0, b.y0);
    x1 = std::max(x1, b.x1), y1 = std::max(y1, b.y1);
  }
};

// The axis-aligned bounding box of a (possibly turned) rectangle.
Box boxOf(const ScreenRect& r) {
  float a = r.rotation * 3.14159265f / 180;
  float c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
  // Absolute cosine and sine make this hold for any turn: 100 by 20 turned by 90 degrees gives
  // half sizes of 10 and 50.
  float hw = (r.size.x * c + r.size.y * s) / 2, hh = (r.size.x * s + r.size.y * c) / 2;
  return {r.center.x - hw, r.center.y - hh, r.center.x + hw, r.center.y + hh};
}

void writeBox(JsonWriter& w, const Box& b) {
  w.key("x").value((b.x0 + b.x1) / 2.0).key("y").value((b.y0 + b.y1) / 2.0);
  w.key("w").value(static_cast<double>(b.x1 - b.x0)).key("h").value(static_cast<double>(b.y1 - b.y0));
}

// How far from `from`, stepping by `step`, a press still reaches `control`.
float reach(EventSystem& es, Object& control, Vec2 from, Vec2 step, float limit) {
  // Counts a pixel only after the press there has hit, so the walk ends at the first gap even if
  // the control goes on beyond it.
  float d = 0;
  while (d < limit && es.controlAt({from.x + step.x * (d + 1), from.y + step.y * (d + 1)}, false) == &control) ++d;
  return d;
}

}  // namespace

void describeControls(Engine& e, JsonWriter& w) {
  Vec2 screen = device(e).screenSize();
  const ScreenInsets& insets = screenInsets(e);
  EventSystem& es = eventSystem(e);

  struct Entry {
    Object* control;
    Box box;
  };
  std::vector<Entry> entries;
  es.forEachTarget([&](Object&, Object* control, const ScreenRect& area) {
    if (!control || !(area.size.x > 0 && area.size.y > 0)) return;
    Box b = boxOf(area);
    // The return leaves only the callback. Merged boxes include the space between them: 0 to 10
    // and 20 to 30 become 0 to 30.
    for (Entry& en : entries)
      if (en.control == control) return en.box.add(b);
    entries.push_back({control, b});
  });

  w.beginObject();
  w.key("screen").beginArray().value(static_cast<double>(screen.x)).value(static_cast<double>(screen.y)).endArray();
  w.key("pointSize").value(static_cast<double>(device(e).pointSize()));
  w.key("insets").beginArray();
  w.value(static_cast<double>(insets.topPixels(screen))).value(static_cast<double>(insets.bottomPixels(screen)));
  w.endArray();
  w.key("controls").beginArray();
  for (const Entry& en : entries) {
    Object& c = *en.control;
    Vec2 centre{(en.box.x0 + en.box.x1) / 2, (en.box.y0 + en.box.y1) / 2};
    // The centre of a merged box can fall in a gap or under another control; the touch lengths
    // then stay 0.
    bool reachable = es.controlAt(centre, false) == &c;
    float limit = std::max(screen.x, screen.y);
    float tw = 0, th = 0;
    if (reachable) {
      // The 1 is the centre pixel itself: 20 hits to the left and 20 to the right make 41.
      tw = 1 + reach(es, c, centre, {-1, 0}, limit) + reach(es, c, centre, {1, 0}, limit);
      th = 1 + reach(es, c, centre, {0, -1}, limit) + reach(es, c, centre, {0, 1}, limit);
    }
    const Selectable* s = c.getComponent<Selectable>();
    w.beginObject().key("name").value(c.name()).key("path").value(c.path());
    writeBox(w, en.box);
    w.key("touch").beginArray().value(static_cast<double>(tw)).value(static_cast<double>(th)).endArray();
    w.key("reachable").value(reachable);
    // A control without a Selectable has nothing to switch it off, so it counts as interactable.
    w.key("interactable").value(!s || s->canAct());
    // Half a pixel of slack keeps rounding from hiding a full-screen area.
    bool full = en.box.x0 <= 0.5f && en.box.y0 <= 0.5f && en.box.x1 >= screen.x - 0.5f && en.box.y1 >= screen.y - 0.5f;
    w.key("fullScreen").value(full);
    w.endObject();
  }
  w.endArray();
  w.key("banners").beginArray();
  for (const Ref<Object>& cover : insets.covers) {
    Object* o = cover.get();
    // Covers that are gone or inactive are not drawn, so they are left out.
    if (!o || !o->activeInHierarchy()) continue;
    w.beginObject().key("name").value(o->name());
    writeBox(w, boxOf(screenRect(*o, screen)));
    w.endObject();
  }
  w.endArray();
  w.endObject();
}

}  // namespace pb
