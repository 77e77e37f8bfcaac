// Scales a world sprite uniformly so that it covers the whole screen seen
// through the renderer's camera, on any screen shape (a backdrop that a
// landscape screen would otherwise show with bare sides). Never shrinks it
// below its configured scale.
#pragma once
#include "platform/engine/class_info.h"

namespace pb {

class CoverScreen : public ComponentOf<CoverScreen> {
 public:
  static const ClassInfo& info();

 protected:
  void onEnable() override;
  void update() override { fit(); }

 private:
  void fit();
  Vec3 base_{1, 1, 1};
};

}  // namespace pb
