// Unlock overlays share the key space with the fixed preference keys.
#include "scenes/unlock_overlay.h"
#include "shell/pref_keys.h"
#include "tests/support/engine_fixture.h"

namespace pb::test {
namespace {

using UnlockOverlay = EngineFixture;

TEST_F(UnlockOverlay, ANameEqualToAFixedKeyIsRejectedWhenTheSceneIsBuilt) {
  for (const char* name : keys::kFixed) {
    // Starting each name from a restart and an emptied log makes the count of exactly one error
    // below belong to this name.
    restart();
    lines.clear();
    // Null from the start, so the null check would also pass if the builder never ran; the error
    // count shows that the call was made and refused.
    RewardedVideoAdCaller* placed = nullptr;
    engine.registerScene("S", [&](Scene& s) {
      Object& b = s.createObject("Feature");
      placed = addUnlockOverlay(b.addComponent<Button>(), name);
    });
    engine.loadSceneNow("S");
    EXPECT_EQ(placed, nullptr) << name;
    EXPECT_EQ(errors(), 1) << name;
  }
}

TEST_F(UnlockOverlay, AnyOtherNameIsPlacedAndLocksItsButton) {
  Button* button = nullptr;
  scene("S", [&](Scene& s) {
    button = &s.createObject("Feature").addComponent<Button>();
    EXPECT_NE(addUnlockOverlay(*button, "AK47 gold"), nullptr);
  });
  engine.loadSceneNow("S");
  frames(1);
  EXPECT_FALSE(button->interactable);
  EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace pb::test
