// The gun table against the rest of the app: the hub's hand guns, rifles
// and heavy weapons are categories 0, 3 and 5 and show their guns, and a gun
// row for another category gets its own sub-menu back; every gun
// has its picture and its own shot; unlock keys are free; a single tap
// cannot fire twice; several categories hold locked guns.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/sounds.h"
#include "content/sprites.h"
#include "gunrange/gamemanager.h"
#include "scenes/catalog.h"
#include "scenes/gun_table.h"
#include "shell/pref_keys.h"
#include "scenes/app.h"
#include "shell/selection_manager.h"
#include "tests/support/world.h"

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
    // A gun of this category, picked anywhere, reopens this sub-menu.
    EXPECT_STREQ(catalog::gunMenu(m.gunCategory), m.mode);
  }
  EXPECT_EQ(gunModes, (std::vector<int>{0, 3, 5}));
}

// The app's rows and one more: a gun mode for the first category no row offers.
struct ScratchRows {
  std::vector<catalog::Mode> rows{catalog::modes().begin(), catalog::modes().end()};
  int category = -1;
  ScratchRows() {
    for (int c = 0; c < int(guns::categories().size()) && category < 0; ++c)
      if (!catalog::gunMenu(c)) category = c;
    rows.push_back({"Specials", catalog::menuCount(), "Specials", "mode_heavy", scenes::Game, buildGame, category, {}});
  }
};

TEST(GunTable, ANewGunRowGetsItsCategorysSubMenuAndTheOthersKeepTheirs) {
  ScratchRows scratch;
  ASSERT_GE(scratch.category, 0) << "every category has its row";
  std::map<int, std::string> want = {
      {0, modes::HandGun}, {3, modes::Rifle}, {5, modes::Artillery}, {scratch.category, "Specials"}};
  for (int c = -1; c <= int(guns::categories().size()); ++c) {
    const char* got = catalog::gunMenu(c, scratch.rows);
    EXPECT_EQ(got ? got : "(none)", want.count(c) ? want[c] : "(none)") << "category " << c;
  }
}

// The hub's SelectGunType over the scratch rows: returning to the hub after
// a gun of the new category reopens the new sub-menu.
TEST(GunTable, TheHubReopensTheSubMenuOfANewGunRow) {
  ScratchRows scratch;
  SelectionManager::info().resetStatics();
  Ref<SelectionManager> hub;
  test::World w([&](Scene& s) {
    Object& ui = s.createObject("Hub");
    auto& sm = ui.addComponent<SelectionManager>();
    sm.gunMenu = [&scratch](int c) { return catalog::gunMenu(c, scratch.rows); };
    sm.modes = Ref<Object>(&ui.createChild(modes::None));
    sm.backUI = Ref<Object>(&ui.createChild("Back"));
    sm.modeType.resize(scratch.rows.size());
    for (const catalog::Mode& m : scratch.rows) {
      Object& menu = ui.createChild(m.mode);
      menu.setActive(false);
      sm.modeType[m.menu] = Ref<Object>(&menu);
    }
    hub = Ref<SelectionManager>(&sm);
  });
  w.step();
  hub->SelectGunType(scratch.category);
  EXPECT_EQ(SelectionManager::guntypeNum, scratch.category);
  w.engine.loadScene("Test");  // back from the shooting screen
  w.step(2);
  ASSERT_TRUE(hub.alive());
  for (const catalog::Mode& m : scratch.rows) {
    SCOPED_TRACE(m.mode);
    EXPECT_EQ(hub->modeType[m.menu]->activeSelf(), m.mode == std::string("Specials"));
  }
  EXPECT_FALSE(hub->modes->activeSelf());
  EXPECT_EQ(w.errors(), 0);
  SelectionManager::info().resetStatics();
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
