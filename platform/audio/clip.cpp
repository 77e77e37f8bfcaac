/*
 * Registers clips in a deque and finds them by linear search; appending leaves earlier elements in
 * place, so references and pointers handed out stay valid.
 */
#include "platform/audio/clip.h"

namespace pb {

const Clip& ClipLibrary::add(std::string name, float length, bool loop) {
  for (auto& c : clips_)
    if (c.name == name) {
      // Updated in place, so existing holders see the new values.
      c.length = length;
      c.loop = loop;
      return c;
    }
  clips_.push_back({std::move(name), length, loop});
  return clips_.back();
}

const Clip* ClipLibrary::find(std::string_view name) const {
  for (auto& c : clips_)
    if (c.name == name) return &c;
  return nullptr;
}

}  // namespace pb
