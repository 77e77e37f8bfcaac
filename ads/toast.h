// A short notice over the app, on its single instance (it lives for the
// whole run). Traced as "toast".
#pragma once
#include <string>

#include "platform/ui/widgets.h"

namespace pb {

class Toast : public ComponentOf<Toast> {
 public:
  static const ClassInfo& info();
  static Published<Toast> instance;

  // Configured: the label that shows the text; its object is shown for
  // `seconds` and then hidden.
  Ref<Text> label;
  float seconds = 2;

  void Show(const std::string& text);
  // Shows `text` on the single instance; traced even without one.
  static void show(Engine& e, const std::string& text);

 protected:
  void awake() override;

 private:
  Routine hideLater();
};

}  // namespace pb
