// Opens what a link names on the mode selection screen the way its own
// buttons do: a sub-menu as its tile does, a variant by pressing that
// variant's button (which records the selection and loads the mode's
// scene). A link that arrives before the screen has started waits in the
// pending fields and opens when it starts.
#pragma once
#include <string>
#include <vector>

#include "platform/ui/widgets.h"
#include "shell/selection_manager.h"

namespace pb {

class ModeLinks : public ComponentOf<ModeLinks> {
 public:
  static const ClassInfo& info();

  // Configured: the screen's controller and its variant buttons, by
  // sub-menu (as SelectionManager::modeType), then by variant.
  Ref<SelectionManager> hub;
  std::vector<std::vector<Ref<Button>>> variants;

  // The link waiting to open: a sub-menu (-1: the mode list) and a variant
  // in it (-1: none). Process-wide, never stored.
  static bool pending;
  static int32_t pendingMenu;
  static int32_t pendingVariant;
  // Or a screen the hub leads to without a selection (the gun range's
  // title and catalogue), loaded as its control loads it; empty: none.
  static std::string pendingScene;

  // Opens the pending link, if any.
  void Open();

 protected:
  void start() override { Open(); }
};

}  // namespace pb
