// Sprites by name: registered once, found by name, a second registration
// updating the first in place.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/sprite.h"
#include "tests/support/world.h"

namespace pb {
namespace {

TEST(SpriteLibrary, FindsEachByNameAndUpdatesARegisteredOneInPlace) {
  test::World w;
  SpriteLibrary& lib = sprites(w.engine);
  const Sprite& first = lib.add("gun", {100, 50});
  for (int i = 0; i < 500; i++) lib.add("sprite" + std::to_string(i), {float(i), 1});  // grows past any first capacity

  EXPECT_FALSE(first.soft);
  const Sprite& again = lib.add("gun", {200, 80}, "gun_art", true);
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(lib.find("gun"), &first);
  EXPECT_EQ(first.size.x, 200);
  EXPECT_EQ(first.fileName(), "gun_art");
  EXPECT_TRUE(first.soft);
  ASSERT_NE(lib.find("sprite499"), nullptr);
  EXPECT_EQ(lib.find("sprite499")->size.x, 499);
  EXPECT_EQ(lib.find("sprite"), nullptr);
  EXPECT_EQ(lib.find(""), nullptr);
}

}  // namespace
}  // namespace pb
