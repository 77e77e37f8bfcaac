// App-open ads: one is shown when the app returns to the foreground, unless
// a full-screen ad set isInterstialAdPresent just before: then the flag is
// only cleared (the return was from that ad).
#pragma once
#include "platform/engine/class_info.h"

namespace pb {

class AppOpenAdManager : public ComponentOf<AppOpenAdManager> {
 public:
  static const ClassInfo& info();
  static bool isInterstialAdPresent;

  void OnForeground();

 protected:
  void awake() override;
};

}  // namespace pb
