// Gives the light saber the chosen saber's colour when the scene starts:
// the colour picker and the five colour targets (the blade, its glows, its
// particles) take color[selectedNum]; the user then recolours the saber
// with the picker.
#pragma once
#include <vector>

#include "platform/ui/color_picker.h"

namespace pb {

class ColorPalette : public ComponentOf<ColorPalette> {
 public:
  static const ClassInfo& info();

  // Configured.
  std::vector<Color> color;  // one per saber, by the selection
  Ref<ColorPicker> picker;
  Ref<ColorTarget> colorToPick;
  Ref<Object> colorToPick1, colorToPick2, colorToPick3, colorToPick4;  // each carries a colour target

 protected:
  void start() override;
};

}  // namespace pb
