/*
 * Turns the targets the event system hit-tests into a JSON report on the controls, and into two
 * hashes that tell when to ask for it again. describeControls refreshes the target list once,
 * through controlsOnScreen; the later probes for touch size and press points reuse that list with
 * controlAt(..., false), so nothing may change the UI in between. The areas of one control merge
 * into one bounding box, the boxes give the reading order, and each control is then written in
 * drawing order. controlsSignature makes its own walk and probes nothing.
 */
#include "platform/ui/control_report.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/device/device.h"
#include "platform/engine/stable_sort.h"
#include "platform/ui/access.h"
#include "platform/ui/event_system.h"
#include "platform/ui/screen_insets.h"
#include "platform/ui/widgets.h"

namespace pb {

namespace {

// An axis-aligned box in screen pixels, kept by its corners so that add() can grow it to hold
// another box; y0 is the upper edge.
struct Box {
  float x0, y0, x1, y1;
  void add(const Box& b) {
    x0 = std::min(x0, b.x0), y0 = std::min(y0, b.y0);
    x1 = std::max(x1, b.x1), y1 = std::max(y1, b.y1);
  }
  Vec2 centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
};

// The axis-aligned bounding box of a (possibly turned) rectangle.
Box boxOf(const ScreenRect& r) {
  float a = r.rotation * 3.14159265f / 180;
  // The sign of the sine and cosine is dropped because only extents matter: a 100 x 40 rectangle
  // turned by 90 degrees has hw 20 and hh 50, so its box is 40 x 100.
  float c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
  float hw = (r.size.x * c + r.size.y * s) / 2, hh = (r.size.x * s + r.size.y * c) / 2;
  return {r.center.x - hw, r.center.y - hh, r.center.x + hw, r.center.y + hh};
}

void writeBox(JsonWriter& w, const Box& b) {
  w.key("x").value((b.x0 + b.x1) / 2.0).key("y").value((b.y0 + b.y1) / 2.0);
  w.key("w").value(static_cast<double>(b.x1 - b.x0)).key("h").value(static_cast<double>(b.y1 - b.y0));
}

// How far from `from`, stepping by `step`, a press still reaches `control`.
float reach(EventSystem& es, Object& control, Vec2 from, Vec2 step, float limit) {
  // Counts whole pixels up to the first miss, so a gap ends the count even if the control answers
  // again beyond it. The limit ends the walk for a control that never misses.
  float d = 0;
  while (d < limit && es.controlAt({from.x + step.x * (d + 1), from.y + step.y * (d + 1)}, false) == &control) ++d;
  return d;
}

// A point of the box where a press reaches the control: its centre, or
// else the first of a grid over it.
std::optional<Vec2> pressPoint(EventSystem& es, Object& control, const Box& b) {
  if (es.controlAt(b.centre(), false) == &control) return b.centre();
  constexpr int kGrid = 7;
  for (int j = 0; j < kGrid; ++j)
    for (int i = 0; i < kGrid; ++i) {
      // Samples the middles of the cells, never the box's edges: over a box 70 wide starting at 0
      // they fall at 5, 15, up to 65. Rows are tried from the top.
      Vec2 p{b.x0 + (b.x1 - b.x0) * (i + 0.5f) / kGrid, b.y0 + (b.y1 - b.y0) * (j + 0.5f) / kGrid};
      if (es.controlAt(p, false) == &control) return p;
    }
  return std::nullopt;
}

struct Entry {
  Object* control;
  Box box;
};

// Every control on screen with the box of its areas, bottom to top.
std::vector<Entry> controlsOnScreen(EventSystem& es) {
  std::vector<Entry> entries;
  es.forEachTarget([&](Object&, Object* control, const ScreenRect& area) {
    if (!control || !(area.size.x > 0 && area.size.y > 0)) return;
    Box b = boxOf(area);
    // A control with several raycast targets, such as a picture and a label, stays one entry; it
    // keeps the place of its lowest target and its box widens.
    for (Entry& en : entries)
      if (en.control == control) return en.box.add(b);
    entries.push_back({control, b});
  });
  return entries;
}

bool coversScreen(const Box& b, Vec2 screen) {
  // Half a pixel of slack, so that rounding in the layout does not stop a full-screen area from
  // counting as one.
  return b.x0 <= 0.5f && b.y0 <= 0.5f && b.x1 >= screen.x - 0.5f && b.y1 >= screen.y - 0.5f;
}

// Reading order, as indices into `entries`: rows from the top (a control
// whose centre lies within the first box of a row joins it), each row from
// the left; whole-screen areas last.
std::vector<int> readingOrder(const std::vector<Entry>& entries, Vec2 screen) {
  std::vector<int> order(entries.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  // The large key sorts whole-screen areas behind the others, and also keeps them from joining a
  // row below.
  auto key = [&](int i) { return coversScreen(entries[i].box, screen) ? 1e9f : entries[i].box.centre().y; };
  stableSortShort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
  for (size_t start = 0; start < order.size();) {
    const Box& first = entries[order[start]].box;
    // The row's depth is set by its first box and does not grow. With a first box from y 100 to
    // 160, a control centred at 150 joins the row and one centred at 170 starts the next. Since
    // end begins past start, the outer loop always advances.
    size_t end = start + 1;
    while (end < order.size() && key(order[end]) < 1e9f && entries[order[end]].box.centre().y <= first.y1) ++end;
    stableSortShort(order.begin() + start, order.begin() + end,
                    [&](int a, int b) { return entries[a].box.centre().x < entries[b].box.centre().x; });
    start = end;
  }
  return order;
}

// The first text the control shows, line breaks as commas.
std::string shownText(const Object& o) {
  // Hidden branches contribute nothing. An object's own text wins over its children's, which are
  // searched depth first.
  if (!o.activeInHierarchy()) return {};
  if (const Text* t = o.getComponent<Text>(); t && t->enabled() && !t->text.empty()) {
    std::string s;
    for (char c : t->text) s += c == '\n' ? std::string(", ") : std::string(1, c);
    return s;
  }
  for (int i = 0; i < o.childCount(); ++i)
    if (std::string s = shownText(*o.child(i)); !s.empty()) return s;
  return {};
}

void writeAccess(JsonWriter& w, Object& c) {
  const Accessible* a = c.getComponent<Accessible>();
  const Toggle* toggle = c.getComponent<Toggle>();
  // Tests whether a `checked` callback is set, not what it returns. A switch is settled before a
  // slider, so a control with both callbacks is written as a switch without a value.
  bool isSwitch = toggle || (a && a->checked);
  bool isSlider = !isSwitch && a && a->value;
  w.key("role").value(isSwitch ? "switch" : isSlider ? "slider" : "button");
  w.key("label").value(a && !a->name.empty() ? a->name : shownText(c));
  // Without a Toggle, isSwitch can only come from a->checked, so `a` is not null here.
  if (isSwitch) w.key("checked").value(toggle ? toggle->isOn() : a->checked());
  if (isSlider) w.key("value").value(static_cast<double>(std::clamp(a->value(), 0.0f, 1.0f)));
  if (a && a->hold) w.key("hold").value(true);
  if (a && !a->locked.empty()) w.key("locked").value(a->locked);
}

void writeControl(JsonWriter& w, EventSystem& es, const Entry& en, int order, Vec2 screen) {
  Object& c = *en.control;
  Vec2 centre = en.box.centre();
  bool reachable = es.controlAt(centre, false) == &c;
  float limit = std::max(screen.x, screen.y);
  float tw = 0, th = 0;
  // With the centre covered, touch stays [0, 0], though press may still name another point where
  // the control answers.
  if (reachable) {
    // The 1 is the centre itself: 24 steps to the left and 24 to the right give a width of 49.
    tw = 1 + reach(es, c, centre, {-1, 0}, limit) + reach(es, c, centre, {1, 0}, limit);
    th = 1 + reach(es, c, centre, {0, -1}, limit) + reach(es, c, centre, {0, 1}, limit);
  }
  const Selectable* s = c.getComponent<Selectable>();
  w.beginObject().key("name").value(c.name()).key("path").value(c.path());
  writeBox(w, en.box);
  w.key("touch").beginArray().value(static_cast<double>(tw)).value(static_cast<double>(th)).endArray();
  w.key("reachable").value(reachable);
  // A control with PointerEvents but no Selectable has no state that could refuse a tap, so it
  // counts as interactable.
  w.key("interactable").value(!s || s->canAct());
  w.key("fullScreen").value(coversScreen(en.box, screen));
  writeAccess(w, c);
  w.key("order").value(order);
  w.key("press");
  if (std::optional<Vec2> p = pressPoint(es, c, en.box))
    w.beginArray().value(static_cast<double>(p->x)).value(static_cast<double>(p->y)).endArray();
  else
    w.null();
  w.endObject();
}

}  // namespace

void describeControls(Engine& e, JsonWriter& w) {
  Vec2 screen = device(e).screenSize();
  const ScreenInsets& insets = screenInsets(e);
  EventSystem& es = eventSystem(e);
  std::vector<Entry> entries = controlsOnScreen(es);
  std::vector<int> order = readingOrder(entries, screen);
  std::vector<int> place(entries.size());
  // Inverts the order: an order of {2, 0, 1} gives places {1, 2, 0}, so entry 0 is read second.
  for (size_t k = 0; k < order.size(); ++k) place[order[k]] = static_cast<int>(k);

  w.beginObject();
  w.key("screen").beginArray().value(static_cast<double>(screen.x)).value(static_cast<double>(screen.y)).endArray();
  w.key("pointSize").value(static_cast<double>(device(e).pointSize()));
  w.key("insets").beginArray();
  w.value(static_cast<double>(insets.topPixels(screen))).value(static_cast<double>(insets.bottomPixels(screen)));
  w.endArray();
  w.key("controls").beginArray();
  for (size_t i = 0; i < entries.size(); ++i) writeControl(w, es, entries[i], place[i], screen);
  w.endArray();
  w.key("banners").beginArray();
  for (const Ref<Object>& cover : insets.covers) {
    Object* o = cover.get();
    if (!o || !o->activeInHierarchy()) continue;
    w.beginObject().key("name").value(o->name());
    writeBox(w, boxOf(screenRect(*o, screen)));
    w.endObject();
  }
  w.endArray();
  w.endObject();
}

ControlsSignature controlsSignature(Engine& e) {
  uint32_t coarse = 2166136261u, exact = coarse;
  auto mixInto = [](uint32_t& h, uint32_t v) {
    // Feeds the value in byte by byte, lowest first. Each step depends on the hash so far, so the
    // same controls in another drawing order normally give another number.
    for (int i = 0; i < 4; ++i, v >>= 8) h = (h ^ (v & 0xff)) * 16777619u;
  };
  auto mix = [&](uint32_t v) {
    mixInto(coarse, v);
    mixInto(exact, v);
  };
  auto whole = [](float v) { return static_cast<uint32_t>(std::lround(v)); };
  eventSystem(e).forEachTarget([&](Object& target, Object* control, const ScreenRect& area) {
    // What covers controls counts by its presence (a panel, an overlay).
    if (!control) return mix(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&target)));
    // Controls are told apart by address, so signatures compare only within one run of the
    // program.
    mix(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(control)));
    // The shift binds tighter than the xor: x fills the low half and y the high half, so a centre
    // at (300, 20) mixes in 1311020. Moves lost in rounding to whole pixels do not show.
    mixInto(exact, whole(area.center.x) ^ whole(area.center.y) << 16);
    mixInto(exact, whole(area.size.x) ^ whole(area.size.y) << 16);
    mixInto(exact, whole(area.rotation));
    const Selectable* s = control->getComponent<Selectable>();
    const Toggle* t = control->getComponent<Toggle>();
    const Accessible* a = control->getComponent<Accessible>();
    // One bit per state, so a Toggle that is on but cannot act gives 3 when it has no `checked`
    // callback.
    mix((s && !s->canAct() ? 1u : 0u) | (t && t->isOn() ? 2u : 0u) | (a && a->checked && a->checked() ? 4u : 0u));
    // Values count in thousandths: 0.5 mixes in 500, and a slider's smaller jitter mostly leaves
    // the hash alone.
    if (a && a->value) mix(static_cast<uint32_t>(std::lround(a->value() * 1000)));
  });
  return {coarse, exact};
}

}  // namespace pb
