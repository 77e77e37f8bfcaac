#include "platform/render/screen_change.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace pb {

namespace {

// Antialiased edges reach a little past a shape.
constexpr float kMargin = 2;
// A change over this share of the screen counts as everywhere.
constexpr float kMostOfScreen = 0.9f;
// Two boxes are kept apart when the one around them is this much larger.
constexpr float kApart = 1.5f;

std::string_view textOf(const std::string* s) { return s ? std::string_view(*s) : std::string_view(); }

bool sameValues(const DrawCmd& a, const DrawCmd& b) {
  return a.kind == b.kind && a.sprite == b.sprite && a.center == b.center && a.size == b.size &&
         a.rotation == b.rotation && a.flipX == b.flipX && a.flipY == b.flipY && a.color == b.color &&
         a.fill == b.fill && a.fontSize == b.fontSize && a.align == b.align && a.bold == b.bold &&
         a.fullScreen == b.fullScreen && a.continued == b.continued && a.uvOffset == b.uvOffset &&
         a.uvSize == b.uvSize;
}

void grow(Vec2& min, Vec2& max, Vec2 lo, Vec2 hi) {
  min = {std::min(min.x, lo.x), std::min(min.y, lo.y)};
  max = {std::max(max.x, hi.x), std::max(max.y, hi.y)};
}

float area(const ScreenBox& b) { return std::max(0.0f, b.max.x - b.min.x) * std::max(0.0f, b.max.y - b.min.y); }

ScreenBox around(const ScreenBox& a, const ScreenBox& b) {
  ScreenBox u = a;
  grow(u.min, u.max, b.min, b.max);
  return u;
}

// Adds box `b` to the change's parts: to the one it grows least, or to a
// part of its own while the second is free and joining the first would
// make that much larger than the two apart.
void addPart(ScreenChange& c, const ScreenBox& b) {
  if (c.partCount == 0) {
    c.parts[c.partCount++] = b;
    return;
  }
  const ScreenBox with0 = around(c.parts[0], b);
  if (c.partCount == 1) {
    if (area(with0) > kApart * (area(c.parts[0]) + area(b))) c.parts[c.partCount++] = b;
    else c.parts[0] = with0;
    return;
  }
  const ScreenBox with1 = around(c.parts[1], b);
  if (area(with0) - area(c.parts[0]) <= area(with1) - area(c.parts[1])) c.parts[0] = with0;
  else c.parts[1] = with1;
}

bool sameRun(const DrawCmd& a, const DrawCmd& b) { return a.kind == b.kind && a.sprite == b.sprite; }

// The end of the run of commands like cmds[from] (before `end`).
size_t runEnd(const std::vector<DrawCmd>& cmds, size_t from, size_t end) {
  size_t k = from + 1;
  while (k < end && sameRun(cmds[k], cmds[from])) ++k;
  return k;
}

// Adds a changed command's box (where it was or where it is) to the change.
void addCommand(ScreenChange& c, const DrawCmd& cmd, std::string_view text) {
  Vec2 lo, hi;
  if (!paintBounds(cmd, text, lo, hi)) {
    c.everywhere = true;
    return;
  }
  grow(c.min, c.max, lo, hi);
  addPart(c, {lo, hi});
}

ScreenBox clipped(const ScreenBox& b, Vec2 screen) {
  return {{std::max(b.min.x, 0.0f), std::max(b.min.y, 0.0f)}, {std::min(b.max.x, screen.x), std::min(b.max.y, screen.y)}};
}

}  // namespace

bool paintBounds(const DrawCmd& c, std::string_view text, Vec2& min, Vec2& max) {
  if (c.kind == DrawCmd::Kind::Fill && c.fullScreen) return false;
  Vec2 half{std::fabs(c.size.x) / 2, std::fabs(c.size.y) / 2};
  float margin = kMargin;
  if (c.kind == DrawCmd::Kind::Text) {
    // Lines are squeezed into the width but may stand out above and below.
    if (!(c.size.x > 0)) return false;
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    // Three lines of size 20 reach 0.6 * 3 * 20 * 1.2 = 43.2 pixels from the centre, even if the
    // rectangle is lower.
    half.y = std::max(half.y, 0.6f * float(lines) * c.fontSize * 1.2f);
    margin += 0.25f * c.fontSize;
  }
  const float rad = c.rotation * 3.14159265f / 180.0f;
  const float cs = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
  // The upright box round a rotated one: half sizes (50, 10) turned by 90 degrees give (10, 50),
  // plus the margin.
  Vec2 extent{cs * half.x + sn * half.y + margin, sn * half.x + cs * half.y + margin};
  min = {c.center.x - extent.x, c.center.y - extent.y};
  max = {c.center.x + extent.x, c.center.y + extent.y};
  // A NaN or infinite coordinate counts as unbounded, so the caller repaints everything.
  return std::isfinite(min.x) && std::isfinite(min.y) && std::isfinite(max.x) && std::isfinite(max.y);
}

std::string_view ChangeTracker::keptText(size_t i) const {
  const size_t from = i ? kept_[i - 1].end : 0;
  return std::string_view(keptText_).substr(from, kept_[i].textSize);
}

bool ChangeTracker::same(const DrawCmd& now, size_t i) const {
  const Kept& k = kept_[i];
  if (!sameValues(now, last_[i]) || now.kind == DrawCmd::Kind::Camera) return false;
  if ((now.text != nullptr) != k.text || (now.texture != nullptr) != k.texture) return false;
  const size_t from = i ? kept_[i - 1].end : 0;
  std::string_view text = textOf(now.text), texture = textOf(now.texture);
  // Checking textSize as well as the total keeps text "ab" with texture "c" from matching text "a"
  // with texture "bc".
  return k.textSize == text.size() && k.end - from == text.size() + texture.size() &&
         std::string_view(keptText_).substr(from, text.size()) == text &&
         std::string_view(keptText_).substr(from + text.size(), texture.size()) == texture;
}

ChangeTracker::Runs ChangeTracker::runsAt(const std::vector<DrawCmd>& cmds, size_t i, size_t nowEnd, size_t j,
                                          size_t wasEnd) const {
  if (i >= nowEnd || j >= wasEnd) return {false, i < nowEnd ? nowEnd : i, j < wasEnd ? wasEnd : j};
  if (sameRun(cmds[i], last_[j])) return {true, runEnd(cmds, i, nowEnd), runEnd(last_, j, wasEnd)};
  // Runs that differ: the nearest pair of runs alike within a few, and the
  // runs before them changed; without one, the two runs here.
  size_t nowAt[kRunWindow + 1], wasAt[kRunWindow + 1];
  nowAt[0] = i, wasAt[0] = j;
  for (size_t k = 1; k <= kRunWindow; ++k) {
    nowAt[k] = nowAt[k - 1] < nowEnd ? runEnd(cmds, nowAt[k - 1], nowEnd) : nowEnd;
    wasAt[k] = wasAt[k - 1] < wasEnd ? runEnd(last_, wasAt[k - 1], wasEnd) : wasEnd;
  }
  for (size_t d = 1; d <= 2 * kRunWindow; ++d)
    for (size_t a = d > kRunWindow ? d - kRunWindow : 0; a <= std::min(d, kRunWindow); ++a) {
      const size_t x = nowAt[a], y = wasAt[d - a];
      if (x < nowEnd && y < wasEnd && sameRun(cmds[x], last_[y])) return {false, x, y};
    }
  return {false, nowAt[1], wasAt[1]};
}

void ChangeTracker::addBetween(ScreenChange& c, const std::vector<DrawCmd>& cmds, size_t first, size_t nowEnd,
                               size_t wasEnd) const {
  auto addNew = [&](size_t from, size_t to) {
    for (size_t k = from; k < to && !c.everywhere; ++k) addCommand(c, cmds[k], textOf(cmds[k].text));
  };
  auto addOld = [&](size_t from, size_t to) {
    for (size_t k = from; k < to && !c.everywhere; ++k) addCommand(c, last_[k], keptText(k));
  };
  // Run by run: runs alike are compared command by command from both ends
  // (what is left in the middle of either counts as changed); a run that
  // came or went changes only its own boxes.
  size_t i = first, j = first;
  while ((i < nowEnd || j < wasEnd) && !c.everywhere) {
    const Runs r = runsAt(cmds, i, nowEnd, j, wasEnd);
    if (r.alike) {
      const size_t both = std::min(r.nowEnd - i, r.wasEnd - j);
      size_t a = 0, b = 0;
      while (a < both && same(cmds[i + a], j + a)) ++a;
      while (b < both - a && same(cmds[r.nowEnd - 1 - b], r.wasEnd - 1 - b)) ++b;
      for (size_t k = a; k < both - b; ++k)
        if (!same(cmds[i + k], j + k)) addNew(i + k, i + k + 1), addOld(j + k, j + k + 1);
      addNew(i + both - b, r.nowEnd - b);
      addOld(j + both - b, r.wasEnd - b);
    } else {
      addNew(i, r.nowEnd);
      addOld(j, r.wasEnd);
    }
    i = r.nowEnd;
    j = r.wasEnd;
  }
}

const ScreenChange& ChangeTracker::compare(const DrawList& list, Vec2 screen) {
  const auto& cmds = list.commands();
  ScreenChange c;
  if (!primed_) {
    remember(list);
    primed_ = true;
    change_ = c;
    return change_;
  }
  const size_t now = cmds.size(), was = last_.size(), common = std::min(now, was);
  size_t first = 0;
  while (first < common && same(cmds[first], first)) ++first;
  // The commands that end both lists alike are unchanged too, whatever came
  // or went before them.
  size_t last = 0;
  while (last < common - first && same(cmds[now - 1 - last], was - 1 - last)) ++last;
  c.firstChanged = static_cast<int>(first);
  c.changed = first < std::max(now, was);
  c.everywhere = false;
  c.min = {INFINITY, INFINITY};
  c.max = {-INFINITY, -INFINITY};
  addBetween(c, cmds, first, now - last, was - last);
  if (c.changed && !c.everywhere) {
    const ScreenBox all = clipped({c.min, c.max}, screen);
    c.min = all.min;
    c.max = all.max;
    if (area(all) >= kMostOfScreen * screen.x * screen.y) c.everywhere = true;
    // A change wholly off screen shows nothing.
    if (c.max.x <= c.min.x || c.max.y <= c.min.y) c.min = c.max = {0, 0};
  }
  if (!c.changed || c.everywhere) {
    c.min = c.max = {0, 0};
    c.partCount = 0;
  } else {
    // Two parts only where, on screen, both show and the box around them is
    // much larger; else one, the box around every change.
    const ScreenBox a = clipped(c.parts[0], screen), b = clipped(c.parts[1], screen);
    const bool apart = c.partCount == 2 && area(a) > 0 && area(b) > 0 && area({c.min, c.max}) > kApart * (area(a) + area(b));
    c.partCount = apart ? 2 : 1;
    c.parts[0] = apart ? a : ScreenBox{c.min, c.max};
    c.parts[1] = apart ? b : ScreenBox{};
  }
  remember(list);
  change_ = c;
  return change_;
}

void ChangeTracker::remember(const DrawList& list) {
  const auto& cmds = list.commands();
  last_.assign(cmds.begin(), cmds.end());
  keptText_.clear();
  kept_.resize(cmds.size());
  for (size_t i = 0; i < cmds.size(); ++i) {
    std::string_view text = textOf(cmds[i].text);
    keptText_.append(text);
    keptText_.append(textOf(cmds[i].texture));
    // Each end is also the next command's start, so entries must be written in order.
    kept_[i] = {keptText_.size(), text.size(), cmds[i].text != nullptr, cmds[i].texture != nullptr};
    // The pointers are valid only until the next build: the copy keeps the content.
    last_[i].text = last_[i].texture = nullptr;
  }
}

}  // namespace pb
