// A small marker on a gun: whether it offers a rewarded ad, and the name of
// its own object, taken when it starts. Nothing reads either.
#pragma once
#include <string>

#include "platform/engine/class_info.h"

namespace pb {

class GunController : public ComponentOf<GunController> {
 public:
  static const ClassInfo& info();
  bool EnableRewardedAd = false;  // configured
  std::string objName;

 protected:
  void start() override { objName = object().name(); }
};

}  // namespace pb
