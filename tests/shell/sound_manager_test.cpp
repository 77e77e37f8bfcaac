// The sound manager: single survivor, one-shots vs channels, the accessor.
#include "audio/sound_manager.h"
#include "tests/support/engine_fixture.h"

namespace pb::test {
namespace {

class SoundManagerTest : public EngineFixture {
 protected:
  // A scene holding a sound manager (with its own source and one channel).
  static void withManager(Scene& s) {
    Object& o = s.createObject("SoundManager");
    o.addComponent<AudioSource>().role = AudioSource::Role::SoundManager;
    auto& sm = o.addComponent<SoundManager>();
    Engine& e = s.engine();
    sm.select = clips(e).find("select");
    for (const char* n : {"shake_0", "shake_1", "shake_2", "shake_3", "shake_4"}) sm.shake.push_back(clips(e).find(n));
    for (auto* ch : {&sm.timerCountDown, &sm.laserIdle, &sm.TeaserSound, &sm.TrimmerSound}) {
      auto& src = o.createChild("channel").addComponent<AudioSource>();
      src.role = AudioSource::Role::Channel;
      src.clip = clips(e).find("click");
      src.loop = true;
      *ch = Ref<AudioSource>(&src);
    }
  }
};

TEST_F(SoundManagerTest, ACopyInALaterSceneRemovesItselfAndTheFirstKeepsPlaying) {
  scene("A", withManager);
  scene("B", withManager);
  engine.loadSceneNow("A");
  frames(1);
  SoundManager* first = SoundManager::instance(engine);
  ASSERT_NE(first, nullptr);
  first->PlaySelectSound();
  engine.loadScene("B");
  frames(1);
  // The copy destroyed its object during its wake; the first one survives.
  EXPECT_EQ(SoundManager::instance(engine), first);
  int managers = 0;
  engine.forEachObject([&](Object& o) {
    managers += o.getComponent<SoundManager>() != nullptr;
    return true;
  });
  EXPECT_EQ(managers, 1);
  EXPECT_EQ(devices.audio.voicesStarted(), 1);  // the select one-shot, still running
  EXPECT_EQ(events("sound.oneshot").size(), 1u);
}

TEST_F(SoundManagerTest, StopAllAudioStopsTheChannelsButNotOneShots) {
  scene("A", withManager);
  engine.loadSceneNow("A");
  frames(1);
  SoundManager& sm = *SoundManager::instance(engine);
  sm.PlayTimerCountDownSound();
  sm.PlayIdleSound();
  sm.PlaySelectSound();
  sm.StopAllAudio();
  EXPECT_FALSE(sm.timerCountDown->isPlaying());
  EXPECT_FALSE(sm.laserIdle->isPlaying());
  // The select one-shot (0.4 s) plays on: its voice is the third one started.
  EXPECT_TRUE(devices.audio.playing(3));
  auto stops = events("channel.stop");
  EXPECT_EQ(stops.size(), 4u);
}

TEST_F(SoundManagerTest, EachSwingOperationPlaysItsOwnFixedEntry) {
  scene("A", withManager);
  engine.loadSceneNow("A");
  frames(1);
  SoundManager& sm = *SoundManager::instance(engine);
  sm.PlayShakeSound();
  sm.PlayShakeSound();
  sm.PlayShake1Sound();
  sm.PlayShake4Sound();
  std::vector<std::string> played;
  for (auto& l : events("sound.oneshot")) played.push_back(l.str("clip"));
  EXPECT_EQ(played, (std::vector<std::string>{"shake_0", "shake_0", "shake_1", "shake_4"}));
}

TEST_F(SoundManagerTest, AShortShakeArrayIsOneErrorNotACrash) {
  scene("A", [](Scene& s) {
    withManager(s);
    s.root(0)->getComponent<SoundManager>()->shake.resize(2);
  });
  engine.loadSceneNow("A");
  SoundManager::instance(engine)->PlayShake3Sound();
  EXPECT_EQ(errors(), 1);
  EXPECT_TRUE(events("sound.oneshot").empty());
}

// Asks for the sound manager in its own wake, before the manager's.
class Asker : public ComponentOf<Asker> {
 public:
  static const ClassInfo& info() {
    static const ClassInfo k = ClassBuilder<Asker>("Asker");
    return k;
  }
  SoundManager* found = nullptr;

 protected:
  void awake() override { found = SoundManager::instance(engine()); }
};

TEST_F(SoundManagerTest, TheAccessorFindsAManagerThatHasNotWokenYet) {
  Asker* asker = nullptr;
  scene("A", [&](Scene& s) {
    asker = &s.createObject("Asker").addComponent<Asker>();
    withManager(s);
  });
  engine.loadSceneNow("A");
  frames(1);
  ASSERT_NE(asker->found, nullptr);
  // The manager's own wake saw itself registered and kept its object.
  EXPECT_TRUE(asker->found->alive());
  EXPECT_EQ(SoundManager::instance(engine), asker->found);
}

TEST_F(SoundManagerTest, TheManagerSurvivesLoadsAndKeepsTheScreenAwake) {
  scene("A", withManager);
  scene("B", [](Scene& s) { s.createObject("Other"); });
  engine.loadSceneNow("A");
  frames(1);
  engine.loadScene("B");
  frames(2);
  EXPECT_NE(SoundManager::instance(engine), nullptr);
  EXPECT_EQ(devices.screen.sleepTimeout, Device::kNeverSleep);
}

}  // namespace
}  // namespace pb::test
