/*
 * Registers sprites and finds them by name; adding a known name updates that sprite in place, so
 * references handed out earlier see the new values.
 */
#include "platform/render/sprite.h"

namespace pb {

const Sprite& SpriteLibrary::add(std::string name, Vec2 size, std::string file, bool soft, bool effect) {
  if (auto it = byName_.find(name); it != byName_.end()) {
    it->second->size = size;
    it->second->file = std::move(file);
    it->second->soft = soft;
    it->second->effect = effect;
    return *it->second;
  }
  Sprite& s = sprites_.emplace_back(Sprite{std::move(name), size, std::move(file), soft, effect});
  // The key views the name stored in the deque, not the moved-from parameter.
  byName_.emplace(s.name, &s);
  return s;
}

const Sprite* SpriteLibrary::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

}  // namespace pb
