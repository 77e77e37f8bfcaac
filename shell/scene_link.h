// A control that leads to another scene with a click, for screens whose
// controller has no back action of its own.
#pragma once
#include <string>

#include "platform/engine/class_info.h"

namespace pb {

class SceneLink : public ComponentOf<SceneLink> {
 public:
  static const ClassInfo& info();
  std::string sceneName;
  void Load();
};

}  // namespace pb
