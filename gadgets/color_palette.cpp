/*
 * Looks up one colour by the selection index and hands it to the picker and to each target found,
 * skipping missing ones. An index outside the list logs an error and leaves the configured colours
 * alone.
 */
#include "gadgets/color_palette.h"

#include "shell/selection_manager.h"

namespace pb {

PB_CLASS(ColorPalette) {
  return b.PB_FIELDS(color, picker, colorToPick, colorToPick1, colorToPick2, colorToPick3, colorToPick4);
}

void ColorPalette::start() {
  int n = SelectionManager::selectedNum;
  if (n < 0 || n >= static_cast<int>(color.size())) {
    engine().logError("ColorPalette: no colour for saber " + std::to_string(n));
    return;
  }
  const Color c = color[static_cast<size_t>(n)];
  if (ColorPicker* p = picker.get()) p->setColor(c);
  if (ColorTarget* t = colorToPick.get()) t->SetInitialColor(c);
  for (const Ref<Object>* o : {&colorToPick1, &colorToPick2, &colorToPick3, &colorToPick4})
    if (Object* obj = o->get())
      if (ColorTarget* t = obj->getComponent<ColorTarget>()) t->SetInitialColor(c);
}

}  // namespace pb
