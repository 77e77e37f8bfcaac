/*
 * Keeps the sprites and finds them by name with a linear search.
 */
#include "platform/render/sprite.h"

namespace pb {

const Sprite& SpriteLibrary::add(std::string name, Vec2 size, std::string file) {
  for (auto& s : sprites_)
    if (s.name == name) {
      // Updated in place, so pointers handed out earlier see the new size and file.
      s.size = size;
      s.file = std::move(file);
      return s;
    }
  sprites_.push_back({std::move(name), size, std::move(file)});
  return sprites_.back();
}

const Sprite* SpriteLibrary::find(std::string_view name) const {
  for (auto& s : sprites_)
    if (s.name == name) return &s;
  return nullptr;
}

}  // namespace pb
