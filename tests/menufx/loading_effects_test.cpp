// The loading effects: the rows they light, frame by frame, and the exit
// animation with its burst, its sounds and the nudge that follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "menufx/decorations.h"
#include "menufx/loading_effects.h"
#include "platform/audio/audio_source.h"
#include "platform/fx/particle_system.h"
#include "tests/support/engine_fixture.h"

namespace pb::test {
namespace {

class LoadingEffects : public EngineFixture {
 protected:
  // A row of `n` hidden objects under "Row".
  std::vector<Ref<Object>> row(Scene& s, int n) {
    Object& r = s.createObject("Row");
    std::vector<Ref<Object>> out;
    for (int i = 0; i < n; ++i) {
      Object& o = r.createChild("Obj" + std::to_string(i));
      o.setActive(false);
      out.push_back(Ref<Object>(&o));
    }
    return out;
  }
  // A loaded scene with a row of `n` dots and a LoadingEffect over them that
  // its runner starts when the scene goes live (at game time 0).
  std::vector<Ref<Object>> overlay(int n) {
    std::vector<Ref<Object>> dots;
    scene("Overlay", [&](Scene& s) {
      dots = row(s, n);
      Object& o = s.createObject("Overlay");
      effect = &o.addComponent<LoadingEffect>();
      effect->Obj = dots;
      runner = &o.addComponent<LoadingEffectRunner>();
      runner->effect = Ref<LoadingEffect>(effect);
    });
    engine.loadSceneNow("Overlay");
    return dots;
  }
  // Which of the row are shown, as "100" for the first only.
  static std::string lit(const std::vector<Ref<Object>>& objs) {
    std::string s;
    for (const auto& o : objs) s += o.get() && o->activeSelf() ? '1' : '0';
    return s;
  }
  static long shownCount(const std::vector<Ref<Object>>& objs) {
    std::string s = lit(objs);
    return std::count(s.begin(), s.end(), '1');
  }
  // Runs to the last frame at or before game time t (the first frame is at 0).
  void until(double t) {
    while (engine.frame() == 0 || engine.time() + 1.0 / 60 <= t + 1e-9) frames(1);
  }
  // The exit animation's objects: "next" at (1, 2, 3), the burst, two sounds.
  LoadingEffect* effect = nullptr;
  LoadingEffectRunner* runner = nullptr;

  void exitObjects(Scene& s) {
    s.createObject("next").setLocalPosition({1, 2, 3});
    ParticleSettings p;
    p.burst = 20;
    p.duration = 0;
    p.capacity = 20;
    s.createObject("subpar").addComponent<ParticleSystem>().configure(p);
    clips(engine).add("ding", 1);
    clips(engine).add("whoosh", 0.5f);
    s.createObject("task5").addComponent<AudioSource>().clip = clips(engine).find("ding");
    s.createObject("task4").addComponent<AudioSource>().clip = clips(engine).find("whoosh");
  }
};

// The stepping of LoadingEffect, run by the scene's runner when the row is
// shown at game time 0: on at 0.1, 0.3 and 0.7 s, all off at 1.3 s, the first
// on again at 1.4 s.
TEST_F(LoadingEffects, TheFirstLightsThreeWithGrowingPausesAndStartsOver) {
  std::vector<Ref<Object>> dots = overlay(3);
  struct At {
    double t;
    const char* lit;
  };
  for (At a : {At{0, "000"}, At{0.0834, "000"}, At{0.1, "100"}, At{0.2834, "100"}, At{0.3, "110"}, At{0.6834, "110"},
               At{0.7, "111"}, At{1.2834, "111"}, At{1.3, "000"}, At{1.3834, "000"}, At{1.4, "100"}, At{2.6, "000"},
               At{2.7, "100"}, At{3.3, "111"}}) {
    until(a.t);
    EXPECT_EQ(lit(dots), a.lit) << "at " << a.t << " s";
  }
  frames(1);
  EXPECT_EQ(LoadingEffect::instance.get(), engine.findComponent<LoadingEffect>());
  EXPECT_EQ(errors(), 0);
}

TEST_F(LoadingEffects, TheFirstWhoseRoutineNobodyRunsLeavesItsRowAlone) {
  std::vector<Ref<Object>> dots;
  scene("Overlay", [&](Scene& s) {
    dots = row(s, 3);
    dots[1]->setActive(true);
    s.createObject("Overlay").addComponent<LoadingEffect>().Obj = dots;
  });
  engine.loadSceneNow("Overlay");
  frames(200);
  EXPECT_EQ(lit(dots), "010");
}

// Two routines at once: each follows its own cycle on the same objects, and
// each Reset starts one more, so both keep going. Checked against the two
// schedules played out in order.
TEST_F(LoadingEffects, TwoRoutinesOfTheFirstKeepTwoCyclesGoing) {
  std::vector<Ref<Object>> dots = overlay(3);
  constexpr int kSecond = 33;  // frames (0.55 s) before the second routine starts
  frames(kSecond + 1);
  runner->startRoutine("Effect", effect->Effect());

  // Every cycle: on 0 at +6 frames, on 1 at +18, on 2 at +42, all off at +78.
  std::string model = "000";
  auto apply = [&](int since) {
    if (since < 0) return;
    int at = since % 78;
    if (at == 6) model[0] = '1';
    if (at == 18) model[1] = '1';
    if (at == 42) model[2] = '1';
    if (at == 0 && since > 0) model = "000";
  };
  for (int frame = 0; frame <= kSecond; ++frame) apply(frame);
  for (int frame = kSecond + 1; frame < 60 * 8; ++frame) {
    frames(1);
    apply(frame);
    apply(frame - kSecond);
    ASSERT_EQ(lit(dots), model) << "frame " << frame;
  }
}

TEST_F(LoadingEffects, TheFirstWithTooShortARowStopsAtTheMissingElement) {
  std::vector<Ref<Object>> dots = overlay(2);
  until(3);
  EXPECT_EQ(lit(dots), "11") << "no reset: the routine ended at element 2";
  EXPECT_EQ(errors(), 1);
}

// LoadingEffect2 starts by itself: one more every 0.6 s, all seven at 3.6 s,
// and at 4.2 s the routine is over (hidden again, they stay hidden).
TEST_F(LoadingEffects, TheSecondLightsSevenOnceAndEnds) {
  std::vector<Ref<Object>> rounds;
  scene("Range", [&](Scene& s) {
    rounds = row(s, 7);
    s.createObject("Magazine").addComponent<LoadingEffect2>().Obj = rounds;
  });
  engine.loadSceneNow("Range");
  frames(1);
  EXPECT_EQ(lit(rounds), "1000000") << "the first at once";
  for (int i = 1; i < 7; ++i) {
    until(0.6 * i - 1.0 / 60);
    EXPECT_EQ(shownCount(rounds), i) << "just before " << 0.6 * i << " s";
    until(0.6 * i);
    EXPECT_EQ(shownCount(rounds), i + 1) << "at " << 0.6 * i << " s";
  }
  until(4.2);
  EXPECT_EQ(lit(rounds), "1111111");
  frames(1);
  for (auto& r : rounds) r->setActive(false);
  frames(180);
  EXPECT_EQ(lit(rounds), "0000000") << "no routine left to light them";
  EXPECT_EQ(LoadingEffect2::instance.get(), engine.findComponent<LoadingEffect2>());
}

// The exit animation of both: "next" bounces to (8.91, -1.14) in 1 s, keeping
// its z; the burst and both sounds start in the same call; then "next"
// nudges 0.2 to the left and back. The stepping goes on meanwhile.
TEST_F(LoadingEffects, BothExitWithABounceABurstTwoSoundsAndThenANudge) {
  for (bool second : {false, true}) {
    SCOPED_TRACE(second ? "LoadingEffect2" : "LoadingEffect");
    lines.clear();
    std::vector<Ref<Object>> objs;
    Component* controller = nullptr;
    std::string name = second ? "Range2" : "Range1";
    scene(name, [&](Scene& s) {
      exitObjects(s);
      objs = row(s, 7);
      Object& o = s.createObject("Controller");
      if (second) {
        controller = &o.addComponent<LoadingEffect2>();
        static_cast<LoadingEffect2*>(controller)->Obj = objs;
      } else {
        auto& e = o.addComponent<LoadingEffect>();
        e.Obj = objs;
        o.addComponent<LoadingEffectRunner>().effect = Ref<LoadingEffect>(&e);
        controller = &e;
      }
    });
    engine.loadScene(name);
    frames(2);
    until(engine.time() + 0.5);
    auto shown = [&] { return shownCount(objs); };
    long before = shown();
    long at = engine.frame();
    engine.post([&] { controller->object().sendMessage("endscene"); });
    frames(1);
    for (const char* src : {"task5", "task4"}) {
      auto plays = events("audio.play");
      EXPECT_TRUE(std::any_of(plays.begin(), plays.end(), [&](const Line& l) {
        return l.str("object") == src && l.frame() == at + 1;
      })) << src;
    }
    EXPECT_TRUE(engine.find("subpar")->getComponent<ParticleSystem>()->isPlaying());
    Object& next = *engine.find("next");
    frames(60);
    Vec3 p = next.position();
    EXPECT_NEAR(p.x, 8.91f, 1e-4);
    EXPECT_NEAR(p.y, -1.14f, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-6);
    if (second) EXPECT_GT(shown(), before) << "the stepping went on";
    // Called again: one nudge, not two.
    engine.post([&] { controller->object().sendMessage("endscene"); });
    frames(62);
    EXPECT_EQ(next.componentCount(), 1);
    EXPECT_NE(next.getComponent<rightarrow>(), nullptr);
    // Between where the exit left it and 0.2 to the left at z 0.
    float lo = 99, hi = -99, zLo = 99, zHi = -99;
    for (int i = 0; i < 60; ++i) {
      frames(1);
      Vec3 q = next.position();
      lo = std::min(lo, q.x), hi = std::max(hi, q.x), zLo = std::min(zLo, q.z), zHi = std::max(zHi, q.z);
      EXPECT_NEAR(q.y, -1.14f, 1e-4);
    }
    EXPECT_NEAR(lo, 8.71f, 1e-3);
    EXPECT_NEAR(hi, 8.91f, 1e-3);
    EXPECT_NEAR(zLo, 0, 1e-3);
    EXPECT_LE(zHi, 3 + 1e-4);
    EXPECT_EQ(errors(), 0);
  }
}

TEST_F(LoadingEffects, AnExitWithoutItsObjectsSkipsTheirStepsWithAnErrorLineEach) {
  scene("Bare", [&](Scene& s) {
    clips(engine).add("ding", 1);
    s.createObject("task5").addComponent<AudioSource>().clip = clips(engine).find("ding");
    s.createObject("Controller").addComponent<LoadingEffect2>();
  });
  engine.loadSceneNow("Bare");
  frames(1);
  int before = errors();  // the empty row's own line
  engine.findComponent<LoadingEffect2>()->endscene();
  EXPECT_EQ(events("audio.play").size(), 1u) << "task5 still plays";
  EXPECT_EQ(errors() - before, 3) << "next, subpar, task4";
}

}  // namespace
}  // namespace pb::test
