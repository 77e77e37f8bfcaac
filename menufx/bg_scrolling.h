// A scrolling background: the main texture of its renderer's shared material
// slides along x, `speed` times round per second of game time, and so does
// every object drawn with that material. At its start it plays the particle
// systems "collision" and "partical1" in front of it; when disabled it puts
// the texture back where it found it. Each frame it writes "X1 :" and the
// offset to the debug log (a line that repeats every frame: it allocates
// nothing, and the browser prints it only when asked).
#pragma once
#include "platform/engine/class_info.h"

namespace pb {

struct Material;

class bgScrollling : public ComponentOf<bgScrollling> {
 public:
  static const ClassInfo& info();
  float speed = 0;  // configured: turns round the texture per second
  Vec2 savedOffset;  // the offset found at the start

 protected:
  void start() override;
  void update() override;
  void onDisable() override;

 private:
  Material* material() const;
};

}  // namespace pb
