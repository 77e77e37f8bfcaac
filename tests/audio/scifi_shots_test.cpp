// The four sci-fi shots, measured: each has the shape its gun is known by
// (a diving zap, a low thump, a burst of three, a rising held whine), no two
// are alike, and each carries enough above 400 Hz for a phone's speaker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/sounds.h"

namespace pb {
namespace {

constexpr int kRate = 48000;
constexpr int kFrame = kRate / 200;  // 5 ms

struct Shot {
  std::vector<float> s;
  std::vector<float> rms;  // per 5 ms frame

  explicit Shot(const char* name) {
    if (const SoundRecipe* r = findSoundRecipe(name)) s = renderSound(*r, kRate);
    for (size_t at = 0; at + kFrame <= s.size(); at += kFrame) {
      double sum = 0;
      for (int i = 0; i < kFrame; ++i) sum += double(s[at + i]) * s[at + i];
      rms.push_back(float(std::sqrt(sum / kFrame)));
    }
  }
  float loudest() const { return rms.empty() ? 0 : *std::max_element(rms.begin(), rms.end()); }

  // Seconds during which the level stays above `part` of its loudest.
  float heldAbove(float part) const {
    return float(std::count_if(rms.begin(), rms.end(), [&](float v) { return v > part * loudest(); })) * kFrame /
           kRate;
  }

  // Separate bursts: rises above half the loudest level after a fall below
  // a fifth of it.
  int bursts() const {
    int n = 0;
    bool quiet = true;
    for (float v : rms) {
      if (quiet && v > 0.5f * loudest()) ++n, quiet = false;
      else if (v < 0.2f * loudest()) quiet = true;
    }
    return n;
  }

  // The energy spectrum of the window [at, at + length) in 50 Hz bins up to
  // 12 kHz (a Hann-windowed plain DFT over its first 20 ms).
  std::vector<double> spectrum(float at, float length = 0.02f) const {
    std::vector<double> bins(241, 0.0);
    const int n = kRate / 50;
    for (int first = int(at * kRate); first + n <= std::min(int(s.size()), int((at + length) * kRate) + n);
         first += n) {
      for (size_t k = 1; k < bins.size(); ++k) {
        double re = 0, im = 0;
        for (int i = 0; i < n; ++i) {
          double w = 0.5 - 0.5 * std::cos(2 * M_PI * i / n);
          double ph = 2 * M_PI * double(k) * i / n;
          re += w * s[first + i] * std::cos(ph);
          im -= w * s[first + i] * std::sin(ph);
        }
        bins[k] += re * re + im * im;
      }
    }
    return bins;
  }
  // The spectral centroid (Hz) of a 20 ms window from `at`.
  float centroid(float at) const {
    std::vector<double> b = spectrum(at);
    double weighted = 0, total = 0;
    for (size_t k = 0; k < b.size(); ++k) weighted += std::sqrt(b[k]) * double(k) * 50, total += std::sqrt(b[k]);
    return total > 0 ? float(weighted / total) : 0;
  }
  // The part of the energy of [at, at + length) below `hz`.
  float partBelow(float hz, float at, float length) const {
    std::vector<double> b = spectrum(at, length);
    double low = 0, total = 0;
    for (size_t k = 0; k < b.size(); ++k) (double(k) * 50 < hz ? low : total) += b[k];
    total += low;
    return total > 0 ? float(low / total) : 1;
  }
};

TEST(SciFiShots, EachHasTheShapeOfItsGun) {
  Shot zap("scifi_0"), thump("scifi_1"), burst("scifi_2"), whine("scifi_3");
  const Shot* all[] = {&zap, &thump, &burst, &whine};
  for (const Shot* s : all) ASSERT_FALSE(s->s.empty());

  // The blaster's zap dives: bright at the start, far duller a tenth later.
  EXPECT_GT(zap.centroid(0.01f), 1.8f * zap.centroid(0.12f));
  EXPECT_LT(zap.heldAbove(0.3f), 0.15f);

  // The plasma gun's thump: most of its first hit under 400 Hz, where the
  // others have almost nothing; short.
  EXPECT_GT(thump.partBelow(400, 0, 0.02f), 0.5f);
  for (const Shot* other : {&zap, &burst, &whine}) EXPECT_LT(other->partBelow(400, 0, 0.02f), 0.1f);
  EXPECT_LT(thump.heldAbove(0.3f), 0.2f);

  // The pulse rifle's burst is three pulses; the others are one sound each.
  EXPECT_EQ(burst.bursts(), 3);
  for (const Shot* other : {&zap, &thump, &whine}) EXPECT_EQ(other->bursts(), 1);

  // The ray gun's whine is held longest and rises.
  for (const Shot* other : {&zap, &thump, &burst}) EXPECT_GT(whine.heldAbove(0.3f), 2 * other->heldAbove(0.3f));
  EXPECT_GT(whine.centroid(0.4f), 1.5f * whine.centroid(0.03f));

  // A phone speaker plays little under 400 Hz: each shot keeps at least a
  // quarter of its first tenth of a second above it.
  for (const Shot* s : all) EXPECT_LT(s->partBelow(400, 0, 0.1f), 0.75f);
}

}  // namespace
}  // namespace pb
