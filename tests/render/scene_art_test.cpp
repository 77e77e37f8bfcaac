// The effect pictures a scene can show, listed when it opens: what is
// listed, at which sizes, and what the components' hooks add or leave out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/fx/instantiate.h"
#include "platform/fx/object_pool.h"
#include "platform/fx/particle_system.h"
#include "platform/fx/sprite_renderer.h"
#include "platform/render/scene_art.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout.h"
#include "platform/ui/widgets.h"
#include "tests/support/world.h"

namespace pb {
namespace {

using test::World;

constexpr Vec2 kScreen{400, 1000};
constexpr float kPixelsPerUnit = 100;

// A component that copies `prefab`, grows it twice as big as it plays, and
// never shows `unused`.
struct Launcher : ComponentOf<Launcher> {
  static const ClassInfo& info() {
    static const ClassInfo k = ClassBuilder<Launcher>("Launcher");
    return k;
  }
  Ref<Object> prefab, unused;
  void art(SceneArt& a) const {
    a.tree(prefab.get());
    a.grows(prefab.get(), 2);
    a.leaveOut(unused.get());
  }
};

const Sprite* art(Engine& e, const char* name, bool effect = true) {
  return &sprites(e).add(name, {100, 50}, {}, false, effect);
}

SpriteRenderer& worldSprite(Object& o, const Sprite* s) {
  auto& r = o.addComponent<SpriteRenderer>();
  r.sprite = s;
  return r;
}

ParticleSystem& particles(Object& o, const Sprite* s, float from, float to, Color tint = Color::white()) {
  ParticleSettings p;
  p.sprite = s;
  p.startSize = from;
  p.endSize = to;
  p.startColor = tint;
  auto& ps = o.addComponent<ParticleSystem>();
  ps.configure(p);
  return ps;
}

// "name w x h" for each listed picture, in list order.
std::vector<std::string> listed(World& w) {
  DrawList out;
  SceneArt::list(w.scene(), kScreen, kPixelsPerUnit, out);
  std::vector<std::string> words;
  for (const DrawCmd& c : out.commands())
    words.push_back(c.sprite->name + " " + std::to_string(std::lround(c.size.x)) + "x" +
                    std::to_string(std::lround(c.size.y)) + (c.particle ? " particle" : ""));
  return words;
}

TEST(SceneArt, ListsTheEffectPicturesOfInactiveObjectsUiAndPoolTemplatesAndNothingElse) {
  World w([](Scene& s) {
    Engine& e = s.engine();
    Object& gun = s.createObject("Gun");
    worldSprite(gun, art(e, "gun", false));  // the screen at rest: drawn already
    Object& fire = gun.createChild("MuzzleFire");
    worldSprite(fire, art(e, "muzzle")).object().setLocalScale({0.5f, 0.5f, 1});
    fire.setActive(false);
    Object& blast = s.createObject("Blast");
    particles(blast.createChild("Smoke"), art(e, "smoke", false), 1, 1);  // a particle's picture is an effect's
    blast.setActive(false);

    Object& shell = templates(e).create("Shell");
    worldSprite(shell, art(e, "shell"));
    auto& pool = s.createObject("Shells").addComponent<ObjectPool>();
    pool.source = Ref<Object>(&shell);

    Object& hud = s.createObject("Hud");
    auto& rect = hud.addComponent<UiRect>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    hud.addComponent<Canvas>().referenceResolution = {800, 2000};  // half a reference pixel a pixel
    Object& glow = hud.createChild("Glow");
    glow.addComponent<UiRect>().size = {120, 40};
    glow.addComponent<Image>().sprite = art(e, "glow");
    glow.setActive(false);
  });
  EXPECT_EQ(listed(w), (std::vector<std::string>{"muzzle 50x25", "smoke 100x50 particle", "glow 60x20",
                                                 "shell 100x50"}));
}

TEST(SceneArt, ASizeRangeComesInQuarterOctavesFromItsSmallestToItsLargestInItsColour) {
  DrawList out;
  World w([](Scene& s) { particles(s.createObject("Ring"), art(s.engine(), "ring"), 4, 0.5f, {1, 0.5f, 0, 0.4f}); });
  SceneArt::list(w.scene(), kScreen, kPixelsPerUnit, out);
  const auto& cmds = out.commands();
  ASSERT_EQ(cmds.size(), 13u);  // three octaves
  EXPECT_FLOAT_EQ(cmds.front().size.x, 400);
  EXPECT_FLOAT_EQ(cmds.back().size.x, 50);
  for (size_t i = 1; i < cmds.size(); ++i) {
    EXPECT_LE(cmds[i - 1].size.x / cmds[i].size.x, std::pow(2.0f, 0.25f) * 1.0001f) << i;
    EXPECT_FLOAT_EQ(cmds[i].size.y, cmds[i].size.x / 2);
  }
  EXPECT_EQ(cmds[0].color, (Color{1, 0.5f, 0, 1})) << "tinted, at full opacity";
}

TEST(SceneArt, AHookAddsTheTemplatesItCopiesAsTheyGrowAndLeavesOutWhatTheScreenNeverShows) {
  World w([](Scene& s) {
    Engine& e = s.engine();
    Object& bolt = templates(e).create("Bolt");
    worldSprite(bolt, art(e, "bolt"));
    Object& other = s.createObject("OtherBlast");
    particles(other.createChild("Fire"), art(e, "fire"), 1, 1);
    other.setActive(false);
    // The hook lies after what it leaves out: its say counts all the same.
    auto& launcher = s.createObject("Launcher").addComponent<Launcher>();
    launcher.prefab = Ref<Object>(&bolt);
    launcher.unused = Ref<Object>(&other);
  });
  EXPECT_EQ(listed(w), (std::vector<std::string>{"bolt 100x50", "bolt 119x59", "bolt 141x71", "bolt 168x84",
                                                 "bolt 200x100"}));
}

}  // namespace
}  // namespace pb
