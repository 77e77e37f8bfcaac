// The light saber as a user meets it: ignition, hum and retraction, swings,
// and the colour palette reaching every part of the blade.
#include <cmath>
#include <sstream>
#include <vector>

#include "tests/scenarios/gadget_fixture.h"

namespace pb::test {
namespace {

std::vector<double> numbers(const std::string& jsonArray) {
  std::vector<double> out;
  std::string s = jsonArray;
  for (char& c : s)
    if (c == '[' || c == ']' || c == ',') c = ' ';
  std::istringstream in(s);
  for (double v; in >> v;) out.push_back(v);
  return out;
}

// The hub's second saber (red), recharged once so that swings count, with
// the interstitial of the recharge closed.
std::string chargedRedSaber() { return open(kSaber, 1) + "call LightSaber.Charge\nwait 3\n"; }

TEST(LightSaber, IgnitesWithTheTorchHumsWhenTheBarIsFullAndRetractsOnRelease) {
  Result r = runScript(open(kSaber) + "down PressArea\nframes 28\nshow BladeSparks\nframes 1\nshow BladeSparks\n" +
                       "frames 30\nup PressArea\nwait 1\nshow BladeSparks\n");
  ASSERT_TRUE(r.ok) << r.error;
  auto torchOn = r.first("torch", "on", "true");
  auto ignition = r.first("sound.oneshot", "clip", "laser");
  ASSERT_TRUE(torchOn && ignition);
  const long press = torchOn->frame();
  EXPECT_EQ(ignition->frame(), press);
  auto hum = r.events("channel.start", "channel", "laserIdle");
  ASSERT_EQ(hum.size(), 1u);
  EXPECT_EQ(hum[0].frame(), press + 29);
  EXPECT_EQ(r.shown("BladeSparks", 0)->str("playing"), "false");
  EXPECT_EQ(r.shown("BladeSparks", 1)->str("playing"), "true");

  auto stop = r.first("sound.oneshot", "clip", "laserStop");
  auto torchOff = r.first("torch", "on", "false");
  ASSERT_TRUE(stop && torchOff);
  EXPECT_EQ(torchOff->frame(), stop->frame());
  EXPECT_EQ(r.events("channel.stop", "channel", "laserIdle").back().frame(), stop->frame());
  EXPECT_EQ(r.shown("BladeSparks", 2)->str("playing"), "false");  // emission stopped, the last sparks gone
}

TEST(LightSaber, APressReleasedEarlyActsWithTheNextPressInTheFrameTheBarFills) {
  Result r = runScript(chargedRedSaber() + "accel 0 -2 -1.7320508\nframes 1\n" + fingersDown({0}) + held(4, {0}) +
                       touchAt(0, "ended") + "accel 0 0 -1\nframes 30\ndown PressArea\nframes 40\n");
  ASSERT_TRUE(r.ok) << r.error;
  auto hum = r.events("channel.start", "channel", "laserIdle");
  auto swing = r.events("sound.oneshot", "clip", "shake_0");
  ASSERT_EQ(hum.size(), 2u);  // the early press's and the later one's
  ASSERT_EQ(swing.size(), 1u);
  EXPECT_EQ(hum[0].frame(), hum[1].frame());
  EXPECT_EQ(swing[0].frame(), hum[0].frame());
}

TEST(LightSaber, ATouchThatBeginsInASwingPlaysItsSwingSoundsOnceTheBarIsFull) {
  struct Case {
    const char* name;
    bool charged;
    const char* accel;  // squared length in brackets
    int first, second;  // shake_0 and shake_1 played
  } cases[] = {
      {"at rest (1)", true, "0 0 -1", 0, 0},
      {"a swing (7)", true, "0 -2 -1.7320508", 1, 0},
      {"a hard swing (12)", true, "0 -2 -2.8284271", 1, 1},
      {"a hard swing before the first recharge", false, "0 -2 -2.8284271", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Result r = runScript((c.charged ? chargedRedSaber() : open(kSaber, 1)) + "accel " + c.accel + "\nframes 1\n" +
                         fingersDown({0}) + held(40, {0}) + touchAt(0, "ended") + "frames 1\n");
    ASSERT_TRUE(r.ok) << r.error;
    auto first = r.events("sound.oneshot", "clip", "shake_0");
    auto second = r.events("sound.oneshot", "clip", "shake_1");
    EXPECT_EQ(static_cast<int>(first.size()), c.first);
    EXPECT_EQ(static_cast<int>(second.size()), c.second);
    auto hum = r.first("channel.start", "channel", "laserIdle");
    ASSERT_TRUE(hum);
    for (const auto& swing : {first, second})
      for (const Line& s : swing) EXPECT_EQ(s.frame(), hum->frame()) << "with the full bar";
    // A swing ends the hum in the frame it starts.
    bool cut = false;
    for (const Line& off : r.events("channel.stop", "channel", "laserIdle")) cut |= off.frame() == hum->frame();
    EXPECT_EQ(cut, c.first > 0);
  }
}

class SaberColours : public ::testing::Test {
 protected:
  // Every graphic the palette colours, with the whitening its target adds.
  struct Part {
    const char* show;  // nullptr: read the particles' colour
    float whiten;
  };
  static constexpr Part kParts[] = {{"BladeCore", 0.72f}, {"BladeGlow", 0}, {"EmitterFlare", 0.3f}, {"RoomLight", 0}, {nullptr, 0.5f}};

  std::string readAll() {
    std::string s = "get ColorPicker.color\nshow Swatch\nget ParticleSystem.startColor\n";
    for (const Part& p : kParts)
      if (p.show) s += std::string("show ") + p.show + "\n";
    for (int i = 0; i < 5; ++i) s += "get ColorTarget#" + std::to_string(i) + ".color\n";
    return s;
  }
  // The n-th reading: every part shows `want` (rgb), whitened as configured.
  void expectEverywhere(const Result& r, int n, std::vector<double> want) {
    auto near = [](std::vector<double> got, std::vector<double> want, const std::string& what) {
      ASSERT_GE(got.size(), 3u) << what;
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 2e-3) << what << " channel " << k;
    };
    auto whitened = [&](float w) {
      std::vector<double> c = want;
      for (double& v : c) v += (1 - v) * w;
      return c;
    };
    near(numbers(r.got("ColorPicker.color", n)), want, "picker");
    near(numbers(r.shown("Swatch", n)->fields.at("color")), want, "swatch");
    for (const Part& p : kParts) {
      std::vector<double> got = p.show ? numbers(r.shown(p.show, n)->fields.at("color"))
                                       : numbers(r.got("ParticleSystem.startColor", n));
      near(got, whitened(p.whiten), p.show ? p.show : "particles");
    }
    for (int i = 0; i < 5; ++i)
      near(numbers(r.got("ColorTarget#" + std::to_string(i) + ".color", n)), want, "target " + std::to_string(i));
  }
};

TEST_F(SaberColours, TheChosenSabersColourAndEveryPickedOneReachEveryTarget) {
  // The hue strip, in headless screen pixels (origin bottom-left, the
  // reference canvas scaled by 0.84375 between the banner strips): x 167.9,
  // from y 597.2 (hue 0) to 1238.4 (hue 1).
  Result r = runScript(open(kSaber, 2) + readAll() +
                       "touch 0 began 167.906 810.656\nframes 1\n" + readAll() +      // a third of the way up: green
                       "touch 0 moved 202.500 1024.969\nframes 1\n" +                 // two thirds: blue
                       "touch 0 ended 202.500 1024.969\nframes 1\n" + readAll() +
                       // half way down the brightness strip (x 329.9)
                       "touch 1 began 329.906 917.812\ntouch 1 ended 329.906 917.812\nframes 1\n" + readAll());
  ASSERT_TRUE(r.ok) << r.error;
  // The hub's green saber, then green, blue and a half-bright blue, all with
  // the green saber's saturation (0.8), which dragging keeps.
  expectEverywhere(r, 0, {0.2, 1, 0.3});
  expectEverywhere(r, 1, {0.2021, 1, 0.2});
  expectEverywhere(r, 2, {0.2021, 0.2, 1});
  expectEverywhere(r, 3, {0.101, 0.1, 0.5});
}

}  // namespace
}  // namespace pb::test
