// Lays the children of its object out in rows inside the object's
// rectangle: cells of `cellSize` reference pixels with `spacing` between
// them, filled left to right and top to bottom, the block centred. When
// they do not all fit, every cell shrinks by one factor, with as many rows
// as make the cells largest. Hidden children keep their place. The layout
// is redone when the children or the rectangle change (checked every frame,
// a few comparisons).
#pragma once
#include "platform/engine/class_info.h"

namespace pb {

class GridLayout : public ComponentOf<GridLayout> {
 public:
  static const ClassInfo& info();
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};

  // Lays the children out now.
  void apply();
  // The factor the cells were shrunk by (1: full size) and the columns used.
  float cellScale() const { return scale_; }
  int columns() const { return columns_; }

 protected:
  void onEnable() override { apply(); }
  void update() override;

 private:
  int laidOut_ = -1;
  Vec2 area_{-1, -1};
  float scale_ = 1;
  int columns_ = 0;
};

}  // namespace pb
