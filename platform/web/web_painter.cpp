#include "platform/web/web_painter.h"

#include "platform/web/js_bridge.h"

namespace pb {

int WebPainter::preload(const Sprite& sprite) {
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
  change_ = {c.changed ? 1 : 0, c.firstChanged, c.everywhere ? 1 : 0, c.partCount == 2 ? 2 : 1,
             a.min.x, a.min.y, a.max.x, a.max.y, b.min.x, b.min.y, b.max.x, b.max.y};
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
      r.ref = static_cast<int32_t>(reinterpret_cast<intptr_t>(c.text->data()));
      r.textLen = static_cast<int32_t>(c.text->size());
    }
    r.flags = (c.flipX ? 1 : 0) | (c.flipY ? 2 : 0) | (c.bold ? 4 : 0) | (c.fullScreen ? 8 : 0) |
              ((c.align & 3) << 4);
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
