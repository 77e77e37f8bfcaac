/*
 * Shows a text on the configured label and hides it again after a delay; the text is traced and
 * announced even without an instance or a label.
 */
#include "ads/toast.h"

#include "platform/ui/access.h"

namespace pb {

Published<Toast> Toast::instance;

PB_CLASS(Toast) { return b.PB_FIELDS(label); }

void Toast::awake() { instance.keepFirst(*this); }

void Toast::show(Engine& e, const std::string& text) {
  if (Toast* t = instance.get()) return t->Show(text);
  e.trace().event("toast").field("text", text);
  announcements(e).say(text);
}

void Toast::Show(const std::string& text) {
  engine().trace().event("toast").field("text", text);
  announcements(engine()).say(text);
  Text* l = label.get();
  if (!l) return;
  l->text = text;
  l->object().setActive(true);
  // Restarts the wait: with 2 seconds, a second text at 1.5 s stays until 3.5 s instead of
  // vanishing at 2 s.
  stopRoutine("hideLater");
  startRoutine("hideLater", hideLater());
}

Routine Toast::hideLater() {
  co_await wait(seconds);
  if (Text* l = label.get()) l->object().setActive(false);
}

}  // namespace pb
