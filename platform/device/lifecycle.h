// The app's life on the device: returning to the foreground, and whether
// the content loaded after start-up is ready. Backends call `foreground()`
// when the app becomes visible again; it is traced as "app.foreground" and
// reaches the connected handlers. A backend that loads sounds or pictures
// after the first frame clears `contentReady` until they are in.
#pragma once
#include "platform/engine/engine.h"
#include "platform/engine/signal.h"

namespace pb {

class Lifecycle : public Extension {
 public:
  explicit Lifecycle(Engine& e) : engine_(e) {}
  Signal<> onForeground;
  bool contentReady = true;
  void foreground() {
    engine_.trace().event("app.foreground");
    onForeground.emit();
  }

 private:
  Engine& engine_;
};

inline Lifecycle& lifecycle(Engine& e) { return e.ext<Lifecycle>(); }

}  // namespace pb
