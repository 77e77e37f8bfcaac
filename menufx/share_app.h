// What the title's second button does for the user (its own `rateus` does
// nothing): offers the app to friends through the system's share sheet, or,
// on a device without one, thanks the user with a toast.
#pragma once
#include <string>

#include "platform/engine/class_info.h"

namespace pb {

class ShareApp : public ComponentOf<ShareApp> {
 public:
  static const ClassInfo& info();
  std::string text;    // configured: what is shared (the browser adds the page's address)
  std::string thanks;  // configured: the toast where nothing can be shared

  void Share();
};

}  // namespace pb
