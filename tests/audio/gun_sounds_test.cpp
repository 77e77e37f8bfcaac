// The gun range's shots, measured since nobody can listen in a test: every
// gun sounds like itself (no two shots alike in spectrum and length), the
// heavy and long guns ring longer than the light and fast ones, and the
// energy sits where a phone speaker can play it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/sounds.h"
#include "platform/audio/synth.h"
#include "scenes/gun_table.h"

namespace pb {
namespace {

constexpr int kRate = 48000;
constexpr float kBands[] = {120, 400, 1200, 3500, 9000};  // centres, Hz
constexpr int kBandCount = 5;

struct Measure {
  std::string name;
  float band[kBandCount];  // share of the energy in each band, dB
  float ring;              // seconds from the loudest 10 ms until 30 dB below it
  float speakerShare;      // share of the energy between 300 Hz and 8 kHz
};

float energy(const std::vector<float>& s) {
  double e = 0;
  for (float v : s) e += double(v) * v;
  return float(e);
}

std::vector<float> filtered(const std::vector<float>& s, Biquad f) {
  std::vector<float> out(s.size());
  for (size_t i = 0; i < s.size(); ++i) out[i] = f.process(s[i]);
  return out;
}

Measure measure(const SoundRecipe& r) {
  std::vector<float> s = renderSound(r, kRate);
  Measure m{r.name, {}, 0, 0};
  float total = std::max(energy(s), 1e-9f);
  for (int b = 0; b < kBandCount; ++b)
    m.band[b] = 10 * std::log10(std::max(energy(filtered(s, Biquad(Biquad::Type::BandPass, kBands[b], 1.0f, kRate))) / total, 1e-9f));
  std::vector<float> mid = filtered(filtered(s, Biquad(Biquad::Type::HighPass, 300, 0.707f, kRate)),
                                    Biquad(Biquad::Type::LowPass, 8000, 0.707f, kRate));
  m.speakerShare = energy(mid) / total;
  const int win = kRate / 100;
  std::vector<float> level;
  for (size_t i = 0; i + win <= s.size(); i += win) {
    std::vector<float> w(s.begin() + i, s.begin() + i + win);
    level.push_back(energy(w));
  }
  size_t loudest = 0;
  for (size_t i = 0; i < level.size(); ++i)
    if (level[i] > level[loudest]) loudest = i;
  size_t end = loudest;
  for (size_t i = loudest; i < level.size(); ++i)
    if (level[i] > level[loudest] * 1e-3f) end = i;
  m.ring = float(end - loudest + 1) * 0.01f;
  return m;
}

const std::vector<Measure>& shots() {
  static const std::vector<Measure> all = [] {
    std::vector<Measure> out;
    for (const guns::Category& c : guns::categories())
      for (const guns::Gun& g : c.guns)
        if (const SoundRecipe* r = findSoundRecipe(g.shot)) out.push_back(measure(*r));
    return out;
  }();
  return all;
}

const Measure& shot(const std::string& name) {
  for (const Measure& m : shots())
    if (m.name == name) return m;
  ADD_FAILURE() << "no shot " << name;
  return shots().front();
}

// How far apart two shots are: the largest difference in any band (dB),
// or in ring time, counted as 10 dB per doubling.
float distance(const Measure& a, const Measure& b) {
  float d = 10 * std::fabs(std::log2(a.ring / b.ring));
  for (int i = 0; i < kBandCount; ++i) d = std::max(d, std::fabs(a.band[i] - b.band[i]));
  return d;
}

TEST(GunShots, NoTwoGunsSoundAlike) {
  int guns = 0;
  for (const guns::Category& c : guns::categories()) guns += static_cast<int>(c.guns.size());
  ASSERT_EQ(static_cast<int>(shots().size()), guns);  // every gun's shot is measured
  for (size_t i = 0; i < shots().size(); ++i)
    for (size_t j = i + 1; j < shots().size(); ++j)
      EXPECT_GT(distance(shots()[i], shots()[j]), 1.5f) << shots()[i].name << " and " << shots()[j].name;
}

TEST(GunShots, HeavyAndLongGunsRingLongerThanFastOnes) {
  for (const char* fast : {"shot_minigun", "shot_mpistol", "shot_smg", "shot_carbine", "shot_machinegun"}) {
    EXPECT_LT(shot(fast).ring, 0.2f) << fast;
    for (const char* slow : {"shot_sniper", "shot_heavysniper", "shot_dbarrel", "shot_revolver", "shot_musket"})
      EXPECT_GT(shot(slow).ring, 2 * shot(fast).ring) << slow << " against " << fast;
  }
  EXPECT_GT(shot("shot_heavysniper").ring, shot("shot_pistol").ring);
  EXPECT_GT(shot("shot_revolver").ring, shot("shot_pistol").ring);
}

TEST(GunShots, TheEnergySitsWhereAPhoneSpeakerPlays) {
  for (const Measure& m : shots()) EXPECT_GT(m.speakerShare, 0.5f) << m.name;
}

TEST(GunShots, PrintTheMeasures) {
  for (const Measure& m : shots())
    std::printf("%-18s ring %.2f s  speaker %.2f  bands %5.1f %5.1f %5.1f %5.1f %5.1f dB\n", m.name.c_str(), m.ring,
                m.speakerShare, m.band[0], m.band[1], m.band[2], m.band[3], m.band[4]);
}

}  // namespace
}  // namespace pb
