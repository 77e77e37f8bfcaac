// Sound clips by name. The app registers every clip (name, length, loop)
// once at start-up; backends find the samples for a clip by its name.
#pragma once
#include <deque>
#include <string>
#include <string_view>

#include "platform/engine/engine.h"

namespace pb {

struct Clip {
  std::string name;
  float length = 0;  // seconds
  bool loop = false;
};

class ClipLibrary : public Extension {
 public:
  explicit ClipLibrary(Engine&) {}
  const Clip& add(std::string name, float length, bool loop = false);
  // The clip of that name; nullptr when there is none.
  const Clip* find(std::string_view name) const;

 private:
  std::deque<Clip> clips_;  // stable addresses
};

inline ClipLibrary& clips(Engine& e) { return e.ext<ClipLibrary>(); }

}  // namespace pb
