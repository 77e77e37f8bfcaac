// What the title's second button does for the user (its own `rateus` does
// nothing): offers the app to friends through the system's share sheet (or
// copies its link where there is none), and thanks the user with a toast
// once a share went through, never for nothing.
#pragma once
#include <string>

#include "platform/engine/class_info.h"

namespace pb {

class ShareApp : public ComponentOf<ShareApp> {
 public:
  static const ClassInfo& info();
  std::string text;    // configured: what is shared (the browser adds the page's address)
  std::string thanks;  // configured: the toast once the share went through

  void Share();
};

}  // namespace pb
