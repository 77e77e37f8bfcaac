// The gun table against the rest of the app: the hub's hand guns, rifles
// and heavy weapons are categories 0, 3 and 5 and show their guns; every gun
// has its picture and its own shot; unlock keys are free; a single tap
// cannot fire twice; several categories hold locked guns.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/sounds.h"
#include "content/sprites.h"
#include "gunrange/gamemanager.h"
#include "scenes/catalog.h"
#include "scenes/gun_table.h"
#include "shell/pref_keys.h"
#include "shell/selection_manager.h"

namespace pb {
namespace {

TEST(GunTable, TheHubsGunModesAreCategoriesZeroThreeAndFiveWithTheirGuns) {
  std::vector<int> gunModes;
  for (const catalog::Mode& m : catalog::modes()) {
    if (!m.guns()) continue;
    gunModes.push_back(m.gunCategory);
    SCOPED_TRACE(m.title);
    ASSERT_LT(m.gunCategory, int(guns::categories().size()));
    auto table = guns::categories()[m.gunCategory].guns;
    ASSERT_EQ(int(table.size()), m.variantCount());
    for (int i = 0; i < m.variantCount(); ++i) {
      EXPECT_STREQ(table[i].name, m.variant(i).name);
      // The hub's thumbnail is the gun's own picture.
      EXPECT_NE(findSprite(m.variant(i).sprite), nullptr);
    }
    // Returning from a gun picked here reopens this sub-menu.
    SelectionManager::_ModeName = modes::None;
    SelectionManager::recordGunType(m.gunCategory);
    EXPECT_EQ(SelectionManager::_ModeName, m.mode);
  }
  SelectionManager::_ModeName = modes::None;
  EXPECT_EQ(gunModes, (std::vector<int>{0, 3, 5}));
}

TEST(GunTable, EveryGunHasItsPictureItsOwnShotAndAFreeKey) {
  const auto cats = guns::categories();
  ASSERT_EQ(cats.size(), 8u);
  std::set<std::string> names, shots, lockedIn;
  for (size_t c = 0; c < cats.size(); ++c) {
    EXPECT_GE(cats[c].guns.size(), 2u) << cats[c].title;
    for (const guns::Gun& g : cats[c].guns) {
      SCOPED_TRACE(g.name);
      EXPECT_TRUE(names.insert(g.name).second) << "two guns of one name share one unlock key";
      EXPECT_TRUE(shots.insert(g.shot).second) << "two guns share a shot";
      EXPECT_NE(findSprite(g.name), nullptr);
      EXPECT_NE(findSoundRecipe(g.shot), nullptr);
      EXPECT_FALSE(keys::isFixedKey(g.name));
      EXPECT_GT(g.magazine, 0);
      EXPECT_GE(g.burst, 1);
      EXPECT_GE(g.muzzle.x, 100);  // the muzzle is on the right, where the fire goes
      EXPECT_LE(g.muzzle.x, 200);
      // A tap's pulse ends (plus a frame at 60 Hz) before the cycle does,
      // or one tap would fire twice.
      EXPECT_GT(g.cycle, gamemanager::kFirePulse + 1.0 / 60);
      if (g.locked) lockedIn.insert(cats[c].title);
    }
  }
  EXPECT_GE(lockedIn.size(), 3u);
}

}  // namespace
}  // namespace pb
