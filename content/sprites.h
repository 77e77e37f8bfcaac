// The sprite table: every SVG in content/art, once, by name (a gun's by its
// display name), with its native size in px. Explosives also carry the dark display rectangle (in native px) where
// the countdown text is drawn over the art. Soft pictures (fire, smoke, glow:
// no sharp edge anywhere) may be painted at a lower resolution than the
// screen's, which the browser's painter does for speed.
#pragma once
#include <span>
#include <string_view>

namespace pb {

struct SpriteInfo {
  const char* name;  // file content/art/<name>.svg, unless `file` names another
  float width;
  float height;
  float displayX = 0, displayY = 0, displayW = 0, displayH = 0;  // display rect: bombs only
  const char* file = nullptr;  // the picture content/art/<file>.svg, where the name is another
  bool soft = false;
  bool effect = false;  // shown by an effect (a blast, a shot, a glow), not by the screen at rest
};

// The art file (without .svg) that shows the sprite.
inline const char* spriteFile(const SpriteInfo& s) { return s.file ? s.file : s.name; }

std::span<const SpriteInfo> spriteTable();

// The entry of that name, or nullptr when there is none.
const SpriteInfo* findSprite(std::string_view name);

}  // namespace pb
