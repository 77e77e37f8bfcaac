// Sprites by name, with their native size in pixels. The app registers every
// sprite once at start-up; the web backend paints a sprite from its picture
// file: the SVG of the same name, or of the file given (a second name for
// another sprite's picture, such as a gun's display name).
#pragma once
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/engine.h"

namespace pb {

struct Sprite {
  std::string name;
  Vec2 size;         // native size, pixels
  std::string file;  // its picture's file name when not the sprite's own name
  bool soft = false;  // soft by nature (fire, smoke): may be drawn at a lower resolution
  bool effect = false;  // shown by an effect (muzzle fire, a shot, a glow): made ready when a screen opens

  const std::string& fileName() const { return file.empty() ? name : file; }
};

class SpriteLibrary : public Extension {
 public:
  explicit SpriteLibrary(Engine&) {}
  const Sprite& add(std::string name, Vec2 size, std::string file = {}, bool soft = false, bool effect = false);
  // The sprite of that name; nullptr (and one error line) when there is none.
  const Sprite* find(std::string_view name) const;

 private:
  std::deque<Sprite> sprites_;  // stable addresses
  std::unordered_map<std::string_view, Sprite*> byName_;  // views of the sprites' own names
};

inline SpriteLibrary& sprites(Engine& e) { return e.ext<SpriteLibrary>(); }

}  // namespace pb
