// Sprites by name, with their native size in pixels. The app registers every
// sprite once at start-up; the web backend paints a sprite from the SVG file
// of the same name.
#pragma once
#include <deque>
#include <string>
#include <string_view>

#include "platform/engine/engine.h"

namespace pb {

struct Sprite {
  std::string name;
  Vec2 size;  // native size, pixels
};

class SpriteLibrary : public Extension {
 public:
  explicit SpriteLibrary(Engine&) {}
  const Sprite& add(std::string name, Vec2 size);
  // The sprite of that name; nullptr (and one error line) when there is none.
  const Sprite* find(std::string_view name) const;

 private:
  std::deque<Sprite> sprites_;  // stable addresses
};

inline SpriteLibrary& sprites(Engine& e) { return e.ext<SpriteLibrary>(); }

}  // namespace pb
