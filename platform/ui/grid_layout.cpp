/*
 * Places an object's children in a centred grid, choosing the column count that shrinks the cells
 * least. update() calls apply() when the child count or the rectangle's size differs from the last
 * layout; after changing cellSize or spacing, call apply() yourself.
 */
#include "platform/ui/grid_layout.h"

#include <algorithm>

#include "platform/ui/widgets.h"

namespace pb {

PB_CLASS(GridLayout) {
  return b.PB_FIELDS(cellSize, spacing)
      .field("cellScale", [](const Component& c) { return Value(static_cast<const GridLayout&>(c).cellScale()); })
      .field("columns", [](const Component& c) { return Value(static_cast<const GridLayout&>(c).columns()); });
}

void GridLayout::update() {
  const UiRect* r = object().getComponent<UiRect>();
  Vec2 area = r ? r->size : Vec2{};
  if (object().childCount() != laidOut_ || !(area == area_)) apply();
}

void GridLayout::apply() {
  const UiRect* r = object().getComponent<UiRect>();
  const Vec2 area = r ? r->size : Vec2{};
  const int n = object().childCount();
  // Stored before the early return, so an empty grid is not laid out again every frame.
  laidOut_ = n;
  area_ = area;
  if (n == 0 || !(cellSize.x > 0) || !(cellSize.y > 0)) return;

  // The row count that gives the largest cells (the fewest rows on a tie).
  const Vec2 pitch{cellSize.x + spacing.x, cellSize.y + spacing.y};
  float best = 0;
  int cols = n;
  for (int rows = 1; rows <= n; ++rows) {
    // Columns are rounded up, and the last gap is not counted. Five 100 x 100 cells without
    // spacing in 300 x 200 give 0.6 in one row, then 3 columns at factor 1 in two rows, which ends
    // the search.
    int c = (n + rows - 1) / rows;
    float k = std::min({1.0f, area.x / (c * pitch.x - spacing.x), area.y / (rows * pitch.y - spacing.y)});
    if (k > best + 1e-6f) best = k, cols = c;
    if (k >= 1) break;
  }
  scale_ = best;
  columns_ = cols;
  const int rows = (n + cols - 1) / cols;
  const Vec2 step{pitch.x * best, pitch.y * best};
  const Vec2 cell{cellSize.x * best, cellSize.y * best};
  const float left = -(cols * step.x - spacing.x * best) / 2 + cell.x / 2;
  const float top = (rows * step.y - spacing.y * best) / 2 - cell.y / 2;
  for (int i = 0; i < n; ++i) {
    Object* o = object().child(i);
    o->setLocalPosition({left + float(i % cols) * step.x, top - float(i / cols) * step.y, 0});
    if (UiRect* cr = o->getComponent<UiRect>()) cr->size = cell;
  }
}

}  // namespace pb
