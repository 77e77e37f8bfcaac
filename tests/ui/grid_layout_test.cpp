// The grid that lays out a row of bullet images: full-size cells while they
// fit, one shrink factor for all when they do not, every cell inside the
// rectangle and none overlapping, redone when children come or go.
#include "platform/ui/grid_layout.h"

#include "tests/ui/ui_fixture.h"

namespace pb::test {
namespace {

class GridLayoutTest : public UiFixture {};

TEST_F(GridLayoutTest, CellsFitTheRectangleAtOneScale) {
  struct Case {
    int count;
    float wantScale;  // 0: below 1, whatever it is
    int wantColumns;
  } cases[] = {{1, 1, 1}, {12, 1, 12}, {20, 1, 20}, {30, 0, 0}, {100, 0, 0}, {250, 0, 0}};
  const Vec2 area{1000, 220}, cell{40, 120}, gap{8, 10};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    GridLayout* grid = nullptr;
    load([&](Object& canvas) {
      Object& row = node(canvas, "Row", {0, -300}, area);
      grid = &row.addComponent<GridLayout>();
      grid->cellSize = cell;
      grid->spacing = gap;
      for (int i = 0; i < c.count; ++i) node(row, "B" + std::to_string(i), {0, 0}, cell);
    });
    if (c.wantScale > 0) {
      EXPECT_EQ(grid->cellScale(), c.wantScale);
    } else {
      EXPECT_LT(grid->cellScale(), 1);
    }
    if (c.wantColumns) {
      EXPECT_EQ(grid->columns(), c.wantColumns);
    }
    Object& row = obj("Row");
    float k = grid->cellScale();
    for (int i = 0; i < c.count; ++i) {
      Object* b = row.child(i);
      Vec3 p = b->localPosition();
      Vec2 size = b->getComponent<UiRect>()->size;
      EXPECT_NEAR(size.x, cell.x * k, 1e-3f);
      EXPECT_LE(std::fabs(p.x) + size.x / 2, area.x / 2 + 1e-2f) << i;
      EXPECT_LE(std::fabs(p.y) + size.y / 2, area.y / 2 + 1e-2f) << i;
      if (i > 0) {  // after the one before: to its right, or on a lower row
        Vec3 q = row.child(i - 1)->localPosition();
        EXPECT_TRUE(p.x >= q.x + size.x - 1e-3f || p.y <= q.y - size.y + 1e-3f) << i;
      }
    }
  }
}

TEST_F(GridLayoutTest, LaysOutAgainWhenChildrenAreAddedAndKeepsHiddenOnesInPlace) {
  GridLayout* grid = nullptr;
  load([&](Object& canvas) {
    Object& row = node(canvas, "Row", {0, 0}, {400, 100});
    grid = &row.addComponent<GridLayout>();
    grid->cellSize = {100, 100};
    for (int i = 0; i < 4; ++i) node(row, "B" + std::to_string(i), {0, 0}, {100, 100});
  });
  Object& row = obj("Row");
  EXPECT_EQ(grid->cellScale(), 1);
  Vec3 last = row.child(3)->localPosition();
  row.child(3)->setActive(false);
  step();
  EXPECT_EQ(row.child(3)->localPosition(), last);
  node(row, "B4", {0, 0}, {100, 100});
  step();
  EXPECT_NEAR(grid->cellScale(), 0.8f, 1e-5f);
  EXPECT_NEAR(row.child(4)->localPosition().x, 160, 1e-3f);
}

}  // namespace
}  // namespace pb::test
