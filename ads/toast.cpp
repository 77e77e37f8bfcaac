#include "ads/toast.h"

namespace pb {

Ref<Toast> Toast::instance;

const ClassInfo& Toast::info() {
  static const ClassInfo k =
      ClassBuilder<Toast>("Toast").field<&Toast::label>("label").reset([] { instance.reset(); });
  return k;
}

void Toast::awake() {
  if (instance.alive() && !instance.is(this)) {
    object().destroy();
    return;
  }
  instance = Ref<Toast>(this);
  object().dontDestroyOnLoad();
}

void Toast::show(Engine& e, const std::string& text) {
  if (Toast* t = instance.get()) t->Show(text);
  else e.trace().event("toast").field("text", text);
}

void Toast::Show(const std::string& text) {
  engine().trace().event("toast").field("text", text);
  Text* l = label.get();
  if (!l) return;
  l->text = text;
  l->object().setActive(true);
  stopRoutine("hideLater");
  startRoutine("hideLater", hideLater());
}

Routine Toast::hideLater() {
  co_await wait(seconds);
  if (Text* l = label.get()) l->object().setActive(false);
}

}  // namespace pb
