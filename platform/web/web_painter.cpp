/*
 * Turns a draw list into flat records the page reads by address, and gathers the screen area to
 * repaint. encodeFrame compares the list with the tracker, merges the result into change_ and
 * fills the records through encode, which gets sprite ids from preload. encode alone leaves the
 * tracker and change_ as they are.
 */
#include "platform/web/web_painter.h"

#include <algorithm>

#include "platform/web/js_bridge.h"

namespace pb {

namespace {

// One change holding both `a` and `b`: everywhere if either is, else one
// box around all of their boxes.
PaintChange joined(const PaintChange& a, const PaintChange& b) {
  if (!a.changed) return b;
  if (!b.changed) return a;
  // `parts` is 1 because the result is a single box; it stays zero when `everywhere` is set.
  PaintChange j{1, std::min(a.firstChanged, b.firstChanged), a.everywhere | b.everywhere, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  if (j.everywhere) return j;
  j.x0 = std::min(a.x0, b.x0), j.y0 = std::min(a.y0, b.y0), j.x1 = std::max(a.x1, b.x1), j.y1 = std::max(a.y1, b.y1);
  // Second boxes are folded in too: parts spanning x 0..10 and 90..100 become 0..100, gap
  // included.
  for (const PaintChange* c : {&a, &b}) {
    if (c->parts != 2) continue;
    j.x0 = std::min(j.x0, c->x2), j.y0 = std::min(j.y0, c->y2), j.x1 = std::max(j.x1, c->x3), j.y1 = std::max(j.y1, c->y3);
  }
  return j;
}

}  // namespace

int WebPainter::preload(const Sprite& sprite) {
  // The size is read before the insertion, so ids run 0, 1, 2 in order of first use.
  auto [it, added] = ids_.try_emplace(&sprite, static_cast<int>(ids_.size()));
  if (added) {
    const std::string& file = sprite.fileName();
    pbjs_sprite(it->second, file.data(), static_cast<int>(file.size()), sprite.soft ? 1 : 0);
  }
  return it->second;
}

int WebPainter::encodeFrame(const DrawList& list, Vec2 screen) {
  const ScreenChange& c = tracker_.compare(list, screen);
  const ScreenBox a = c.partCount == 2 ? c.parts[0] : ScreenBox{c.min, c.max};
  const ScreenBox b = c.partCount == 2 ? c.parts[1] : ScreenBox{};
  const PaintChange now{c.changed ? 1 : 0, c.firstChanged, c.everywhere ? 1 : 0, c.partCount == 2 ? 2 : 1,
                       a.min.x, a.min.y, a.max.x, a.max.y, b.min.x, b.min.y, b.max.x, b.max.y};
  // change_ starts as "everywhere" and not taken, so the first frame repaints the whole screen
  // whatever the tracker says.
  change_ = taken_ ? now : joined(change_, now);
  taken_ = false;
  return encode(list);
}

int WebPainter::encode(const DrawList& list) {
  const auto& cmds = list.commands();
  records_.resize(cmds.size());
  for (size_t i = 0; i < cmds.size(); ++i) {
    const DrawCmd& c = cmds[i];
    PaintRecord& r = records_[i];
    r.kind = static_cast<int32_t>(c.kind);
    r.ref = -1;
    r.textLen = 0;
    if (c.kind == DrawCmd::Kind::Sprite && c.sprite) {
      r.ref = preload(*c.sprite);
    } else if (c.kind == DrawCmd::Kind::Text && c.text) {
      // The text is not copied: the record points into the string, which must stay unchanged until
      // the page has read it.
      r.ref = static_cast<int32_t>(reinterpret_cast<intptr_t>(c.text->data()));
      r.textLen = static_cast<int32_t>(c.text->size());
    }
    // Bold text with align 2 gives 4 | 32 = 36.
    r.flags = (c.flipX ? 1 : 0) | (c.flipY ? 2 : 0) | (c.bold ? 4 : 0) | (c.fullScreen ? 8 : 0) |
              ((c.align & 3) << 4) | (c.continued ? 64 : 0) | (c.particle ? 128 : 0) |
              (c.world ? 256 : 0);
    r.cx = c.center.x;
    r.cy = c.center.y;
    r.w = c.size.x;
    r.h = c.size.y;
    r.rotation = c.rotation;
    r.r = c.color.r;
    r.g = c.color.g;
    r.b = c.color.b;
    r.a = c.color.a;
    r.fill = c.fill;
    const bool sprite = c.kind == DrawCmd::Kind::Sprite;
    r.fontSize = sprite ? c.uvOffset.x : c.fontSize;
    r.offsetY = sprite ? c.uvOffset.y : 0;
  }
  return static_cast<int>(cmds.size());
}

}  // namespace pb
